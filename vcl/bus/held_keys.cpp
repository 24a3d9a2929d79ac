// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/bus/held_keys.h"

#include <algorithm>

namespace vcl::bus {

namespace {

// The registry's modifier bits.
constexpr std::int32_t kShift = 1 << 0;
constexpr std::int32_t kShiftLock = 1 << 1;
constexpr std::int32_t kControl = 1 << 2;
constexpr std::int32_t kAlt = 1 << 3;
constexpr std::int32_t kMeta = 1 << 4;
// Caps Lock among X's native modifiers.
constexpr quint32 kNativeLock = 1U << 1;

// A modifier key itself is pressed without its modifier.
std::int32_t ModifiersOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    std::int32_t bits = 0;
    // Shift held with A gives 1, while the Shift key itself gives 0 even if Qt already reports it
    // as held.
    if (held.testFlag(Qt::ShiftModifier) && key.key() != Qt::Key_Shift) bits |= kShift;
    // Qt's own modifier flags have none for Caps Lock, so it is read from the native ones.
    if ((key.nativeModifiers() & kNativeLock) != 0) bits |= kShiftLock;
    if (held.testFlag(Qt::ControlModifier) && key.key() != Qt::Key_Control) bits |= kControl;
    if (held.testFlag(Qt::AltModifier) && key.key() != Qt::Key_Alt) bits |= kAlt;
    if (held.testFlag(Qt::MetaModifier) && key.key() != Qt::Key_Meta) bits |= kMeta;
    return bits;
}

// Tab, Return, Escape and control characters type nothing one could read.
bool Printable(const QString& text) {
    // An empty text needs its own test, as all_of is true for it. Each half of a surrogate pair is
    // not printable by itself, so without isSurrogate an emoji would be dropped.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

}  // namespace

DeviceEvent DeviceEventOf(const QKeyEvent& key, std::int64_t millisecondsSinceEpoch) {
    const QString text = Printable(key.text()) ? key.text() : QString();
    // The timestamp keeps the low 32 bits of the clock and may come out negative: 3000000000
    // becomes -1294967296.
    return {
        .type = key.type() == QEvent::KeyRelease ? 1U : 0U,
        .id = std::int32_t(key.nativeVirtualKey()),
        .hardwareCode = std::int32_t(key.nativeScanCode()),
        .modifiers = ModifiersOf(key),
        .timestamp = std::int32_t(std::uint32_t(millisecondsSinceEpoch)),
        .text = text,
        .isText = !text.isEmpty(),
    };
}

// The caller's event doesn't live until the reader answers, so a copy is kept. Tickets count
// upwards, in the order of the queue.
HeldKeys::Ticket HeldKeys::Hold(QObject* target, const QKeyEvent& key) {
    const Ticket ticket = next_++;
    held_.push_back(
        {ticket, target,
         std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                     key.isAutoRepeat(), key.count()),
         std::nullopt});
    return ticket;
}

std::vector<HeldKeys::Due> HeldKeys::Answer(Ticket ticket, Verdict verdict) {
    auto found = std::find_if(held_.begin(), held_.end(),
                              [ticket](const Held& held) { return held.ticket == ticket; });
    // The first verdict on a key stands; a second one must not release anything.
    if (found == held_.end() || found->verdict) return {};
    found->verdict = verdict;
    std::vector<Due> due;
    // Releases from the front up to the first key without a verdict. With keys 0, 1 and 2 held, a
    // verdict on 1 returns nothing; one on 0 then settles both, and 2 waits on.
    while (!held_.empty()) {
        Held& first = held_.front();
        if (!first.verdict) break;
        const Verdict answered = *first.verdict;
        // An unanswered letter goes to the window, an unanswered Insert to nobody.
        const bool toWindow = answered == Verdict::Declined ||
                              (answered == Verdict::Unanswered &&
                               !IsScreenReaderCommandKey(first.key->key(), first.key->modifiers()));
        // The event must be moved out before pop_front destroys its entry.
        if (toWindow) due.push_back({first.target, std::move(first.key)});
        held_.pop_front();
    }
    return due;
}

bool IsScreenReaderCommandKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Insert || key == Qt::Key_CapsLock) return true;
    // Arrows, Home or Delete outside the keypad belong to the window; the keypad flag alone tells
    // them apart.
    if (!modifiers.testFlag(Qt::KeypadModifier)) return false;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Clear:
        case Qt::Key_Delete:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_Asterisk:
        case Qt::Key_Slash:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

}  // namespace vcl::bus
