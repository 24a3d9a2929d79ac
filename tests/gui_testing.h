// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QStringList>
#include <QtGlobal>
#include <string>
#include <vector>

#include "vcl/core/control.h"

namespace gui_testing {

// Messages the application's error box would have shown, in order.
std::vector<std::string>& ErrorBoxMessages();

// What Qt prints (warnings, debug lines) while it lives, caught instead of
// printed; one at a time.
class PrintedByQt {
  public:
    PrintedByQt();
    ~PrintedByQt();
    PrintedByQt(const PrintedByQt&) = delete;
    PrintedByQt& operator=(const PrintedByQt&) = delete;

    QStringList lines;
    // The lines, one after another, for a failure's message.
    std::string Text() const { return lines.join(u'\n').toStdString(); }

  private:
    QtMessageHandler before_;
};

// Lets posted events run and shows every pending change.
void Settle();

// Runs what is already on its way until nothing more comes of it: the posted
// events, the flush of the changes they make, the paints the flush asks for.
// Where a test checks that something does not happen, this is all that could
// still make it happen without new input or a timer.
void RunPending();

// Shows a created form as the program shows its window, makes it the active
// window and waits until it is; whether it became active.
bool ShowActive(vcl::TForm* form);

// Where a control sits in its window.
QPoint InWindow(const vcl::TControl& control);

// The name of the control that holds the focus, or "" when none does.
std::string FocusedName(const vcl::TForm& form);

}  // namespace gui_testing
