// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "bench/paint_timing.h"

namespace bench {

namespace {

// Finds the line such as "VmRSS:    51234 kB", drops the six characters of the label, trims the
// padding and takes the first word, 51234. Gives 0 when the status file cannot be opened or has no
// such line.
long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return 0;
}

// Filters the whole application's events until the window first paints. The application is its
// parent and deletes it, so it must be made after the application object.
class FirstPaint : public QObject {
  public:
    FirstPaint(std::function<QWidget*()> window, std::function<void()> quit)
        : QObject(QCoreApplication::instance()),
          window_(std::move(window)),
          quit_(std::move(quit)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A child widget's paint counts too, since its window() is the same. `window_` is asked
        // anew at each paint until then, so the window may be created after the filter.
        if (!done_ && event->type() == QEvent::Paint && widget && widget->window() == window_()) {
            // Set before the report is queued, so that further paints in the meantime do not queue
            // a second one.
            done_ = true;
            // Queued: the rest of this paint and its flush to the server come first.
            QTimer::singleShot(0, this, [this] {
                QGuiApplication::sync();
                std::printf("painted %ld\n", ResidentKilobytes());
                // Standard output is a pipe here and so buffered; unflushed, the line would reach
                // the parent only at exit and lengthen the measured start.
                std::fflush(stdout);
                quit_();
            });
        }
        return false;
    }

  private:
    std::function<QWidget*()> window_;
    std::function<void()> quit_;
    bool done_ = false;
};

}  // namespace

void ReportFirstPaint(std::function<QWidget*()> window, std::function<void()> quit) {
    new FirstPaint(std::move(window), std::move(quit));
}

Start StartOnce(const QString& mode) {
    QProcess child;
    // Taken before the launch, so that creating the process and loading the program count as part
    // of the start.
    const auto start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    // Also false when the child could not be started; both cases give {0, 0}.
    if (!child.waitForReadyRead(10000)) return {};
    const double ms = MillisecondsSince(start);
    // The last word of "painted 51234" is the figure.
    const long kilobytes = child.readLine().trimmed().split(' ').back().toLong();
    child.waitForFinished(10000);
    return {ms, kilobytes};
}

}  // namespace bench
