// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start);

// The least, the middle and the greatest of a figure's runs.
struct Spread {
    double min = 0, median = 0, max = 0;
    int missed = 0;  // runs that painted nothing within the guard, left out
};

Spread SpreadOf(std::vector<double> values, int missed = 0);
Spread Scaled(Spread spread, double factor);

// Counts the paint events of every widget in one window.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* window);
    ~PaintWatch() override;

    // Processes events until what was changed has been painted and sent to
    // the server, and the server has taken it; false when nothing was
    // painted within the guard of 2 s.
    bool WaitPainted(int before);
    // Lets everything pending be painted, untimed.
    void Settle() { WaitPainted(paints - 1); }

    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
};

// The times of one figure's runs; a run that painted nothing is counted,
// not timed.
struct Samples {
    std::vector<double> times;
    int missed = 0;

    Spread Summary() const { return SpreadOf(times, missed); }
};

// Runs `change` and waits for its paint `rounds` times, each after `prepare`
// and everything it caused has been painted.
void PaintedInto(Samples& samples, PaintWatch& watch, int rounds,
                 const std::function<void()>& prepare, const std::function<void()>& change);

// The window active and `widget` holding the keyboard focus, as after the
// user's click; false where the display grants neither.
bool GiveFocus(QWidget* window, QWidget* widget);

}  // namespace bench
