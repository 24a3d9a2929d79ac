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
using sieve_testing::FirstMismatch;

// Checks the functions that reset, mark, clear and list the sieve's state, each on a freshly reset
// state. Tests that need real results first run steps until one finds no further prime, then
// compare whole flag tables with a rule given as a function of the number. An empty mismatch text
// means the table agrees. OutsideSetFlags is inverted: 0 means the number is in the examined set.
class SieveStateTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetSieve(state); }

    // Repeats steps on the shared state until one answers no. It ends because a yes always moves
    // the current prime higher while staying below the bound. The reports are thrown away.
    void RunToEnd(Number bound) {
        sieve_testing::RecordingReports reports;
        while (engine::SieveStep(state, bound, reports)) {
        }
    }

    // Every flag as it was in `before`.
    void ExpectFlagsAsBefore(const SieveState& before) const {
        // Turns a saved table into the rule FirstMismatch expects. It holds the table by
        // reference, so `before` has to outlive the call.
        const auto was = [](const auto& table) { return [&table](Number n) { return table[n]; }; };
        EXPECT_EQ(FirstMismatch(state.PrimeFlags, 1, 32768, was(before.PrimeFlags)), "");
        EXPECT_EQ(FirstMismatch(state.CompositeFlags, 1, 32768, was(before.CompositeFlags)), "");
        EXPECT_EQ(FirstMismatch(state.OutsideSetFlags, 0, 32767, was(before.OutsideSetFlags)), "");
    }

    SieveState state;
};

TEST_F(SieveStateTest, ResetLeavesOnlyTwoPrimeAndOnlyOneInTheSet) {
    // The prime and composite tables are checked from 1 to 32768, the examined set from 0 to
    // 32767: the tables do not share the same index range.
    EXPECT_EQ(FirstMismatch(state.PrimeFlags, 1, 32768, [](Number n) { return n == 2; }), "");
    EXPECT_EQ(FirstMismatch(state.CompositeFlags, 1, 32768, [](Number) { return 0; }), "");
    EXPECT_EQ(FirstMismatch(state.OutsideSetFlags, 0, 32767, [](Number n) { return n != 1; }), "");
    EXPECT_EQ(state.CurrentPrime, 2);
    EXPECT_EQ(state.PrimeListText, "");
}

// Reset starts the flags and the current prime afresh but leaves the text, so a caller that wants
// an empty list has to clear it.
TEST_F(SieveStateTest, ResetKeepsTheListText) {
    engine::AppendPrime(state, 3);
    engine::ResetSieve(state);
    EXPECT_EQ(state.PrimeListText, "3 ");
}

// A bound as a test's name: "Bound10", "BoundMinus1".
std::string BoundName(Number bound) {
    // Widened first, because negating -2147483648 does not fit a 32-bit int. The sign is spelled
    // out since a test name cannot hold a minus.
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
    const Number last = GetParam().lastMember;
    // 1 is in the set from the reset on, so it stays a member even when a negative bound adds
    // nothing.
    const auto outside = [last](Number n) { return !(n <= last || n == 1); };
    EXPECT_EQ(FirstMismatch(state.OutsideSetFlags, 0, 32767, outside), "");
}

// The bound itself is included. Values past 32767 stop at the table's last entry, and negative
// ones mark nothing, down to the smallest int, written as a difference because its digits alone do
// not fit an int.
INSTANTIATE_TEST_SUITE_P(Bounds, MarkExaminedSetTest,
                         ::testing::Values(MarkCase{10, 10}, MarkCase{32767, 32767}, MarkCase{0, 0},
                                           MarkCase{-1, -1}, MarkCase{-2147483647 - 1, -1},
                                           MarkCase{32768, 32767}, MarkCase{2147483647, 32767}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                             return BoundName(info.param.bound);
                         });

TEST_F(SieveStateTest, MarkingKeepsEarlierMembersAboveTheBound) {
    engine::MarkExaminedSet(state, 30);
    // Marking only adds members, so a smaller bound afterwards does not take 11 to 30 out again.
    engine::MarkExaminedSet(state, 10);
    for (Number n = 0; n <= 30; ++n)
        EXPECT_EQ(state.OutsideSetFlags[n], 0) << n;
    EXPECT_EQ(state.OutsideSetFlags[31], 1);
}

TEST_F(SieveStateTest, ClearEmptiesTheSetNumberOneToo) {
    engine::MarkExaminedSet(state, 30);
    RunToEnd(30);
    // Unlike a reset, this removes 1 as well and leaves the current prime where the run ended.
    engine::ClearExaminedSet(state);
    EXPECT_EQ(FirstMismatch(state.OutsideSetFlags, 0, 32767, [](Number) { return 1; }), "");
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
    // Here the bound is inclusive, unlike a step's: 29 lists 29, and 28 ends at 23. 2 leads the
    // list even for a bound of -5. Bounds far above 30 add nothing, since the run flagged no prime
    // beyond 29.
    EXPECT_EQ(state.PrimeListText, GetParam().text);
    EXPECT_EQ(state.CurrentPrime, 29);
    ExpectFlagsAsBefore(before);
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
    // The rebuild reads the flags, not the old text. Appending 3 changed only the text, so 3
    // disappears.
    engine::RebuildPrimeList(state, 10);
    EXPECT_EQ(state.PrimeListText, "2 ");
}

TEST_F(SieveStateTest, AppendWritesDecimalAndOneBlank) {
    engine::AppendPrime(state, 3);
    engine::AppendPrime(state, 32749);
    EXPECT_EQ(state.PrimeListText, "3 32749 ");
}

}  // namespace
