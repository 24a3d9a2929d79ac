// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "engine/sieve_state.h"
#include "engine/sieve_step.h"

namespace sieve_testing {

using engine::Number;

enum class Report { Composite, Examined, Prime };

struct ReportEntry {
    Report kind;
    Number n;
    bool operator==(const ReportEntry&) const = default;
};

// Keeps every report of a step, in the order they came.
class RecordingReports final : public engine::SieveReports {
  public:
    void CompositeMarked(Number n) override { entries.push_back({Report::Composite, n}); }
    void NumberExamined(Number n) override { entries.push_back({Report::Examined, n}); }
    void PrimeRecorded(Number q) override { entries.push_back({Report::Prime, q}); }
    std::vector<ReportEntry> entries;
};

// A plain sieve to judge the engine by: IsPrime[n] for 0 ... 32768.
std::vector<bool> ReferencePrimes();

// The list text that recording `primes` in order would give.
std::string ListText(const std::vector<Number>& primes);

// The invariants the state keeps from ResetSieve on; an empty string when all hold.
std::string InvariantViolation(const engine::SieveState& state);

// The first number from `first` to `last` whose flag in `table` is not
// `expected(n)`, as "n = 17: 1, expected 0"; an empty string when none is.
// One line for a whole table, where a check per number would print thousands.
template <class Table, class Expected>
std::string FirstMismatch(const Table& table, Number first, Number last, Expected expected) {
    for (Number n = first; n <= last; ++n) {
        const int flag = table[n], wanted = expected(n);
        if (flag != wanted)
            return "n = " + std::to_string(n) + ": " + std::to_string(flag) + ", expected " +
                   std::to_string(wanted);
    }
    return "";
}

}  // namespace sieve_testing
