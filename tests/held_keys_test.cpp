// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys held back while a screen reader decides on them, and what it is
// told of each.
#include <gtest/gtest.h>

#include <QObject>
#include <string>
#include <vector>

#include "vcl/bus/held_keys.h"

namespace {

using vcl::bus::DeviceEventOf;
using vcl::bus::HeldKeys;
using vcl::bus::Verdict;

struct KeyCase {
    const char* what;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeModifiers;
    const char* text;  // what Qt says the key types
    const char* told;  // what the reader is told it types
    int modifierBits;
};

class DeviceEventText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DeviceEventText, NamesWhatTheKeyTypes) {
    const KeyCase& c = GetParam();
    const QKeyEvent key(c.type, c.key, c.modifiers, 36, 0xff0d, c.nativeModifiers,
                        QString::fromUtf8(c.text));
    const vcl::bus::DeviceEvent event = DeviceEventOf(key, (std::int64_t{1} << 32) + 5);
    EXPECT_EQ(event.text.toStdString(), c.told);
    EXPECT_EQ(event.isText, *c.told != '\0');
    EXPECT_EQ(event.modifiers, c.modifierBits);
    EXPECT_EQ(event.type, c.type == QEvent::KeyRelease ? 1U : 0U);
    EXPECT_EQ(event.id, 0xff0d);
    EXPECT_EQ(event.hardwareCode, 36);
    EXPECT_EQ(event.timestamp, 5);  // the clock wraps as a 32-bit one
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeviceEventText,
    ::testing::Values(
        KeyCase{"Letter", QEvent::KeyPress, Qt::Key_A, {}, 0, "a", "a", 0},
        KeyCase{"ShiftedLetter", QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, 0, "A", "A", 1},
        KeyCase{"Umlaut", QEvent::KeyPress, Qt::Key_Adiaeresis, {}, 0, "ä", "ä", 0},
        KeyCase{"Space", QEvent::KeyPress, Qt::Key_Space, {}, 0, " ", " ", 0},
        KeyCase{"Tab", QEvent::KeyPress, Qt::Key_Tab, {}, 0, "\t", "", 0},
        KeyCase{"Return", QEvent::KeyPress, Qt::Key_Return, {}, 0, "\r", "", 0},
        KeyCase{"Escape", QEvent::KeyRelease, Qt::Key_Escape, {}, 0, "\x1b", "", 0},
        KeyCase{"ControlC", QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, 0, "\x03", "", 4},
        KeyCase{"AltW", QEvent::KeyPress, Qt::Key_W, Qt::AltModifier, 0, "w", "w", 8},
        KeyCase{"KeypadUp", QEvent::KeyPress, Qt::Key_Up, Qt::KeypadModifier, 0, "", "", 0},
        KeyCase{"CapsLockOn", QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, 2, "B", "B", 3},
        // A modifier key alone is pressed without its own modifier.
        KeyCase{"ShiftAlone", QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 0, "", "", 0},
        KeyCase{"ControlAlone", QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, 0, "", "",
                0},
        KeyCase{"MetaWithShift", QEvent::KeyPress, Qt::Key_Meta,
                Qt::MetaModifier | Qt::ShiftModifier, 0, "", "", 1}),
    [](const auto& info) { return std::string(info.param.what); });

// Keys a reader answers for, and the keys that reach the window, by their keys.
class HeldKeysTest : public ::testing::Test {
  protected:
    HeldKeys::Ticket Hold(int key, Qt::KeyboardModifiers modifiers = {}) {
        return held_.Hold(&target_, QKeyEvent(QEvent::KeyPress, key, modifiers));
    }
    std::vector<int> Answer(HeldKeys::Ticket ticket, Verdict verdict) {
        std::vector<int> keys;
        for (HeldKeys::Due& due : held_.Answer(ticket, verdict)) {
            EXPECT_EQ(due.target, &target_);
            keys.push_back(due.key->key());
        }
        return keys;
    }

    QObject target_;
    HeldKeys held_;
};

TEST_F(HeldKeysTest, AKeyAnsweredEarlyWaitsForTheKeysBeforeIt) {
    const auto up = Hold(Qt::Key_Up, Qt::KeypadModifier);
    const auto right = Hold(Qt::Key_Right);
    const auto left = Hold(Qt::Key_Left);
    EXPECT_TRUE(Answer(right, Verdict::Declined).empty());
    EXPECT_TRUE(Answer(left, Verdict::Declined).empty());
    // The reader took the first key; the two after it come, in their order.
    EXPECT_EQ(Answer(up, Verdict::Taken), (std::vector<int>{Qt::Key_Right, Qt::Key_Left}));
    EXPECT_TRUE(held_.Empty());
}

// A key typed while others wait is held behind them even when no reader
// listens any more (it quit, or stopped listening meanwhile): passed on at
// once it would overtake them.
TEST_F(HeldKeysTest, AKeyTypedWhileOthersWaitIsHeldBehindThem) {
    EXPECT_FALSE(held_.MustHold(false));
    EXPECT_TRUE(held_.MustHold(true));
    const auto end = Hold(Qt::Key_End);
    EXPECT_TRUE(held_.MustHold(false));
    const auto left = Hold(Qt::Key_Left);
    EXPECT_TRUE(Answer(left, Verdict::Declined).empty());
    EXPECT_EQ(Answer(end, Verdict::Declined), (std::vector<int>{Qt::Key_End, Qt::Key_Left}));
    EXPECT_FALSE(held_.MustHold(false));
}

TEST_F(HeldKeysTest, AnAnswerIsForItsOwnKeyOnly) {
    const auto up = Hold(Qt::Key_Up, Qt::KeypadModifier);
    const auto right = Hold(Qt::Key_Right);
    EXPECT_TRUE(Answer(up, Verdict::Taken).empty());
    // The taken key's answer again, or an answer never asked for, takes
    // nothing from the key still waiting.
    EXPECT_TRUE(Answer(up, Verdict::Taken).empty());
    EXPECT_TRUE(Answer(right + 7, Verdict::Taken).empty());
    EXPECT_FALSE(held_.Empty());
    EXPECT_EQ(Answer(right, Verdict::Declined), std::vector<int>{Qt::Key_Right});
}

TEST_F(HeldKeysTest, UnansweredKeysReachTheWindowButTheReadersCommands) {
    const auto up = Hold(Qt::Key_Up, Qt::KeypadModifier);
    const auto eight = Hold(Qt::Key_8, Qt::KeypadModifier);
    const auto insert = Hold(Qt::Key_Insert);
    const auto right = Hold(Qt::Key_Right);
    // The keypad's arrows and Insert are the reader's own; its digits type.
    EXPECT_TRUE(Answer(up, Verdict::Unanswered).empty());
    EXPECT_EQ(Answer(eight, Verdict::Unanswered), std::vector<int>{Qt::Key_8});
    EXPECT_TRUE(Answer(insert, Verdict::Unanswered).empty());
    EXPECT_EQ(Answer(right, Verdict::Unanswered), std::vector<int>{Qt::Key_Right});
}

TEST_F(HeldKeysTest, AKeyForAGoneTargetIsDueWithoutOne) {
    auto* gone = new QObject;
    const auto ticket = held_.Hold(gone, QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
    delete gone;
    std::vector<HeldKeys::Due> due = held_.Answer(ticket, Verdict::Declined);
    ASSERT_EQ(due.size(), 1U);
    EXPECT_EQ(due.front().target, nullptr);
}

}  // namespace
