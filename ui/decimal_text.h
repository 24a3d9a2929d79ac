// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <charconv>
#include <string_view>

#include "engine/sieve_state.h"

namespace ui {

// A number as the window shows it, plain decimal digits, held without
// allocating: the tick writes one for every number it examines.
class DecimalText {
  public:
    explicit DecimalText(engine::Number n)
        : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr -
                                         digits_)) {}
    operator std::string_view() const { return {digits_, size_}; }

  private:
    char digits_[11];
    std::size_t size_;
};

}  // namespace ui
