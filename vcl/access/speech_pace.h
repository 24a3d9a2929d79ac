// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace vcl::access {

// When what the program says may go to the screen reader. A screen reader
// queues what it is told and cancels it only on a key, so a run that said
// something each tenth of a second would fall minutes behind the window.
// Each announcement is given the time it takes to speak, and three kinds
// are told apart:
//   - an answer to the user's own key or click (paused, resumed, a step of
//     the interval) goes out at once: the key has just cut the reader's
//     speech short. It drops the progress that waits, and is never dropped;
//   - an event of the program's own (a run ended) waits until what was said
//     before is spoken, and is never dropped: events go out in turn. One
//     that still waits when an answer goes out follows the answer at once
//     (the reader speaks it next), so that keys pressed in a row never hold
//     it back until it is stale; one the answer said in the same words is
//     not said again;
//   - progress (the prime a step found) waits likewise, but only the latest
//     waits: a newer one takes its place, and an event drops it, so that the
//     pupil hears the latest state and never a backlog.
class SpeechPace {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Kind { Answer, Event, Progress };

    // How long `text` takes to be spoken, at a slow reading pace.
    static Clock::duration SpeakingTime(const std::string& text);

    // Offers `text`. Of two answers offered before the first went out (what
    // one handler says), the last is heard.
    void Offer(std::string text, Kind kind);
    bool Waiting() const { return answer_ || !events_.empty() || progress_; }
    // When the next one waiting may go out: an answer and the events it
    // released now, the others now or once the last is spoken.
    Clock::time_point Due(Clock::time_point now) const;
    // Whether all that was offered has been spoken by `now`.
    bool Quiet(Clock::time_point now) const { return !Waiting() && now >= busyUntil_; }
    // What goes out at `now`, if anything: an answer, else the oldest event,
    // else the latest progress, once it is due.
    std::optional<std::string> Take(Clock::time_point now);

  private:
    std::optional<std::string> answer_;
    std::deque<std::string> events_;
    std::size_t released_ = 0;  // events that follow the answer just gone out
    std::optional<std::string> progress_;
    Clock::time_point busyUntil_{};
};

}  // namespace vcl::access
