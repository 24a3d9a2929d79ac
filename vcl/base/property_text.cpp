// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/base/property_text.h"

#include <charconv>
#include <string>

#include "vcl/base/types.h"

namespace vcl {

int ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked as well: "12px"
    // would otherwise pass as 12. Empty text, a leading plus or blank and a value beyond int all
    // throw.
    if (ec != std::errc{} || end != text.data() + text.size())
        throw EVclError("'" + std::string(text) + "' ist kein gültiger ganzzahliger Wert");
    return value;
}

bool ParseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw EVclError("'" + std::string(text) + "' ist kein gültiger Wahrheitswert");
}

}  // namespace vcl
