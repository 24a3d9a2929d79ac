// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <utility>
#include <vector>

class QEvent;
class QObject;
class QWidget;

namespace vcl {

// A click on `widget` leaves the keyboard focus where it is. Qt would give it
// to the nearest ancestor that takes the focus on a click: a click on a
// memo's scroll bar would take the keyboard from the buttons.
void KeepFocusOnClick(QWidget* widget);

// While a mouse press is delivered to a widget marked so, its ancestors take
// no focus from the click; their focus policies are restored afterwards.
class ClickFocusBlock {
  public:
    ClickFocusBlock(QObject* receiver, const QEvent* event);
    ~ClickFocusBlock();
    ClickFocusBlock(const ClickFocusBlock&) = delete;
    ClickFocusBlock& operator=(const ClickFocusBlock&) = delete;

  private:
    std::vector<std::pair<QPointer<QWidget>, int>> lowered_;  // widget, its focus policy
};

}  // namespace vcl
