// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a run says goes to the screen reader no faster than it can be spoken,
// but an answer to the user's own key at once, and nothing but progress is
// ever dropped.
#include "vcl/access/speech_pace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;
using vcl::access::SpeechPace;

// Offers one text per step at a fixed interval, takes what is due at each
// step and after the last, and answers what went out.
std::vector<std::string> Heard(milliseconds interval, int steps, const std::string& last) {
    SpeechPace pace;
    SpeechPace::Clock::time_point now{};
    std::vector<std::string> heard;
    const auto take = [&] {
        if (auto said = pace.Take(now)) heard.push_back(*said);
    };
    for (int step = 1; step <= steps; ++step) {
        if (step == steps)
            pace.Offer(last, SpeechPace::Kind::Event);
        else
            pace.Offer("Primzahl " + std::to_string(step), SpeechPace::Kind::Progress);
        take();
        if (pace.Waiting() && pace.Due(now) < now + interval) {
            now = pace.Due(now);
            take();
        }
        now += interval;
    }
    while (pace.Waiting()) {
        now = pace.Due(now);
        take();
    }
    return heard;
}

TEST(SpeechPace, EachTextWaitsUntilTheOneBeforeIsSpoken) {
    // At two seconds a step every text is heard.
    EXPECT_EQ(Heard(milliseconds(2000), 4, "Lauf beendet"),
              (std::vector<std::string>{"Primzahl 1", "Primzahl 2", "Primzahl 3", "Lauf beendet"}));
    // At a tenth of a second most are passed over, and the last is heard.
    const std::vector<std::string> fast = Heard(milliseconds(100), 300, "Lauf beendet");
    EXPECT_LT(fast.size(), 40u);
    EXPECT_EQ(fast.front(), "Primzahl 1");
    EXPECT_EQ(fast.back(), "Lauf beendet");
}

using Kind = SpeechPace::Kind;
constexpr SpeechPace::Clock::time_point kStart{};

TEST(SpeechPace, ANewerStepOfProgressReplacesTheOneThatWaits) {
    SpeechPace pace;
    pace.Offer("Lauf gestartet bis 2000", Kind::Answer);
    EXPECT_EQ(pace.Take(kStart), "Lauf gestartet bis 2000");
    pace.Offer("Primzahl 3", Kind::Progress);
    pace.Offer("Primzahl 5", Kind::Progress);
    EXPECT_EQ(pace.Take(kStart + milliseconds(100)), std::nullopt);
    const auto due = pace.Due(kStart);
    EXPECT_EQ(due - kStart, SpeechPace::SpeakingTime("Lauf gestartet bis 2000"));
    EXPECT_EQ(pace.Take(due), "Primzahl 5");
    EXPECT_FALSE(pace.Waiting());
    EXPECT_EQ(pace.Take(due + milliseconds(5000)), std::nullopt);  // nothing said twice
}

TEST(SpeechPace, AnAnswerGoesOutAtOnceWhileTheLastIsStillSpoken) {
    SpeechPace pace;
    pace.Offer("Lauf gestartet bis 2000. Anhalten mit Escape", Kind::Answer);
    ASSERT_TRUE(pace.Take(kStart));
    // Escape a tenth of a second later: the key cut the start short.
    const auto escape = kStart + milliseconds(100);
    pace.Offer("angehalten. Weiter mit Enter", Kind::Answer);
    EXPECT_EQ(pace.Due(escape), escape);
    EXPECT_EQ(pace.Take(escape), "angehalten. Weiter mit Enter");
    // Enter within half a second: answered at once too.
    const auto enter = escape + milliseconds(400);
    pace.Offer("fortgesetzt. Anhalten mit Escape", Kind::Answer);
    EXPECT_EQ(pace.Take(enter), "fortgesetzt. Anhalten mit Escape");
}

TEST(SpeechPace, OfWhatOneHandlerAnswersTheLastIsHeard) {
    SpeechPace pace;
    pace.Offer("0,2 Sekunden", Kind::Answer);
    pace.Offer("0,3 Sekunden", Kind::Answer);
    EXPECT_EQ(pace.Take(kStart), "0,3 Sekunden");
    EXPECT_FALSE(pace.Waiting());
}

