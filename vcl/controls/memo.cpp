// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/memo.h"

#include <QScrollBar>

#include "vcl/controls/memo_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/core/click_focus.h"

namespace vcl {

// Ties a MemoWidget to the control's text in both directions. A text or font set by the program
// goes through Apply to ShowText, while the user's edits come back through OnUserEdit and become
// the caption.
TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner, new MemoWidget) {
    auto* memo = static_cast<MemoWidget*>(Widget());
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widget starts with wrapped lines, whose breaks are not in the text; it turns undo on
    // itself while it holds the exact text.
    memo->setUndoRedoEnabled(false);
    // Scrolling the list leaves the keyboard with the buttons.
    KeepFocusOnClick(memo->verticalScrollBar());
    memo->OnUserEdit = [this](const QString& text) { SetCaptionSilently(text.toStdString()); };
}

void TMemo::SetProperty(std::string_view name, std::string_view value) {
    if (name == "ScrollBars") {
        // Any other value, "ssHorizontal" included, shows the vertical bar only when the text
        // overflows.
        const bool vertical = value == "ssVertical" || value == "ssBoth";
        static_cast<MemoWidget*>(Widget())->setVerticalScrollBarPolicy(
            vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    } else {
        TCustomEdit::SetProperty(name, value);
    }
}

void TMemo::Apply(unsigned what) {
    TCustomEdit::Apply(what);
    // A new font moves the line breaks though the text is the same, so kFont makes ShowText lay
    // out a text it would otherwise skip as unchanged.
    if (what & (kContent | kFont))
        static_cast<MemoWidget*>(Widget())->ShowText(
            QString::fromUtf8(Text().data(), qsizetype(Text().size())), what & kFont);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TMemo> kTMemo{"TMemo"};

}  // namespace

}  // namespace vcl
