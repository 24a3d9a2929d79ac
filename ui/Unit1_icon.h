// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

namespace ui {

// 32 x 32, 32 bits per pixel with alpha 0 or 255, then its 1-bit mask.
extern const std::array<unsigned char, 4286> Unit1Icon;

}  // namespace ui
