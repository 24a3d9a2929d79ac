// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_events.h"

#include <gtest/gtest.h>

namespace gui_testing {

// Collects Qt's accessibility updates into a list for as long as a recorder object lives. Qt's
// update handler is a plain function pointer with no context argument, so the static Record
// reaches its recorder through current_, which the constructor sets and the destructor clears.
// Said filters the collected list by non-empty text, and SaidLines and LastSaid both work on the
// copy it returns.
AccessibilityEvents* AccessibilityEvents::current_ = nullptr;

AccessibilityEvents::AccessibilityEvents() {
    EXPECT_EQ(current_, nullptr) << "one recorder at a time";
    current_ = this;
    QAccessible::installUpdateHandler(&AccessibilityEvents::Record);
}

AccessibilityEvents::~AccessibilityEvents() {
    // With a null handler, Qt sends updates to the platform's accessibility again.
    QAccessible::installUpdateHandler(nullptr);
    current_ = nullptr;
}

namespace {

// What a reader reads a node by: its name, or its text where it has none.
std::string ReadAs(QAccessibleInterface* node) {
    const QString name = node->text(QAccessible::Name);
    QAccessibleTextInterface* text = node->textInterface();
    if (!name.isEmpty() || !text) return name.toStdString();
    return text->text(0, text->characterCount()).toStdString();
}

}  // namespace

void AccessibilityEvents::Record(QAccessibleEvent* event) {
    QAccessibleInterface* node = event->accessibleInterface();
    if (!current_ || !node) return;
    // Id and words are copied now because the node may be renamed or destroyed before the list is
    // examined.
    Event recorded{event->type(), node, QAccessible::uniqueId(node), ReadAs(node), Clock::now(), {},
                   nullptr};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        recorded.said = static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString();
        recorded.from = node;
    }
#endif
    // A notification's words are its text child's.
    if (event->type() == QAccessible::ObjectShow && node->role() == QAccessible::Notification) {
        // A notification without children falls back to the node's own reading.
        QAccessibleInterface* words = node->childCount() > 0 ? node->child(0) : nullptr;
        recorded.said = words ? words->text(QAccessible::Name).toStdString() : recorded.name;
        // The parent is taken as the source, since the notification node only carries the words.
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
