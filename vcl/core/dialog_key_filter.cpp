// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/dialog_key_filter.h"

#include <QKeyEvent>
#include <QWidget>

#include "vcl/core/form.h"
#include "vcl/core/guard.h"

namespace vcl {

bool DialogKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver) return false;
    bool handled = false;
    // A key whose handling failed is used up.
    if (!Guarded([&] {
            auto* form = dynamic_cast<TForm*>(ControlOfWidget(receiver->window()));
            handled = form && form->DialogKey(static_cast<QKeyEvent&>(*event));
        }))
        return true;
    return handled;
}

}  // namespace vcl
