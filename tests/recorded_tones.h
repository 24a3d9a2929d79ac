// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "vcl/sound/tone_output.h"

namespace gui_testing {

// A sound output that keeps what it was given, for a test to hear: every
// write in turn, and how often what waited was dropped.
class RecordedTones final : public vcl::ToneOutput {
  public:
    struct Heard {
        std::vector<std::vector<std::int16_t>> writes;
        int drops = 0;
    };

    explicit RecordedTones(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}
    void Write(std::span<const std::int16_t> samples) override {
        heard_->writes.emplace_back(samples.begin(), samples.end());
    }
    void Drop() override { ++heard_->drops; }

  private:
    std::shared_ptr<Heard> heard_;
};

// The loudest sample of `samples`, a share of full scale.
inline double Peak(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak / 32767.0;
}

// The pitch of `samples`, from how often they cross zero upwards.
inline double Pitch(std::span<const std::int16_t> samples, int sampleRate) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return samples.empty() ? 0 : crossings * double(sampleRate) / double(samples.size());
}

}  // namespace gui_testing
