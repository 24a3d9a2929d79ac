// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vcl {

namespace {

// How loud a tone is at `t` of its `length` (both in samples), 0 ... 1: a
// chime rises in 3 ms and falls away, a hum rises and falls over its whole
// length. Neither starts or ends with a jump, which would click.
double Envelope(Tone::Shape shape, int t, int length, int sampleRate) {
    const double at = double(t) / length;
    if (shape == Tone::Shape::Hum) return std::sin(std::numbers::pi * at);
    const double rise = std::min(1.0, double(t) / (0.003 * sampleRate));
    const double end = std::min(1.0, double(length - t) / (0.003 * sampleRate));
    return rise * end * std::exp(-3.0 * at);
}

}  // namespace

std::vector<std::int16_t> ToneSamples(std::span<const Tone> tones, int sampleRate) {
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        const int length = std::max(0, tone.Milliseconds) * sampleRate / 1000;
        const double loudness = std::clamp(tone.Loudness, 0.0, 1.0) * 32767;
        const double step = 2 * std::numbers::pi * tone.Hertz / sampleRate;
        for (int t = 0; t < length; ++t)
            samples.push_back(std::int16_t(std::lround(
                loudness * Envelope(tone.Form, t, length, sampleRate) * std::sin(step * t))));
    }
    return samples;
}

}  // namespace vcl
