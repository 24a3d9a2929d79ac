// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include "engine/sieve_state.h"
#include "vcl/sound/tone.h"

namespace ui {

using engine::Number;

// What a step of a run sounds like, for a pupil who cannot see it, nor hear
// every prime spoken at a tenth of a second a step: a soft hum as long as the
// sweep marked many numbers (none where it marked none), then a chime for the
// prime it recorded, its pitch rising with the prime. Both short and quiet,
// under the speech; together within a tenth of a second.
std::vector<vcl::Tone> StepTones(int marked, std::optional<Number> prime);

// The chime's pitch: from 330 Hz for 3 to 1320 Hz for 32749, two octaves,
// evenly by the prime's logarithm.
double PrimePitch(Number prime);
// The hum's length: 8 ms and 3 ms more for each doubling of the numbers
// marked, at most 50 ms (16,382 marked by the first sweep to 32767 give 50).
int SweepMilliseconds(int marked);

}  // namespace ui
