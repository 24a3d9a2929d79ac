// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/speech_pace.h"

#include <utility>

namespace vcl::access {

namespace {

using std::chrono::milliseconds;

// A synthesizer at its default rate speaks about 15 characters a second; the
// pace allows for a slower voice and for the pause a reader makes after each
// message, so that a pupil who slowed their speech still hears no backlog.
constexpr milliseconds kPerCharacter{85};
constexpr milliseconds kPause{300};

}  // namespace

SpeechPace::Clock::duration SpeechPace::SpeakingTime(const std::string& text) {
    // Umlauts take two bytes and are one sound: count characters, not bytes.
    long characters = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) ++characters;
    return kPause + characters * kPerCharacter;
}

std::optional<std::string> SpeechPace::Take(Clock::time_point now) {
    if (!waiting_ || now < busyUntil_) return std::nullopt;
    std::string said = std::move(*waiting_);
    waiting_.reset();
    busyUntil_ = now + SpeakingTime(said);
    return said;
}

}  // namespace vcl::access
