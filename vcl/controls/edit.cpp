// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/edit.h"

#include "vcl/controls/line_edit_widget.h"
#include "vcl/core/class_registry.h"

namespace vcl {

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner, new LineEditWidget) {
    // What the user typed is the control's text.
    QObject::connect(static_cast<QLineEdit*>(Widget()), &QLineEdit::textEdited,
                     [this](const QString& text) { SetCaptionSilently(text.toStdString()); });
}

void TEdit::Apply(unsigned what) {
    TCustomEdit::Apply(what);
    auto* edit = static_cast<QLineEdit*>(Widget());
    const QString text = QString::fromStdString(Text());
    if ((what & kContent) && edit->text() != text) edit->setText(text);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TEdit> kTEdit{"TEdit"};

}  // namespace

}  // namespace vcl
