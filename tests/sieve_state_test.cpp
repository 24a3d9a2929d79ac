// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "engine/sieve_state.h"
#include "engine/sieve_step.h"
#include "sieve_testing.h"

namespace {

using engine::Number;
using engine::SieveState;

class SieveStateTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetSieve(state); }

    void RunToEnd(Number bound) {
        sieve_testing::RecordingReports reports;
        while (engine::SieveStep(state, bound, reports)) {
        }
    }

    SieveState state;
};

TEST_F(SieveStateTest, ResetLeavesOnlyTwoPrimeAndOnlyOneInTheSet) {
    for (Number n = 1; n <= 32768; ++n) {
        EXPECT_EQ(state.PrimeFlags[n], n == 2 ? 1 : 0) << n;
        EXPECT_EQ(state.CompositeFlags[n], 0) << n;
    }
    for (Number n = 0; n <= 32767; ++n)
        EXPECT_EQ(state.OutsideSetFlags[n], n == 1 ? 0 : 1) << n;
    EXPECT_EQ(state.CurrentPrime, 2);
    EXPECT_EQ(state.PrimeListText, "");
}

TEST_F(SieveStateTest, ResetKeepsTheListText) {
    engine::AppendPrime(state, 3);
    engine::ResetSieve(state);
    EXPECT_EQ(state.PrimeListText, "3 ");
}

// A bound as a test's name: "Bound10", "BoundMinus1".
std::string BoundName(Number bound) {
    const long long value = bound;
    return value < 0 ? "BoundMinus" + std::to_string(-value) : "Bound" + std::to_string(value);
}

struct MarkCase {
    Number bound;
    Number lastMember;  // -1: no member added
};

class MarkExaminedSetTest : public SieveStateTest,
                            public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkExaminedSetTest, MarksZeroUpToTheBoundClampedToTheTable) {
    engine::MarkExaminedSet(state, GetParam().bound);
    for (Number n = 0; n <= 32767; ++n) {
        const bool member = n <= GetParam().lastMember || n == 1;
        EXPECT_EQ(state.OutsideSetFlags[n], member ? 0 : 1) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, MarkExaminedSetTest,
                         ::testing::Values(MarkCase{10, 10}, MarkCase{32767, 32767}, MarkCase{0, 0},
                                           MarkCase{-1, -1}, MarkCase{-2147483647 - 1, -1},
                                           MarkCase{32768, 32767}, MarkCase{2147483647, 32767}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                             return BoundName(info.param.bound);
                         });

TEST_F(SieveStateTest, MarkingKeepsEarlierMembersAboveTheBound) {
    engine::MarkExaminedSet(state, 30);
    engine::MarkExaminedSet(state, 10);
    for (Number n = 0; n <= 30; ++n)
        EXPECT_EQ(state.OutsideSetFlags[n], 0) << n;
    EXPECT_EQ(state.OutsideSetFlags[31], 1);
}

TEST_F(SieveStateTest, ClearEmptiesTheSetNumberOneToo) {
    engine::MarkExaminedSet(state, 30);
    RunToEnd(30);
    engine::ClearExaminedSet(state);
    for (Number n = 0; n <= 32767; ++n)
        EXPECT_EQ(state.OutsideSetFlags[n], 1) << n;
    EXPECT_EQ(state.CurrentPrime, 29);
}

struct RebuildCase {
    Number bound;
    const char* text;
};

class RebuildAfterRunTo30 : public SieveStateTest,
                            public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(RebuildAfterRunTo30, ListsTwoThenFlaggedPrimesUpToTheBound) {
    engine::MarkExaminedSet(state, 30);
    RunToEnd(30);
    const SieveState before = state;
    engine::RebuildPrimeList(state, GetParam().bound);
    EXPECT_EQ(state.PrimeListText, GetParam().text);
    EXPECT_EQ(state.CurrentPrime, 29);
    for (Number n = 1; n <= 32768; ++n) {
        ASSERT_EQ(state.PrimeFlags[n], before.PrimeFlags[n]) << n;
        ASSERT_EQ(state.CompositeFlags[n], before.CompositeFlags[n]) << n;
    }
    for (Number n = 0; n <= 32767; ++n)
        ASSERT_EQ(state.OutsideSetFlags[n], before.OutsideSetFlags[n]) << n;
}

INSTANTIATE_TEST_SUITE_P(Bounds, RebuildAfterRunTo30,
                         ::testing::Values(RebuildCase{10, "2 3 5 7 "},
                                           RebuildCase{29, "2 3 5 7 11 13 17 19 23 29 "},
                                           RebuildCase{28, "2 3 5 7 11 13 17 19 23 "},
                                           RebuildCase{32767, "2 3 5 7 11 13 17 19 23 29 "},
                                           RebuildCase{2147483647, "2 3 5 7 11 13 17 19 23 29 "},
                                           RebuildCase{2, "2 "}, RebuildCase{-5, "2 "}),
                         [](const ::testing::TestParamInfo<RebuildCase>& info) {
                             return BoundName(info.param.bound);
                         });

TEST_F(SieveStateTest, RebuildBeforeAnyStepGivesTwoAlone) {
    engine::AppendPrime(state, 3);
    engine::RebuildPrimeList(state, 10);
    EXPECT_EQ(state.PrimeListText, "2 ");
}

TEST_F(SieveStateTest, AppendWritesDecimalAndOneBlank) {
    engine::AppendPrime(state, 3);
    engine::AppendPrime(state, 32749);
    EXPECT_EQ(state.PrimeListText, "3 32749 ");
}

}  // namespace
