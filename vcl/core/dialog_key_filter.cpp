// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/dialog_key_filter.h"

#include <QKeyEvent>
#include <QWidget>

#include "vcl/core/application.h"
#include "vcl/core/form.h"
#include "vcl/core/guard.h"

namespace vcl {

namespace {

TForm* FormOf(const QWidget* window) {
    for (TComponent* component : Application->Components()) {
        auto* form = dynamic_cast<TForm*>(component);
        if (form && form->Window() == window) return form;
    }
    return nullptr;
}

}  // namespace

bool DialogKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver) return false;
    bool handled = false;
    // A key whose handling failed is used up.
    if (!Guarded([&] {
            TForm* form = FormOf(receiver->window());
            handled = form && form->DialogKey(static_cast<QKeyEvent&>(*event));
        }))
        return true;
    return handled;
}

}  // namespace vcl
