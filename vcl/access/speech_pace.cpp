// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/speech_pace.h"

#include <algorithm>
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

void SpeechPace::Offer(std::string text, Kind kind) {
    switch (kind) {
        case Kind::Answer:
            answer_ = std::move(text);
            progress_.reset();
            break;
        case Kind::Event:
            events_.push_back(std::move(text));
            progress_.reset();
            break;
        case Kind::Progress:
            progress_ = std::move(text);
            break;
    }
}

SpeechPace::Clock::time_point SpeechPace::Due(Clock::time_point now) const {
    return answer_ || released_ ? now : std::max(now, busyUntil_);
}

std::optional<std::string> SpeechPace::Take(Clock::time_point now) {
    if (answer_) {
        std::string said = std::move(*answer_);
        answer_.reset();
        std::erase(events_, said);
        released_ = events_.size();
        busyUntil_ = now + SpeakingTime(said);
        return said;
    }
    if (!released_ && now < busyUntil_) return std::nullopt;
    std::optional<std::string> said;
    if (!events_.empty()) {
        said = std::move(events_.front());
        events_.pop_front();
    } else {
        said.swap(progress_);
    }
    if (!said) return said;
    // A released event is spoken after the answer it follows.
    busyUntil_ = (released_ ? std::max(now, busyUntil_) : now) + SpeakingTime(*said);
    if (released_) --released_;
    return said;
}

}  // namespace vcl::access
