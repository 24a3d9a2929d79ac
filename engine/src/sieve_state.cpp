// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/sieve_state.h"

#include <algorithm>

#include "engine/decimal_text.h"

namespace engine {

namespace {

// The list holds each prime's digits and one blank.
void AppendDecimalAndBlank(std::string& text, Number n) {
    text.append(DecimalText(n));
    text.push_back(' ');
}

// The window never passes a bound outside the tables; anything else is cut to them.
Number ClampToSetTable(Number bound) {
    return std::min(bound, FlagTable<0>::kLast);
}

}  // namespace

void ResetSieve(SieveState& state) {
    state.PrimeFlags.Fill(0);
    state.CompositeFlags.Fill(0);
    state.OutsideSetFlags.Fill(1);
    state.OutsideSetFlags[1] = 0;
    state.CurrentPrime = 2;
    state.PrimeFlags[2] = 1;
    state.SievedThrough = 2;
}

void MarkExaminedSet(SieveState& state, Number RangeBound) {
    const Number last = ClampToSetTable(RangeBound);
    for (Number n = 0; n <= last; ++n)
        state.OutsideSetFlags[n] = 0;
}

void ClearExaminedSet(SieveState& state) {
    state.OutsideSetFlags.Fill(1);
}

void RebuildPrimeList(SieveState& state, Number RangeBound) {
    // PrimeFlags ends at 32768, but 32767 and 32768 are never prime, so the
    // examined-set table's last number is the highest one worth reading.
    const Number last = ClampToSetTable(RangeBound);
    state.PrimeListText.assign("2 ");
    for (Number n = 3; n <= last; ++n) {
        if (state.PrimeFlags[n] == 1) AppendDecimalAndBlank(state.PrimeListText, n);
    }
}

void AppendPrime(SieveState& state, Number q) {
    AppendDecimalAndBlank(state.PrimeListText, q);
}

}  // namespace engine
