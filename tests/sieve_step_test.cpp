// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/sieve_state.h"
#include "engine/sieve_step.h"
#include "sieve_testing.h"

namespace {

using engine::Number;
using engine::SieveState;
using sieve_testing::RecordingReports;
using sieve_testing::Report;
using sieve_testing::ReportEntry;

// One step and its expected outcome: `p` is the current prime before the step, and `composites`
// are the numbers it reports as marked. Numbers that an earlier step marked belong in the list
// too: up to bound 30 the step for 3 reports 6, 12, 18 and 24 again, although the step for 2 has
// already done so.
struct StepCase {
    Number p;
    std::vector<Number> composites;
    Number recorded;  // 0: none, the answer is no
};

// The reports a step over p+1 ... bound-1 gives when it marks `composites`.
std::vector<ReportEntry> ExpectedReports(const StepCase& step, Number bound) {
    std::vector<ReportEntry> expected;
    for (Number n = step.p + 1; n < bound; ++n) {
        // A marked number is reported as composite first and as examined directly after. The step
        // from 3 with bound 10 thus gives examined 4 and 5, composite 6, examined 6, 7 and 8,
        // composite 9, examined 9, and last the prime 5. With a bound of p+1 or less the loop adds
        // nothing.
        if (std::find(step.composites.begin(), step.composites.end(), n) != step.composites.end())
            expected.push_back({Report::Composite, n});
        expected.push_back({Report::Examined, n});
    }
    if (step.recorded != 0) expected.push_back({Report::Prime, step.recorded});
    return expected;
}

// GoogleTest builds a new fixture for each test, so `state` starts fresh there, with 2 as the
// current prime. Within a test the steps share it, and the order of the calls matters.
class SieveStepTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetSieve(state); }

    // Runs the steps one by one and checks each one's reports, answer and current prime.
    void ExpectSteps(Number bound, const std::vector<StepCase>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const StepCase& step = steps[i];
            // The cases form a chain: the prime one step records is the `p` of the next. If the
            // chain is broken, the comparisons below would mean nothing, so the helper returns
            // here; the calling test itself goes on.
            ASSERT_EQ(state.CurrentPrime, step.p);
            RecordingReports reports;
            const bool answer = engine::SieveStep(state, bound, reports);
            EXPECT_EQ(answer, step.recorded != 0);
            EXPECT_EQ(reports.entries, ExpectedReports(step, bound));
            // A step that records nothing must leave the current prime where it was, so that it
            // can be repeated with a higher bound.
            EXPECT_EQ(state.CurrentPrime, step.recorded != 0 ? step.recorded : step.p);
            EXPECT_EQ(sieve_testing::InvariantViolation(state), "");
        }
    }

    // Runs a step for its effect on `state` alone. The answer turns false once no further prime is
    // found below `bound`, which is what ends the `while (Step(30))` loops.
    bool Step(Number bound) {
        RecordingReports reports;
        return engine::SieveStep(state, bound, reports);
    }

    SieveState state;
};

TEST_F(SieveStepTest, WorkedExampleToThirty) {
    engine::MarkExaminedSet(state, 30);
    ExpectSteps(30, {
                        {2, {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}, 3},
                        {3, {6, 9, 12, 15, 18, 21, 24, 27}, 5},
                        {5, {10, 15, 20, 25}, 7},
                        {7, {14, 21, 28}, 11},
                        {11, {22}, 13},
                        {13, {26}, 17},
                        {17, {}, 19},
                        {19, {}, 23},
                        {23, {}, 29},
                        {29, {}, 0},
                    });
    EXPECT_EQ(state.PrimeListText, "3 5 7 11 13 17 19 23 29 ");
    const auto isPrime = sieve_testing::ReferencePrimes();
    for (Number n = 4; n <= 28; ++n)
        EXPECT_EQ(state.CompositeFlags[n], isPrime[n] ? 0 : 1) << n;
    for (Number n = 0; n <= 30; ++n)
        EXPECT_EQ(state.OutsideSetFlags[n], 0) << n;
    // The set marked for 30 includes 30 itself, although the steps examine only up to 29; 31 is
    // the first number outside.
    EXPECT_EQ(state.OutsideSetFlags[31], 1);
}

TEST_F(SieveStepTest, BoundTenFromTheStart) {
    ExpectSteps(10, {{2, {4, 6, 8}, 3}, {3, {6, 9}, 5}, {5, {}, 7}, {7, {}, 0}});
    EXPECT_EQ(state.PrimeListText, "3 5 7 ");
}

