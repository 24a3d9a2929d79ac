// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tones.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kLowestPitch = 330;  // for the prime 3
constexpr double kOctaves = 2;        // up to 32749, the largest prime shown
constexpr double kHumPitch = 120;     // below every chime
constexpr int kChimeMilliseconds = 45;
constexpr double kChimeLoudness = 0.2;
constexpr double kHumLoudness = 0.06;

}  // namespace

double PrimePitch(Number prime) {
    // The prime's place between 3 and 32749 on a logarithmic scale, 0 to 1. For 313 it is about
    // 0.5, one octave up, near 660 Hz. The clamp below keeps 2, whose share is negative, at the
    // lowest pitch.
    const double share =
        (std::log(double(prime)) - std::log(3.0)) / (std::log(32749.0) - std::log(3.0));
    return kLowestPitch * std::pow(2.0, kOctaves * std::clamp(share, 0.0, 1.0));
}

int SweepMilliseconds(int marked) {
    // Needs marked to be at least 1, since the logarithm of 0 is not finite; StepTones checks this
    // first. 5 marked give 8 + 7 = 15 ms.
    return std::min(50, 8 + int(std::lround(3 * std::log2(double(marked)))));
}

// Hum before chime, at most 50 + 45 = 95 ms; empty when the step marked nothing and found no
// prime.
std::vector<vcl::Tone> StepTones(int marked, std::optional<Number> prime) {
    std::vector<vcl::Tone> tones;
    if (marked > 0)
        tones.push_back(
            {kHumPitch, SweepMilliseconds(marked), kHumLoudness, vcl::Tone::Shape::Hum});
    if (prime)
        tones.push_back(
            {PrimePitch(*prime), kChimeMilliseconds, kChimeLoudness, vcl::Tone::Shape::Chime});
    return tones;
}

}  // namespace ui
