#pragma once

namespace vcl {

class TControl;

// Shows every change that handlers have made since the last flush. The layer
// calls it after each handler and, as a posted event, whenever something changed.
void FlushChanges();

namespace detail {
void MarkPending(TControl* control);
void ForgetPending(TControl* control);
}  // namespace detail

}  // namespace vcl
