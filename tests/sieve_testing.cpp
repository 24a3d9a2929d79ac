// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sieve_testing.h"

#include <sstream>

namespace sieve_testing {

// A sieve of Eratosthenes over 0 ... 32768, kept free of engine code apart from the Number type,
// so that a mistake in the engine cannot repeat itself here.
std::vector<bool> ReferencePrimes() {
    // One entry more than the largest number, so that index 32768 itself is valid.
    std::vector<bool> isPrime(32769, true);
    isPrime[0] = isPrime[1] = false;
    // The outer loop ends after 181, as 181 * 181 = 32761 and 182 * 182 = 33124; a composite up to
    // 32768 has a prime factor of at most 181.
    for (Number i = 2; i * i <= 32768; ++i) {
        if (!isPrime[i]) continue;
        // Smaller multiples fell to smaller primes: for 5 the strikes begin at 25, because 10, 15
        // and 20 went with 2 and 3.
        for (Number j = i * i; j <= 32768; j += i)
            isPrime[j] = false;
    }
    return isPrime;
}

std::string ListText(const std::vector<Number>& primes) {
    std::string text;
    for (Number p : primes)
        text += std::to_string(p) + " ";
    return text;
}

// Collects every violation instead of returning at the first, so one failed check shows the whole
// damage.
std::string InvariantViolation(const engine::SieveState& state) {
    std::ostringstream why;
    const Number current = state.CurrentPrime;
    if (current < 2 || current > 32766) why << "CurrentPrime " << current << " out of range; ";
    if (state.PrimeFlags[2] != 1) why << "2 not flagged prime; ";
    // The range is tested again because the check above only notes a bad value and goes on; this
    // one keeps the index inside 2 ... 32768.
    if (current >= 2 && current <= 32768 && state.PrimeFlags[current] != 1)
        why << "CurrentPrime not flagged prime; ";
    for (Number n = 1; n <= 32768; ++n) {
        const auto prime = state.PrimeFlags[n];
        const auto composite = state.CompositeFlags[n];
        if (prime > 1 || composite > 1) why << n << " has a flag other than 0/1; ";
        if (prime && composite) why << n << " flagged prime and non-prime; ";
        if (prime && n > current) why << n << " flagged prime above CurrentPrime; ";
        if (composite && (n < 4 || n > 32766)) why << n << " flagged non-prime out of range; ";
        if ((n == 1 || n >= 32767) && (prime || composite)) why << n << " flagged; ";
    }
    for (Number n = 0; n <= 32767; ++n) {
        if (state.OutsideSetFlags[n] > 1) why << n << " set flag other than 0/1; ";
    }
    std::istringstream list(state.PrimeListText);
    // Starting from 0 makes a listed 0 a violation, and a repeated number is one too.
    Number previous = 0;
    for (Number n; list >> n; previous = n) {
        if (n <= previous) why << "list not ascending at " << n << "; ";
    }
    const auto& text = state.PrimeListText;
    if (!text.empty() && text.back() != ' ') why << "list text does not end in a blank; ";
    if (text.find("  ") != std::string::npos ||
        text.find_first_not_of("0123456789 ") != std::string::npos)
        why << "list text malformed; ";
    return why.str();
}

}  // namespace sieve_testing
