// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/sieve_step.h"

#include <algorithm>

namespace engine {

namespace {

// For a number that entered the range after primes below p were recorded:
// whether any recorded prime up to p divides it. Its smallest prime factor
// suffices, so the search stops at the square root.
bool HasRecordedFactor(const SieveState& state, Number n, Number p) {
    for (Number r = 2; r <= p && r <= n / r; ++r) {
        if (state.PrimeFlags[r] == 1 && n % r == 0) return true;
    }
    return false;
}

void MarkComposite(SieveState& state, Number n, SieveReports& reports) {
    state.CompositeFlags[n] = 1;
    state.PrimeFlags[n] = 0;
    state.OutsideSetFlags[n] = 0;
    reports.CompositeMarked(n);
}

}  // namespace

bool SieveStep(SieveState& state, Number RangeBound, SieveReports& reports) {
    const Number p = state.CurrentPrime;
    const Number last = RangeBound - 1;
    const Number sievedThrough = state.SievedThrough;

    for (Number n = p + 1; n <= last; ++n) {
        if (state.PrimeFlags[n] == 1) continue;
        const bool divisible = n <= sievedThrough ? n % p == 0 : HasRecordedFactor(state, n, p);
        if (divisible) MarkComposite(state, n, reports);
        reports.NumberExamined(n);
        state.OutsideSetFlags[n] = 0;
    }

    for (Number q = p + 1; q <= last; ++q) {
        if (state.CompositeFlags[q] != 0) continue;
        state.CurrentPrime = q;
        state.PrimeFlags[q] = 1;
        AppendPrime(state, q);
        // Numbers above the bound have not met q's predecessor p yet.
        state.SievedThrough = last;
        reports.PrimeRecorded(q);
        return true;
    }
    state.SievedThrough = std::max(sievedThrough, last);
    return false;
}

}  // namespace engine
