/*
 * Collects the controls whose look has changed and applies their changes in one go. MarkPending
 * queues a control and posts at most one flush to the event loop; FlushChanges empties the queue.
 * Before an application exists nothing is posted, and the marks wait for a direct flush.
 */
#include "vcl/changes.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

#include "vcl/control.h"

namespace vcl {

namespace {

std::vector<TControl*>& Pending() {
    static std::vector<TControl*> pending;
    return pending;
}

bool flushPosted = false;

void PostFlush() {
    if (flushPosted || !QCoreApplication::instance()) return;
    flushPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            flushPosted = false;
            FlushChanges();
        },
        Qt::QueuedConnection);
}

}  // namespace

void FlushChanges() {
    std::vector<TControl*> batch;
    while (!Pending().empty()) {
        // Swapping keeps the loop's vector untouched when ApplyPending marks a control anew; that
        // mark goes into the next round.
        batch.swap(Pending());
        for (TControl* control : batch)
            control->ApplyPending();
        batch.clear();
    }
}

namespace detail {

void MarkPending(TControl* control) {
    Pending().push_back(control);
    PostFlush();
}

void ForgetPending(TControl* control) {
    std::erase(Pending(), control);
}

}  // namespace detail

}  // namespace vcl
