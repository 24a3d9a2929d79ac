// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <chrono>
#include <string>
#include <vector>

namespace gui_testing {

// Every event the program tells a screen reader while the recorder lives,
// in its order: its type and node, the node's id and what a reader reads it
// by as they were then (its name, or its text where it has none), and when. What is said from
// wherever the focus is (an announcement: Qt 6.8's announcement event, on Qt 6.4 a notification
// node shown) with its text. Qt's side of the bus hears nothing meanwhile: one recorder at a time.
class AccessibilityEvents {
  public:
    using Clock = std::chrono::steady_clock;
    struct Event {
        QAccessible::Event type;
        QAccessibleInterface* node;
        QAccessible::Id id;
        std::string name;
        Clock::time_point when;
        std::string said;            // an announcement's text, else empty
        QAccessibleInterface* from;  // where an announcement was said: the status bar
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    const std::vector<Event>& All() const { return events_; }
    // The announcements, in turn.
    std::vector<Event> Said() const;
    // Their texts, a line each, for a failure's message.
    std::string SaidLines() const;
    // The last announcement's text, or empty.
    std::string LastSaid() const;
    void Clear() { events_.clear(); }

  private:
    static void Record(QAccessibleEvent* event);
    static AccessibilityEvents* current_;
    std::vector<Event> events_;
};

}  // namespace gui_testing
