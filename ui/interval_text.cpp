// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/interval_text.h"

namespace ui {

std::string IntervalText(int U) {
    if (U >= 1000) return std::to_string(U / 1000) + "," + std::to_string(U % 1000);
    return "0," + std::to_string((U + 50) / 100);
}

}  // namespace ui
