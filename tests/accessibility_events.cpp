// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_events.h"

#include <gtest/gtest.h>

namespace gui_testing {

AccessibilityEvents* AccessibilityEvents::current_ = nullptr;

AccessibilityEvents::AccessibilityEvents() {
    EXPECT_EQ(current_, nullptr) << "one recorder at a time";
    current_ = this;
    QAccessible::installUpdateHandler(&AccessibilityEvents::Record);
}

AccessibilityEvents::~AccessibilityEvents() {
    QAccessible::installUpdateHandler(nullptr);
    current_ = nullptr;
}

void AccessibilityEvents::Record(QAccessibleEvent* event) {
    QAccessibleInterface* node = event->accessibleInterface();
    if (!current_ || !node) return;
    Event recorded{event->type(),
                   node,
                   QAccessible::uniqueId(node),
                   node->text(QAccessible::Name).toStdString(),
                   Clock::now(),
                   {},
                   nullptr};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        recorded.said = static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString();
        recorded.from = node;
    }
#endif
    if (event->type() == QAccessible::ObjectShow && node->role() == QAccessible::Notification) {
        recorded.said = recorded.name;
        recorded.from = node->parent();
    }
    current_->events_.push_back(std::move(recorded));
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::Said() const {
    std::vector<Event> said;
    for (const Event& event : events_)
        if (!event.said.empty()) said.push_back(event);
    return said;
}

std::string AccessibilityEvents::SaidLines() const {
    std::string lines;
    for (const Event& event : Said())
        lines += event.said + "\n";
    return lines;
}

std::string AccessibilityEvents::LastSaid() const {
    const std::vector<Event> said = Said();
    return said.empty() ? std::string() : said.back().said;
}

}  // namespace gui_testing
