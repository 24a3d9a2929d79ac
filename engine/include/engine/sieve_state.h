// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A number as the program counts: the user sees 1 ... 32767.
using Number = std::int32_t;

// One byte per number, addressed by the number itself. The first entry
// stands for `First`, so a table of 32768 entries covers First ... First + 32767.
template <Number First>
class FlagTable {
  public:
    static constexpr Number kFirst = First;
    static constexpr Number kLast = First + 32767;

    std::uint8_t& operator[](Number n) { return entries_[static_cast<std::size_t>(n - First)]; }
    std::uint8_t operator[](Number n) const {
        return entries_[static_cast<std::size_t>(n - First)];
    }
    void Fill(std::uint8_t value) { entries_.fill(value); }

  private:
    std::array<std::uint8_t, 32768> entries_{};
};

// Everything the program knows about the numbers it sieves.
struct SieveState {
    FlagTable<1> PrimeFlags;       // 1: recognised prime
    FlagTable<1> CompositeFlags;   // 1: recognised non-prime
    FlagTable<0> OutsideSetFlags;  // 1: outside the examined set, 0: a member
    Number CurrentPrime = 2;       // the prime whose multiples the next step marks
    std::string PrimeListText;     // recorded primes in decimal, each followed by one blank

    // Every number up to here has been tested against every prime below
    // CurrentPrime. Numbers above it may have entered the range after some
    // primes were recorded, and the next step sieves them by all primes so far.
    Number SievedThrough = 2;
};

void ResetSieve(SieveState& state);
void MarkExaminedSet(SieveState& state, Number RangeBound);
void ClearExaminedSet(SieveState& state);
void RebuildPrimeList(SieveState& state, Number RangeBound);
void AppendPrime(SieveState& state, Number q);

}  // namespace engine
