// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace vcl {

// Enter, Esc and Alt with a letter go to the form's buttons before any control
// sees them; installed on the application, it hands them to the form whose
// window has the key.
class DialogKeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vcl
