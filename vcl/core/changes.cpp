// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/changes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "vcl/core/guard.h"

namespace vcl {

namespace {

// Gathers the changes of many controls and shows them in one flush. MarkPending queues a control
// and posts a flush to the event loop; FlushChanges calls ApplyPending on the queued controls, and
// SubmitInvalidations then hands the rectangles recorded by Invalidate to Qt. The queues are plain
// statics without a lock, so all of this belongs on the GUI thread.
std::vector<detail::Changeable*>& Pending() {
    static std::vector<detail::Changeable*> pending;
    return pending;
}

// True while a posted flush waits in the event queue, so that many changes in a row post one
// event.
bool flushPosted = false;

struct Invalidation {
    // Turns null if the widget dies before the flush; its rectangles are then skipped.
    QPointer<QWidget> surface;
    // Only compared to form groups, never dereferenced.
    const TWinControl* parent;
    QRect rect;
};

std::vector<Invalidation>& Invalidations() {
    static std::vector<Invalidation> invalidations;
    return invalidations;
}

// More dirty children of one container than this are painted as one area.
constexpr std::size_t kSeparateRectangles = 4;

void SubmitInvalidations() {
    std::vector<Invalidation>& all = Invalidations();
    if (all.empty()) return;
    // Puts the rectangles of one container next to each other. std::less gives a total order even
    // for unrelated pointers, which a plain < does not promise.
    std::stable_sort(all.begin(), all.end(), [](const Invalidation& a, const Invalidation& b) {
        return std::less<>()(a.parent, b.parent);
    });
    for (auto group = all.begin(); group != all.end();) {
        auto end = std::find_if(group, all.end(), [&](const Invalidation& i) {
            return i.parent != group->parent || i.surface != group->surface;
        });
        if (group->surface) {
            // Four rectangles go to Qt singly; five are merged into their bounding rectangle.
            if (std::size_t(end - group) > kSeparateRectangles) {
                QRect bounds;
                for (auto i = group; i != end; ++i)
                    bounds |= i->rect;
                group->surface->update(bounds);
            } else {
                for (auto i = group; i != end; ++i)
                    group->surface->update(i->rect);
            }
        }
        group = end;
    }
    all.clear();
}

void PostFlush() {
    if (flushPosted || !QCoreApplication::instance()) return;
    flushPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Cleared before the flush, so that a change made during it can post the next one.
            flushPosted = false;
            FlushChanges();
        },
        Qt::QueuedConnection);
}

}  // namespace

void FlushChanges() {
    std::vector<detail::Changeable*> batch;
    while (!Pending().empty()) {
        // The swap empties the queue first: a control marked while this batch is applied lands in
        // the next round of the loop.
        batch.swap(Pending());
        // A control that fails to show its change is reported; the others still show theirs.
        for (detail::Changeable* control : batch)
            Guarded([control] { control->ApplyPending(); });
        batch.clear();
    }
    if (detail::flushWatch) detail::flushWatch();
    SubmitInvalidations();
}

namespace detail {

void MarkPending(Changeable* control) {
    Pending().push_back(control);
    PostFlush();
}

void ForgetPending(Changeable* control) {
    std::erase(Pending(), control);
}

void Invalidate(QWidget* surface, const TWinControl* parent, const QRect& rect) {
    if (!rect.isEmpty()) Invalidations().push_back({surface, parent, rect});
}

}  // namespace detail

}  // namespace vcl
