// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/custom_edit.h"

#include "vcl/paint/colors.h"
#include "vcl/paint/legible_colors.h"

namespace vcl {

TCustomEdit::TCustomEdit(TComponent* AOwner, QWidget* widget) : TControl(AOwner) {
    widget->setFocusPolicy(Qt::StrongFocus);
    SetWidget(widget);
    SetColor(clWindow);
}

void TCustomEdit::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Text")
        SetText(value);
    else
        TControl::SetProperty(name, value);
}

void TCustomEdit::Apply(unsigned what) {
    TControl::Apply(what);
    if (!(what & (kContent | kFont))) return;
    // Only the roles set here are the control's; the rest follow the
    // desktop's scheme, also when it changes while the window is shown.
    QPalette palette;
    const TextColors colors = ShownColors(Color());
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, colors.background);
        palette.setColor(group, QPalette::Text, colors.text);
    }
    // A disabled edit takes no focus and no typing, but its text may be the
    // only place a value is shown: the scheme's grey for disabled text, as
    // dark or light as reading it needs.
    palette.setColor(
        QPalette::Disabled, QPalette::Text,
        WithContrast(palette.color(QPalette::Disabled, QPalette::Text),
                     palette.color(QPalette::Disabled, QPalette::Base), kReadableContrast));
    Widget()->setPalette(palette);
}

}  // namespace vcl
