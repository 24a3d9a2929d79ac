#include "vcl/edit.h"

#include <QLineEdit>

#include "vcl/colors.h"

namespace vcl {

TEdit::TEdit(TComponent* AOwner) : TControl(AOwner) {
    auto* edit = new QLineEdit;
    edit->setFocusPolicy(Qt::StrongFocus);
    SetWidget(edit);
    SetColor(clWindow);
}

void TEdit::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Text")
        SetText(std::string(value));
    else
        TControl::SetProperty(name, value);
}

void TEdit::Apply(unsigned what) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    if (what & (kContent | kFont)) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Active, QPalette::Base, ToQColor(Color()));
        palette.setColor(QPalette::Inactive, QPalette::Base, ToQColor(Color()));
        palette.setColor(QPalette::Active, QPalette::Text, ToQColor(EffectiveFont().Color));
        palette.setColor(QPalette::Inactive, QPalette::Text, ToQColor(EffectiveFont().Color));
        if (palette != edit->palette()) edit->setPalette(palette);
        const QString text = QString::fromStdString(Text());
        if (edit->text() != text) edit->setText(text);
    }
    TControl::Apply(what);
}

}  // namespace vcl
