// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <span>

#include "vcl/core/component.h"
#include "vcl/sound/tone.h"
#include "vcl/sound/tone_output.h"

class QLibrary;

namespace vcl {

// A component that plays the program's tones on the desktop's sound output,
// each after the one before, while it is enabled. The output is opened at
// the first tone, not before: Qt Multimedia and the libraries it brings cost
// a start-up that plays nothing about 8 ms, so they live in a module of
// their own (desktop_tone_output.cpp), loaded then. Where the desktop has no
// sound server or device, or the module is not installed, nothing plays and
// nothing is said.
class TTonePlayer : public TComponent {
  public:
    explicit TTonePlayer(TComponent* AOwner);
    ~TTonePlayer() override;

    bool Enabled() const { return enabled_; }
    // Disabled, it plays nothing and what waits is not heard.
    void SetEnabled(bool enabled);
    void Play(std::span<const Tone> tones);
    // What still waits to be heard is not heard.
    void Stop();
    // Plays through `output` instead of the desktop (a test's recorder).
    void UseOutput(std::unique_ptr<ToneOutput> output);

  private:
    ToneOutput* Output();

    bool enabled_ = true;
    std::unique_ptr<QLibrary> module_;
    std::unique_ptr<ToneOutput> output_;
    bool opened_ = false;
};

}  // namespace vcl
