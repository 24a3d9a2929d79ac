// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a run says goes to the screen reader no faster than it can be spoken.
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
            pace.Offer(last);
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

TEST(SpeechPace, ANewerTextReplacesTheOneThatWaits) {
    SpeechPace pace;
    const SpeechPace::Clock::time_point start{};
    pace.Offer("Lauf gestartet bis 2000");
    EXPECT_EQ(pace.Take(start), "Lauf gestartet bis 2000");
    pace.Offer("Primzahl 3");
    pace.Offer("Primzahl 5");
    EXPECT_EQ(pace.Take(start + milliseconds(100)), std::nullopt);
    const auto due = pace.Due(start);
    EXPECT_EQ(due - start, SpeechPace::SpeakingTime("Lauf gestartet bis 2000"));
    EXPECT_EQ(pace.Take(due), "Primzahl 5");
    EXPECT_FALSE(pace.Waiting());
    EXPECT_EQ(pace.Take(due + milliseconds(5000)), std::nullopt);  // nothing said twice
}

TEST(SpeechPace, ProgressGivesWayToAnEventButNotTheOtherWayRound) {
    SpeechPace pace;
    const SpeechPace::Clock::time_point start{};
    pace.Offer("zurückgesetzt");
    ASSERT_TRUE(pace.Take(start));
    pace.Offer("Lauf gestartet bis 100");
    pace.Offer("Primzahl 3", SpeechPace::Kind::Progress);  // the start is not lost
    EXPECT_EQ(pace.Take(pace.Due(start)), "Lauf gestartet bis 100");
    pace.Offer("Primzahl 5", SpeechPace::Kind::Progress);
    pace.Offer("Lauf beendet");
    EXPECT_EQ(pace.Take(pace.Due(start)), "Lauf beendet");
}

TEST(SpeechPace, SpeakingTimeGrowsWithTheCharactersNotTheBytes) {
    EXPECT_EQ(SpeechPace::SpeakingTime("zurückgesetzt"), SpeechPace::SpeakingTime("zuruckgesetzt"));
    EXPECT_LT(SpeechPace::SpeakingTime("Primzahl 7"), SpeechPace::SpeakingTime("Primzahl 1999"));
    // Slower than a synthesizer's default, about 15 characters a second.
    EXPECT_GT(SpeechPace::SpeakingTime("Primzahl 1999"), milliseconds(1000 * 13 / 15));
}

}  // namespace
