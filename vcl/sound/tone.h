// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

// A short sound of the program's own: a pitch held for a time at a loudness
// (a share of full scale), shaped as a chime (a quick rise, then a fall) or
// a hum (a soft rise and fall, for what should stay in the background).
struct Tone {
    enum class Shape { Chime, Hum };

    double Hertz = 440;
    int Milliseconds = 50;
    double Loudness = 0.2;
    Shape Form = Shape::Chime;
};

// The samples of `tones` one after another, signed 16 bits, one channel, at
// `sampleRate`; no tone louder than its loudness, none clipped.
std::vector<std::int16_t> ToneSamples(std::span<const Tone> tones, int sampleRate);

}  // namespace vcl
