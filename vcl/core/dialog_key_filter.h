// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace vcl {

// Enter, Esc and Alt with a letter go to the form's buttons, Ctrl with plus
// or minus to its up-down, F6 to its grid and F1 to the form, before any
// control sees them; installed on the application, it hands them to the
// form whose window has the key.
class DialogKeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vcl
