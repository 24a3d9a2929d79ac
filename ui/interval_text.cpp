// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/interval_text.h"

namespace ui {

std::string IntervalText(int U) {
    if (U >= 1000) return std::to_string(U / 1000) + "," + std::to_string(U % 1000);
    return "0," + std::to_string((U + 50) / 100);
}

std::string SpokenSeconds(int U) {
    // Rounds to the nearest tenth in whole numbers: 4949 gives 49, spoken as 4,9, and 4950 gives
    // 50, spoken as 5.
    const int tenths = (U + 50) / 100;
    std::string spoken = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        spoken += ',';
        spoken += std::to_string(tenths % 10);
    }
    // Singular for exactly ten tenths; 1100 gives 11 and stays plural.
    spoken += tenths == 10 ? " Sekunde" : " Sekunden";
    return spoken;
}

}  // namespace ui
