// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

namespace vcl {

// Where tones are heard: the desktop's sound output (the module that plays
// through Qt Multimedia, desktop_tone_output.cpp), or a test's recorder.
class ToneOutput {
  public:
    // The samples' rate: signed 16 bits, one channel.
    static constexpr int kSampleRate = 44100;

    virtual ~ToneOutput() = default;
    // Heard after what was written before, at once where nothing waits.
    virtual void Write(std::span<const std::int16_t> samples) = 0;
    // What waits to be heard is not heard.
    virtual void Drop() = 0;
};

// The name of the module's one function, which opens the desktop's output:
// `ToneOutput* OpenToneOutput()`, null where there is none.
inline constexpr char kOpenToneOutput[] = "primzahlsuche_open_tone_output";
using OpenToneOutputFunction = ToneOutput* (*)();

}  // namespace vcl
