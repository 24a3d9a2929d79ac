// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A screen reader hears of every key before the window does, and takes the
// keys that are its own commands. These are the keys held back meanwhile,
// and how one is told to the reader's side of the desktop.
namespace vcl::bus {

// A key as the desktop's accessibility registry hears of it.
struct DeviceEvent {
    std::uint32_t type;         // 0 pressed, 1 released
    std::int32_t id;            // the key's symbol
    std::int32_t hardwareCode;  // the key's code on the keyboard
    std::int32_t modifiers;     // the registry's bits: shift, lock, control, alt, meta
    std::int32_t timestamp;     // milliseconds, as a clock that wraps
    QString text;               // what the key types, if it types anything
    bool isText;
};

// Where the key types nothing the text stays empty: the reader names the
// key by its symbol then ("Tab", "KP_Enter", "Escape").
DeviceEvent DeviceEventOf(const QKeyEvent& key, std::int64_t millisecondsSinceEpoch);

// The keys that are a screen reader's own commands whatever the window:
// the keypad's navigation and operator keys (Orca's desktop layout: review,
// where-am-I, say-all, mouse buttons) and the keys that are its modifier
// (Insert, Caps Lock). Keypad digits are typed text.
bool IsScreenReaderCommandKey(int key, Qt::KeyboardModifiers modifiers);

// What the reader said of a held key.
enum class Verdict {
    Taken,       // its command: the window never sees the key
    Declined,    // the window's key
    Unanswered,  // no answer in time: the window's, unless it is a reader's command key
};

// Keys held back until the reader has said of each whether it takes it, and
// passed on in the order they came: a key answered early waits for the
// keys before it.
class HeldKeys {
  public:
    using Ticket = std::uint64_t;
    struct Due {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> key;
    };

    // Holds a copy of `key`, meant for `target`.
    Ticket Hold(QObject* target, const QKeyEvent& key);
    // The verdict on one held key; returns the keys now due to the window,
    // in their order. A ticket answered before, or never given, changes nothing.
    std::vector<Due> Answer(Ticket ticket, Verdict verdict);
    bool Empty() const { return held_.empty(); }
    // Whether a new key must be held: while a reader listens for keys, and
    // while keys before it wait, or it would overtake them.
    bool MustHold(bool readerListens) const { return readerListens || !held_.empty(); }

  private:
    struct Held {
        Ticket ticket;
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> key;
        std::optional<Verdict> verdict;
    };
    std::deque<Held> held_;
    Ticket next_ = 0;
};

}  // namespace vcl::bus
