/*
 * Shows a multi-line editable text in a Qt plain-text widget, with the control's caption as the
 * stored text. Typing travels from the widget through OnUserEdit into the caption, while Apply
 * carries the caption and colours the other way. Apply and SetProperty cast the widget to
 * MemoWidget unchecked, so the one installed by the constructor has to stay in place.
 */
#include "vcl/memo.h"

#include "vcl/colors.h"
#include "vcl/memo_widget.h"

namespace vcl {

TMemo::TMemo(TComponent* AOwner) : TControl(AOwner) {
    auto* memo = new MemoWidget;
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setUndoRedoEnabled(false);
    memo->OnUserEdit = [this](const QString& text) { SetCaptionSilently(text.toStdString()); };
    SetWidget(memo);
    SetColor(clWindow);
}

void TMemo::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Text") {
        SetText(std::string(value));
    } else if (name == "ScrollBars") {
        const bool vertical = value == "ssVertical" || value == "ssBoth";
        // The horizontal policy is not touched, so "ssBoth" has the same effect as "ssVertical".
        static_cast<MemoWidget*>(Widget())->setVerticalScrollBarPolicy(
            vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    } else {
        TControl::SetProperty(name, value);
    }
}

void TMemo::Apply(unsigned what) {
    TControl::Apply(what);
    auto* memo = static_cast<MemoWidget*>(Widget());
    if (what & (kContent | kFont)) {
        QPalette palette = memo->palette();
        // The Disabled group is left out, so a disabled memo keeps that group's existing colours.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base, ToQColor(Color()));
            palette.setColor(group, QPalette::Text, ToQColor(EffectiveFont().Color));
        }
        if (palette != memo->palette()) memo->setPalette(palette);
    }
    if (what & (kContent | kFont))
        memo->ShowText(QString::fromUtf8(Text().data(), qsizetype(Text().size())), what & kFont);
}

}  // namespace vcl