// The end of a run that waits when the pupil presses a key is spoken right
// after the answer, not held back behind every key that follows.
TEST(SpeechPace, AnEventThatWaitsFollowsTheAnswerAndProgressIsDropped) {
    SpeechPace pace;
    pace.Offer("fortgesetzt. Anhalten mit Escape", Kind::Answer);
    ASSERT_TRUE(pace.Take(kStart));
    pace.Offer("Lauf beendet. Wiederholen mit Alt+W", Kind::Event);
    pace.Offer("Primzahl 97", Kind::Progress);
    const auto key = kStart + milliseconds(200);
    pace.Offer("0,2 Sekunden", Kind::Answer);
    EXPECT_EQ(pace.Take(key), "0,2 Sekunden");
    EXPECT_EQ(pace.Due(key), key);
    EXPECT_EQ(pace.Take(key), "Lauf beendet. Wiederholen mit Alt+W");
    EXPECT_FALSE(pace.Waiting());  // the prime is not heard
    const auto spoken = key + SpeechPace::SpeakingTime("0,2 Sekunden") +
                        SpeechPace::SpeakingTime("Lauf beendet. Wiederholen mit Alt+W");
    EXPECT_FALSE(pace.Quiet(spoken - milliseconds(1)));
    EXPECT_TRUE(pace.Quiet(spoken));
}

// Enter after a run's end answers with the end's own words while the end
// waits: it is said once.
TEST(SpeechPace, AnEventTheAnswerSaysIsNotSaidAgain) {
    SpeechPace pace;
    pace.Offer("fortgesetzt. Anhalten mit Escape", Kind::Answer);
    ASSERT_TRUE(pace.Take(kStart));
    pace.Offer("Lauf beendet. Wiederholen mit Alt+W", Kind::Event);
    pace.Offer("Lauf beendet. Wiederholen mit Alt+W", Kind::Answer);
    EXPECT_EQ(pace.Take(kStart + milliseconds(100)), "Lauf beendet. Wiederholen mit Alt+W");
    EXPECT_FALSE(pace.Waiting());
}

// An event that comes while an answer is spoken waits until it is.
TEST(SpeechPace, AnEventThatComesWhileAnAnswerIsSpokenWaitsForIt) {
    SpeechPace pace;
    pace.Offer("Lauf läuft, Bereich bis 45, letzte Primzahl 43", Kind::Answer);
    ASSERT_TRUE(pace.Take(kStart));
    pace.Offer("Lauf beendet. Wiederholen mit Alt+W", Kind::Event);
    EXPECT_EQ(pace.Take(kStart + milliseconds(200)), std::nullopt);
    const auto due = pace.Due(kStart + milliseconds(200));
    EXPECT_EQ(due,
              kStart + SpeechPace::SpeakingTime("Lauf läuft, Bereich bis 45, letzte Primzahl 43"));
    EXPECT_EQ(pace.Take(due), "Lauf beendet. Wiederholen mit Alt+W");
}

TEST(SpeechPace, EventsAreHeardInTurnAndProgressGivesWayToThem) {
    SpeechPace pace;
    pace.Offer("fortgesetzt. Anhalten mit Escape", Kind::Answer);
    ASSERT_TRUE(pace.Take(kStart));
    pace.Offer("Primzahl 3", Kind::Progress);
    pace.Offer("Lauf beendet. Wiederholen mit Alt+W", Kind::Event);  // the prime gives way
    pace.Offer("Lauf beendet", Kind::Event);                         // and this waits behind it
    pace.Offer("Primzahl 5", Kind::Progress);                        // and this behind both
    std::vector<std::string> heard;
    auto now = kStart;
    while (pace.Waiting()) {
        now = pace.Due(now);
        if (auto said = pace.Take(now)) heard.push_back(*said);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Lauf beendet. Wiederholen mit Alt+W",
                                               "Lauf beendet", "Primzahl 5"}));
    EXPECT_FALSE(pace.Quiet(now));
    EXPECT_TRUE(pace.Quiet(now + SpeechPace::SpeakingTime("Primzahl 5")));
}

TEST(SpeechPace, SpeakingTimeGrowsWithTheCharactersNotTheBytes) {
    EXPECT_EQ(SpeechPace::SpeakingTime("zurückgesetzt"), SpeechPace::SpeakingTime("zuruckgesetzt"));
    EXPECT_LT(SpeechPace::SpeakingTime("Primzahl 7"), SpeechPace::SpeakingTime("Primzahl 1999"));
    // Slower than a synthesizer's default, about 15 characters a second.
    EXPECT_GT(SpeechPace::SpeakingTime("Primzahl 1999"), milliseconds(1000 * 13 / 15));
}

}  // namespace
