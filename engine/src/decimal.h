// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <charconv>
#include <string>

#include "engine/sieve_state.h"

namespace engine {

// Appends the decimal n and one blank without a temporary string.
inline void AppendDecimalAndBlank(std::string& text, Number n) {
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    (void)ec;
    text.append(digits, end);
    text.push_back(' ');
}

}  // namespace engine
