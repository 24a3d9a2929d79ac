// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace vcl {

// The values of a window description's properties, read from their text; a
// text that is not one is an EVclError that quotes it.
int ParseInt(std::string_view text);    // "-11", "32767"
bool ParseBool(std::string_view text);  // "true", "false"

}  // namespace vcl
