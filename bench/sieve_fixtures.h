// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/sieve_state.h"
#include "engine/sieve_step.h"

namespace bench {

// The state before the heaviest step of all: just reset, every number up to
// 32767 in the set, the multiples of 2 still to be marked.
inline engine::SieveState FreshState() {
    engine::SieveState state;
    engine::ResetSieve(state);
    engine::MarkExaminedSet(state, 32767);
    return state;
}

// Takes every report and shows none: what a step costs by itself. It keeps
// the last number, as the least a listener does with a report.
class SilentReports final : public engine::SieveReports {
  public:
    void CompositeMarked(engine::Number n) override { last = n; }
    void NumberExamined(engine::Number n) override { last = n; }
    void PrimeRecorded(engine::Number q) override { last = q; }
    engine::Number last = 0;
};

// The state of a run to 32767 late in its course, about 3500 primes listed.
inline engine::SieveState LateState() {
    engine::SieveState state = FreshState();
    SilentReports reports;
    for (int step = 0; step < 3500; ++step)
        engine::SieveStep(state, 32767, reports);
    return state;
}

}  // namespace bench
