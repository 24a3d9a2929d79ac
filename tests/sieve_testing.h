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

}  // namespace sieve_testing
