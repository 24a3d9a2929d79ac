// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QRect;
class QWidget;

namespace vcl {

class TWinControl;

// Shows every change that handlers have made since the last flush. The layer
// calls it after each handler and, as a posted event, whenever something changed.
void FlushChanges();

namespace detail {
// What the flush asks of a control that recorded changes.
class Changeable {
  public:
    virtual void ApplyPending() = 0;

  protected:
    ~Changeable() = default;
};

void MarkPending(Changeable* control);
void ForgetPending(Changeable* control);
// Asks for `rect` of `surface` to be painted anew once the flush is done. The
// children of one container (`parent`) that changed together are painted as
// one area: a region of hundreds of small rectangles costs Qt more than the pixels.
void Invalidate(QWidget* surface, const TWinControl* parent, const QRect& rect);
// What the screen reader's side of the layer hears at the end of each flush.
inline void (*flushWatch)() = nullptr;
}  // namespace detail

}  // namespace vcl
