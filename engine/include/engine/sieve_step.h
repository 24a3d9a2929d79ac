// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/sieve_state.h"

namespace engine {

// What a step tells its caller, one call per report, in the order they happen:
// ascending numbers, a number's CompositeMarked before its NumberExamined, and
// the one PrimeRecorded last. Each report comes after the state change it names.
struct SieveReports {
    virtual void CompositeMarked(Number n) = 0;
    virtual void NumberExamined(Number n) = 0;
    virtual void PrimeRecorded(Number q) = 0;

  protected:
    ~SieveReports() = default;
};

// One step of the sieve below RangeBound (10 ... 32767): marks the multiples
// of CurrentPrime and records the next prime. Answers whether a prime was
// recorded, that is whether the run goes on.
bool SieveStep(SieveState& state, Number RangeBound, SieveReports& reports);

}  // namespace engine
