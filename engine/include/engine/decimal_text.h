// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// A number as plain decimal digits, held without allocating: the list text
// is made of them, and the window writes one for every number a tick
// examines. Standard library only, like the rest of the engine.
class DecimalText {
  public:
    explicit DecimalText(std::int32_t n)
        : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr -
                                         digits_)) {}
    operator std::string_view() const { return {digits_, size_}; }

  private:
    char digits_[11];  // "-2147483648"
    std::size_t size_;
};

}  // namespace engine
