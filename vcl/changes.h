#pragma once

class QRect;
class QWidget;

namespace vcl {

class TControl;

// Shows every change that handlers have made since the last flush. The layer
// calls it after each handler and, as a posted event, whenever something changed.
void FlushChanges();

namespace detail {
void MarkPending(TControl* control);
void ForgetPending(TControl* control);
// Asks for `rect` of `surface` to be painted anew once the flush is done. The
// children of one container that changed together are painted as one area:
// a region of hundreds of small rectangles costs Qt more than the pixels.
void Invalidate(QWidget* surface, const TControl* parent, const QRect& rect);
}  // namespace detail

}  // namespace vcl
