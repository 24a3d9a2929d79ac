// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace vcl::access {

// When what the program says of its own accord may go to the screen reader.
// A screen reader queues every announcement and cancels none, so a run that
// says something each tenth of a second would fall minutes behind the
// window. Each announcement is given the time it takes to speak; until that
// time is up, a newer one waits, and a newer still takes its place: the
// pupil hears the latest state, never a backlog. Only news of progress
// gives way to news of an event (a run started, paused, ended), not the
// other way round.
class SpeechPace {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Kind { Event, Progress };

    // How long `text` takes to be spoken, at a slow reading pace.
    static Clock::duration SpeakingTime(const std::string& text);

    // Offers `text`: it replaces the one that waits, unless it is progress
    // and that one an event.
    void Offer(std::string text, Kind kind = Kind::Event) {
        if (waiting_ && kind == Kind::Progress && waitingKind_ == Kind::Event) return;
        waiting_ = std::move(text);
        waitingKind_ = kind;
    }
    bool Waiting() const { return waiting_.has_value(); }
    // When the one waiting may go out: now, or once the last is spoken.
    Clock::time_point Due(Clock::time_point now) const { return std::max(now, busyUntil_); }
    // Whether all that was offered has been spoken by `now`.
    bool Quiet(Clock::time_point now) const { return !waiting_ && now >= busyUntil_; }
    // What goes out at `now`, if anything: the one waiting, once it is due.
    std::optional<std::string> Take(Clock::time_point now);

  private:
    std::optional<std::string> waiting_;
    Kind waitingKind_ = Kind::Event;
    Clock::time_point busyUntil_{};
};

}  // namespace vcl::access