TEST_F(SieveStepTest, EmptyStretchReportsNothingAndChangesNothing) {
    while (Step(30)) {
    }
    // The current prime is now 29, so with bound 10 the stretch would run from 30 to 9 and holds
    // no number. The copy is taken to show that such a step leaves the list and the set flags
    // alone.
    const SieveState before = state;
    RecordingReports reports;
    EXPECT_FALSE(engine::SieveStep(state, 10, reports));
    EXPECT_TRUE(reports.entries.empty());
    EXPECT_EQ(state.CurrentPrime, 29);
    EXPECT_EQ(state.PrimeListText, before.PrimeListText);
    for (Number n = 0; n <= 32767; ++n)
        ASSERT_EQ(state.OutsideSetFlags[n], before.OutsideSetFlags[n]) << n;
}

TEST_F(SieveStepTest, StepAfterTheEndExaminesAgainAndMarksNothing) {
    while (Step(30)) {
    }
    // From 29 with bound 30 the stretch is empty, so no report at all is expected, not even an
    // examined number.
    ExpectSteps(30, {{29, {}, 0}});
    // One number more: 30 is new to the range and meets the earlier primes.
    RecordingReports reports;
    EXPECT_FALSE(engine::SieveStep(state, 31, reports));
    EXPECT_EQ(reports.entries,
              (std::vector<ReportEntry>{{Report::Composite, 30}, {Report::Examined, 30}}));
}

TEST_F(SieveStepTest, FullRangeRecordsEveryPrimeBelow32767) {
    const auto isPrime = sieve_testing::ReferencePrimes();
    std::vector<Number> primes;
    for (Number n = 3; n < 32767; ++n) {
        if (isPrime[n]) primes.push_back(n);
    }
    ASSERT_EQ(primes.size(), 3511u);
    ASSERT_EQ(primes.back(), 32749);

    engine::MarkExaminedSet(state, 32767);
    for (std::size_t i = 0; i < primes.size(); ++i) {
        RecordingReports reports;
        ASSERT_TRUE(engine::SieveStep(state, 32767, reports)) << "step " << i + 1;
        ASSERT_EQ(reports.entries.back(), (ReportEntry{Report::Prime, primes[i]}));
        ASSERT_EQ(sieve_testing::InvariantViolation(state), "") << "step " << i + 1;
    }
    RecordingReports last;
    EXPECT_FALSE(engine::SieveStep(state, 32767, last));
    // The last step starts from 32749 and examines 32750 to 32766, which is 17 numbers. As the
    // count leaves no room for composite reports, it also shows that nothing is marked.
    ASSERT_EQ(last.entries.size(), 32766u - 32749u);
    EXPECT_EQ(last.entries.front(), (ReportEntry{Report::Examined, 32750}));
    EXPECT_EQ(last.entries.back(), (ReportEntry{Report::Examined, 32766}));
    EXPECT_EQ(state.PrimeListText, sieve_testing::ListText(primes));
    // The bound is exclusive, so 32767 gets neither flag, although it is composite (7 * 4681).
    for (Number n : {32767, 32768}) {
        EXPECT_EQ(state.PrimeFlags[n], 0);
        EXPECT_EQ(state.CompositeFlags[n], 0);
    }
    // The loop starts at 2, whose prime flag must be set even though the list text begins with 3.
    for (Number n = 2; n <= 32766; ++n) {
        ASSERT_EQ(state.PrimeFlags[n], isPrime[n] ? 1 : 0) << n;
        ASSERT_EQ(state.CompositeFlags[n], isPrime[n] ? 0 : 1) << n;
    }
}

TEST_F(SieveStepTest, FirstHeavyStepExaminesEveryNumberOnce) {
    RecordingReports reports;
    ASSERT_TRUE(engine::SieveStep(state, 32767, reports));
    Number examined = 0;
    for (const auto& entry : reports.entries)
        examined += entry.kind == Report::Examined;
    // From 2 the stretch is 3 to 32766, hence 32764 numbers.
    EXPECT_EQ(examined, 32764);
    for (Number n = 3; n <= 32766; ++n)
        EXPECT_EQ(state.OutsideSetFlags[n], 0) << n;
    // Here the set was not marked beforehand, so the step itself takes in the numbers it examines
    // and the bound stays outside.
    EXPECT_EQ(state.OutsideSetFlags[32767], 1);
}

// A range raised after primes were recorded: new numbers meet every prime so far.
TEST_F(SieveStepTest, RaisedBoundAfterRunToTenRecordsElevenNext) {
    while (Step(10)) {
    }
    // Numbers from 10 on are new and are tested against 2, 3, 5 and 7 together, so 10 and 25 are
    // reported although 7 does not divide them. 8 and 9 were in the range before and are no
    // multiples of 7, so they are only examined.
    ExpectSteps(30, {{7, {10, 12, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26, 27, 28}, 11}});
}

