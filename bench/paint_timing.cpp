// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/paint_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace bench {

// Times a change from the call that makes it until its paint events have run. PaintWatch filters
// the application's events and counts the paints of one window, while WaitPainted runs the event
// loop until that count has moved and come to rest. PaintedInto ties them together: it prepares,
// settles, notes the count, starts the clock and only then makes the change.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// For an even number of runs the median is the upper of the two middle ones: 4, 1, 3, 2 gives 3.
Spread SpreadOf(std::vector<double> values, int missed) {
    if (values.empty()) return {0, 0, 0, missed};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back(), missed};
}

Spread Scaled(Spread spread, double factor) {
    spread.min *= factor;
    spread.median *= factor;
    spread.max *= factor;
    return spread;
}

// A filter on the application sees the events of every widget, so the application object must
// outlive the watch.
PaintWatch::PaintWatch(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintWatch::WaitPainted(int before) {
    QElapsedTimer guard;
    guard.start();
    while (paints == before && guard.elapsed() < 2000)
        QCoreApplication::processEvents();
    // Goes round until a pass adds no paint. Settle passes a count that never matches, so it skips
    // the wait above and does just this.
    for (int seen = -1; seen != paints;) {
        seen = paints;
        QCoreApplication::processEvents();
    }
    QGuiApplication::sync();
    return paints != before;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_) ++paints;
    }
    // The event goes on to its widget; true would swallow the paint.
    return false;
}

void PaintedInto(Samples& samples, PaintWatch& watch, int rounds,
                 const std::function<void()>& prepare, const std::function<void()>& change) {
    for (int round = 0; round < rounds; ++round) {
        prepare();
        watch.Settle();
        const int before = watch.paints;
        const auto start = Clock::now();
        change();
        if (watch.WaitPainted(before))
            samples.times.push_back(MillisecondsSince(start));
        else
            ++samples.missed;
    }
}

bool GiveFocus(QWidget* window, QWidget* widget) {
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::focusWindow() != window->windowHandle() && waited.elapsed() < 2000)
        QCoreApplication::processEvents();
    // Only after the window is active: in an inactive one hasFocus stays false.
    widget->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return widget->hasFocus();
}

}  // namespace bench
