// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace ui {

// The step interval in seconds with a decimal comma, from the up-down's
// position in milliseconds: "0,1" ... "0,9", then whole seconds and the
// milliseconds after the comma, "1,0", "1,100" ... "5,0".
std::string IntervalText(int U);

// The same interval as it is said: plain decimals and the right number,
// "0,1 Sekunden", "1 Sekunde", "1,1 Sekunden", "4,9 Sekunden".
std::string SpokenSeconds(int U);

}  // namespace ui
