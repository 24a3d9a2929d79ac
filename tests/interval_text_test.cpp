// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "ui/interval_text.h"

namespace {

// Checks how an interval in milliseconds is turned into German text, once as shown and once as
// spoken. Both suites draw on the same pair of input and expected string, and each pair becomes a
// test of its own, so a wrong value fails alone under its own name.
struct IntervalCase {
    int ms;
    const char* text;
};

// Empty, since it only ties the parameter type to the suite.
class IntervalText : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalText, ShowsSecondsWithADecimalComma) {
    // The ui:: is needed: inside the test body the bare name means the fixture class.
    EXPECT_EQ(ui::IntervalText(GetParam().ms), GetParam().text);
}

// Steps of 100 from 100 to 5000 give the fifty cases. The digits after the comma vary: 900 gives
// "0,9" and 2000 gives "2,0", but 1100 gives "1,100", the remainder in full milliseconds.
INSTANTIATE_TEST_SUITE_P(
    AllFiftyPositions, IntervalText,
    ::testing::Values(
        IntervalCase{100, "0,1"}, IntervalCase{200, "0,2"}, IntervalCase{300, "0,3"},
        IntervalCase{400, "0,4"}, IntervalCase{500, "0,5"}, IntervalCase{600, "0,6"},
        IntervalCase{700, "0,7"}, IntervalCase{800, "0,8"}, IntervalCase{900, "0,9"},
        IntervalCase{1000, "1,0"}, IntervalCase{1100, "1,100"}, IntervalCase{1200, "1,200"},
        IntervalCase{1300, "1,300"}, IntervalCase{1400, "1,400"}, IntervalCase{1500, "1,500"},
        IntervalCase{1600, "1,600"}, IntervalCase{1700, "1,700"}, IntervalCase{1800, "1,800"},
        IntervalCase{1900, "1,900"}, IntervalCase{2000, "2,0"}, IntervalCase{2100, "2,100"},
        IntervalCase{2200, "2,200"}, IntervalCase{2300, "2,300"}, IntervalCase{2400, "2,400"},
        IntervalCase{2500, "2,500"}, IntervalCase{2600, "2,600"}, IntervalCase{2700, "2,700"},
        IntervalCase{2800, "2,800"}, IntervalCase{2900, "2,900"}, IntervalCase{3000, "3,0"},
        IntervalCase{3100, "3,100"}, IntervalCase{3200, "3,200"}, IntervalCase{3300, "3,300"},
        IntervalCase{3400, "3,400"}, IntervalCase{3500, "3,500"}, IntervalCase{3600, "3,600"},
        IntervalCase{3700, "3,700"}, IntervalCase{3800, "3,800"}, IntervalCase{3900, "3,900"},
        IntervalCase{4000, "4,0"}, IntervalCase{4100, "4,100"}, IntervalCase{4200, "4,200"},
        IntervalCase{4300, "4,300"}, IntervalCase{4400, "4,400"}, IntervalCase{4500, "4,500"},
        IntervalCase{4600, "4,600"}, IntervalCase{4700, "4,700"}, IntervalCase{4800, "4,800"},
        IntervalCase{4900, "4,900"}, IntervalCase{5000, "5,0"}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) {
        // Test names must be unique and may not hold a comma, so the number names the case, as in
        // "1100ms", not the text.
        return std::to_string(info.param.ms) + "ms";
    });

class SpokenSeconds : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SpokenSeconds, SaysPlainDecimals) {
    EXPECT_EQ(ui::SpokenSeconds(GetParam().ms), GetParam().text);
}

// Unlike the shown text, whole seconds drop the decimals and 1100 is "1,1". Only 1000 takes the
// singular "Sekunde"; 900 and 1100 on either side of it take the plural.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpokenSeconds,
    ::testing::Values(IntervalCase{100, "0,1 Sekunden"}, IntervalCase{900, "0,9 Sekunden"},
                      IntervalCase{1000, "1 Sekunde"}, IntervalCase{1100, "1,1 Sekunden"},
                      IntervalCase{2000, "2 Sekunden"}, IntervalCase{2500, "2,5 Sekunden"},
                      IntervalCase{4900, "4,9 Sekunden"}, IntervalCase{5000, "5 Sekunden"}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) {
        return std::to_string(info.param.ms) + "ms";
    });

}  // namespace