TEST_F(SieveStepTest, BoundLoweredThenRaisedStillSievesTwentyFive) {
    ASSERT_TRUE(Step(30));
    ASSERT_TRUE(Step(30));
    // The step for 5 now stops at 9 and never reaches 25, which 2 and 3 have already passed over
    // unmarked. The next step, for 7, has to catch it, or 25 would later be recorded as a prime.
    ExpectSteps(10, {{5, {}, 7}});
    RecordingReports reports;
    ASSERT_TRUE(engine::SieveStep(state, 30, reports));
    EXPECT_EQ(reports.entries.back(), (ReportEntry{Report::Prime, 11}));
    EXPECT_NE(std::find(reports.entries.begin(), reports.entries.end(),
                        ReportEntry{Report::Composite, 25}),
              reports.entries.end());
    while (Step(30)) {
    }
    EXPECT_EQ(state.PrimeListText, "3 5 7 11 13 17 19 23 29 ");
    EXPECT_EQ(state.PrimeFlags[25], 0);
}

// The first number below `ceiling` whose flags contradict the plain sieve,
// as "17 flagged non-prime"; an empty string when none does. One check per
// step, not two per number: the sanitizer build took a minute over those.
std::string FirstContradiction(const engine::SieveState& state, const std::vector<bool>& isPrime,
                               Number ceiling) {
    // A number with neither flag passes, since it may simply not have been reached yet.
    for (Number n = 2; n < ceiling; ++n) {
        if (state.PrimeFlags[n] && !isPrime[n]) return std::to_string(n) + " flagged prime";
        if (state.CompositeFlags[n] && isPrime[n]) return std::to_string(n) + " flagged non-prime";
    }
    return "";
}

// Whatever the bounds between steps, the flags never contradict a plain sieve
// and each step's reports keep their order.
TEST_F(SieveStepTest, ChangingBoundsNeverRecordANonPrime) {
    const auto isPrime = sieve_testing::ReferencePrimes();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::ResetSieve(state);
        // The text is compared at the end with the primes of this seed alone, so nothing of the
        // previous seed may remain.
        state.PrimeListText.clear();
        std::mt19937 random(seed);
        // One seed in four uses the full range; the others stay below 2000, where random bounds
        // lie closer to the current prime and stretches are more often empty.
        const Number ceiling = seed % 4 == 0 ? 32767 : 2000;
        std::uniform_int_distribution<Number> bounds(10, ceiling);
        std::vector<Number> recorded;
        for (int i = 0; i < 120; ++i) {
            const Number bound = bounds(random);
            RecordingReports reports;
            const Number p = state.CurrentPrime;
            const bool answer = engine::SieveStep(state, bound, reports);
            Number previous = p;
            for (std::size_t k = 0; k < reports.entries.size(); ++k) {
                const auto& entry = reports.entries[k];
                if (entry.kind == Report::Prime) {
                    // A prime may only be the last report, which also limits a step to one.
                    ASSERT_EQ(k + 1, reports.entries.size());
                    recorded.push_back(entry.n);
                    continue;
                }
                ASSERT_FALSE(isPrime[entry.n] && entry.kind == Report::Composite) << entry.n;
                if (entry.kind == Report::Examined) {
                    // `previous` starts at `p`, so this checks both that the examined numbers lie
                    // above the current prime and that they strictly rise.
                    ASSERT_GT(entry.n, previous);
                    previous = entry.n;
                }
            }
            // `recorded` spans all steps of the seed, so its last entry alone could come from an
            // earlier one. Only a current prime that differs from `p` shows that this step
            // recorded it.
            ASSERT_EQ(answer, !recorded.empty() && recorded.back() == state.CurrentPrime &&
                                  state.CurrentPrime != p);
            ASSERT_EQ(sieve_testing::InvariantViolation(state), "");
            ASSERT_EQ(FirstContradiction(state, isPrime, ceiling), "");
            // Every prime up to the current one has been recorded, in order.
            for (Number n = 3, k = 0; n <= state.CurrentPrime; ++n) {
                if (!isPrime[n]) continue;
                // `at` throws if the list is too short, so a skipped prime cannot lead to a read
                // past its end.
                ASSERT_EQ(recorded.at(k++), n);
            }
        }
        EXPECT_EQ(state.PrimeListText, sieve_testing::ListText(recorded));
    }
}

}  // namespace
