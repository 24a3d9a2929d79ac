// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user waits for on a real display: each figure runs from the event to
// the moment its pixels are painted and handed to the X server, side by side
// with a reference measured in the same run. Needs an X server: scripts/bench
// starts its own Xvfb and runs this with the xcb platform.
//
//   paint_bench [ROUNDS]
//   paint_bench --startup-program | --startup-bare | --startup-text
//                                   (one start, used by the bench itself)
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/fresh_state.h"
#include "engine/sieve_step.h"
#include "ui/Unit1.h"
#include "vcl/application.h"
#include "vcl/changes.h"
#include "vcl/colors.h"
#include "vcl/font.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The least, the middle and the greatest of a figure's runs.
struct Spread {
    double min = 0, median = 0, max = 0;
    int missed = 0;  // runs that painted nothing within the guard, left out
};

Spread SpreadOf(std::vector<double> values, int missed = 0) {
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

long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return 0;
}

// Counts the paint events of every widget in one window.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints = 0;

    // Processes events until what was changed has been painted and sent to
    // the server, and the server has taken it; false when nothing was
    // painted within the guard.
    bool WaitPainted(int before) {
        QElapsedTimer guard;
        guard.start();
        while (paints == before && guard.elapsed() < 2000)
            QCoreApplication::processEvents();
        for (int seen = -1; seen != paints;) {
            seen = paints;
            QCoreApplication::processEvents();
        }
        QGuiApplication::sync();
        return paints != before;
    }
    // Lets everything pending be painted, untimed.
    void Settle() { WaitPainted(paints - 1); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == window_) ++paints;
        }
        return false;
    }

  private:
    QWidget* window_;
};

// The floor for the window slider: one plain widget that paints 400 cells
// with the grid's colours, bevels and captions, as plain Qt draws them.
class FloorGrid : public QWidget {
  public:
    FloorGrid() {
        vcl::TFont cellFont;
        cellFont.Name = "Courier New";
        cellFont.Bold = true;
        font_ = vcl::ToQFont(cellFont);
        resize(21 + 37 * 20, 20 + 29 * 20);
        Show(400);
    }
    void Show(int viewEnd) {
        viewEnd_ = viewEnd;
        update();
    }
    int ViewEnd() const { return viewEnd_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), vcl::ToQColor(vcl::clBtnFace));
        painter.setFont(font_);
        const QColor light = vcl::ToQColor(vcl::clBtnHighlight);
        const QColor dark = vcl::ToQColor(vcl::clBtnShadow);
        const QColor text = vcl::ToQColor(vcl::clNavy);
        for (int k = 1; k <= 400; ++k) {
            const int n = viewEnd_ - 400 + k;
            const QRect cell(21 + 37 * ((k - 1) % 20), 20 + 29 * ((k - 1) / 20), 33, 27);
            painter.fillRect(cell, vcl::ToQColor(n == 2 ? vcl::clLime : vcl::clBtnFace));
            painter.fillRect(cell.left(), cell.top(), cell.width(), 1, light);
            painter.fillRect(cell.left(), cell.top(), 1, cell.height(), light);
            painter.fillRect(cell.left(), cell.bottom(), cell.width(), 1, dark);
            painter.fillRect(cell.right(), cell.top(), 1, cell.height(), dark);
            painter.setPen(text);
            painter.drawText(cell, Qt::AlignCenter, QString::number(n));
        }
    }

  private:
    QFont font_;
    int viewEnd_ = 400;
};

class SilentReports final : public engine::SieveReports {
  public:
    void CompositeMarked(engine::Number) override {}
    void NumberExamined(engine::Number) override {}
    void PrimeRecorded(engine::Number) override {}
};

using bench::FreshState;

void Tick() {
    vcl::Application->HandleEvent([] { ui::Form1->Timer1Timer(ui::Form1->Timer1); });
}

// Puts the window back as it stood before a tick: state, memo, cells, timer off.
void Restore(const engine::SieveState& state, PaintWatch& watch) {
    ui::SieveState = state;
    ui::Form1->Timer1->SetEnabled(false);
    ui::Form1->Memo1->SetText(state.PrimeListText);
    ui::Form1->Label4->SetCaption(std::to_string(state.CurrentPrime));
    ui::Form1->StatusBar1->Panel(3).SetText(std::to_string(state.CurrentPrime));
    ui::PaintGridForStart();
    vcl::FlushChanges();
    watch.Settle();
}

struct Figure {
    std::string what;
    Spread value;
    std::string reference;
    Spread referenceValue;
    std::string unit = "ms";
};

// A figure and its reference, each as its median and [least - greatest],
// and the ratio of the medians.
void Print(const Figure& figure) {
    const auto spread = [](const Spread& s) {
        char text[64];
        std::snprintf(text, sizeof text, "%8.3f [%.3f - %.3f]", s.median, s.min, s.max);
        return std::string(text);
    };
    std::printf("%-56s %s %s   %-30s %s %s   ratio %5.2f\n", figure.what.c_str(),
                spread(figure.value).c_str(), figure.unit.c_str(), figure.reference.c_str(),
                spread(figure.referenceValue).c_str(), figure.unit.c_str(),
                figure.value.median / figure.referenceValue.median);
    for (const Spread* s : {&figure.value, &figure.referenceValue})
        if (s->missed)
            std::printf("  (%d runs of %s painted nothing within 2 s and are left out)\n",
                        s->missed, s == &figure.value ? "the figure" : "the reference");
    std::fflush(stdout);
}

Spread EngineStepMs(int rounds) {
    const engine::SieveState fresh = FreshState();
    SilentReports reports;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        engine::SieveState state = fresh;
        const auto start = Clock::now();
        engine::SieveStep(state, 32767, reports);
        times.push_back(Since(start));
    }
    return SpreadOf(times);
}

// Runs `change` and waits for its paint, `rounds` times, each after `prepare`.
// A round that paints nothing is counted, not timed.
struct Samples {
    std::vector<double> times;
    int missed = 0;

    Spread Summary() const { return SpreadOf(times, missed); }
};

void PaintedInto(Samples& samples, PaintWatch& watch, int rounds,
                 const std::function<void()>& prepare, const std::function<void()>& change) {
    for (int round = 0; round < rounds; ++round) {
        prepare();
        watch.Settle();
        const int before = watch.paints;
        const auto start = Clock::now();
        change();
        if (watch.WaitPainted(before))
            samples.times.push_back(Since(start));
        else
            ++samples.missed;
    }
}

Spread Painted(PaintWatch& watch, int rounds, const std::function<void()>& prepare,
               const std::function<void()>& change) {
    Samples samples;
    PaintedInto(samples, watch, rounds, prepare, change);
    return samples.Summary();
}

// The window active and `widget` holding the keyboard focus, as after the
// user's click; false where the display grants neither.
bool GiveFocus(QWidget* window, QWidget* widget) {
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::focusWindow() != window->windowHandle() && waited.elapsed() < 2000)
        QCoreApplication::processEvents();
    widget->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return widget->hasFocus();
}

// Where a screen reader listens, it has read every node of the window once:
// from then on each change the window shows is announced to it.
void ReadAsAScreenReaderWould(ui::TForm1& form) {
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 1000)
        QTest::qWait(10);
    if (!QAccessible::isActive()) return;
    std::function<void(QAccessibleInterface*)> read = [&read](QAccessibleInterface* node) {
        static_cast<void>(node->text(QAccessible::Name));
        static_cast<void>(node->text(QAccessible::Description));
        for (int i = 0; i < node->childCount(); ++i)
            read(node->child(i));
    };
    read(QAccessible::queryAccessibleInterface(form.Window()));
    std::printf("(a screen reader listens: every node read once, every change announced)\n");
}

void RunWindowFigures(int rounds) {
    vcl::Application->CreateForm(ui::Form1);
    ui::TForm1& form = *ui::Form1;
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Window())) std::fprintf(stderr, "window not shown\n");
    PaintWatch watch(form.Window());
    form.Timer1->SetInterval(10'000'000);  // ticks come from the bench alone
    form.ScrollBar2->SetPosition(32767);
    watch.Settle();
    ReadAsAScreenReaderWould(form);

    const engine::SieveState fresh = FreshState();
    const Spread engineMs = EngineStepMs(rounds);
    const Spread tickMs = Painted(
        watch, rounds, [&] { Restore(fresh, watch); }, Tick);
    Print({"heaviest tick (bound 32767, p = 2), painted", tickMs, "engine step alone", engineMs});

    FloorGrid floor;
    floor.move(1600, 0);
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor)) std::fprintf(stderr, "floor not shown\n");
    PaintWatch floorWatch(&floor);
    // Interleaved, a round of each in turn.
    Samples slider, plain;
    for (int round = 0; round < rounds; ++round) {
        PaintedInto(
            slider, watch, 1, [] {},
            [&] { form.ScrollBar1->SetPosition(form.ScrollBar1->Position() == 400 ? 401 : 400); });
        PaintedInto(
            plain, floorWatch, 1, [] {}, [&] { floor.Show(floor.ViewEnd() == 400 ? 401 : 400); });
    }
    Print({"one change of the window slider (400 cells), painted", slider.Summary(),
           "plain-Qt grid of 400 cells", plain.Summary()});

    engine::SieveState late = FreshState();
    SilentReports reports;
    for (int step = 0; step < 3500; ++step)
        engine::SieveStep(late, 32767, reports);
    const Spread lateMs = Painted(
        watch, rounds, [&] { Restore(late, watch); }, Tick);
    Print({"late tick (" + std::to_string(late.PrimeListText.size()) +
               " characters listed), memo without focus",
           lateMs, "engine step alone", engineMs});
    QWidget* memo = form.Memo1->Widget();
    if (!GiveFocus(form.Window(), memo)) {
        std::printf("late tick, memo with the keyboard focus: the display gave no focus\n");
    } else {
        watch.Settle();
        bool kept = true;
        const Spread lateFocusMs = Painted(
            watch, rounds, [&] { Restore(late, watch); },
            [&] {
                Tick();
                kept = kept && memo->hasFocus();
            });
        Print({std::string("late tick, memo with the keyboard focus") +
                   (kept ? " (proven)" : " (lost it)"),
               lateFocusMs, "engine step alone", engineMs});
    }
    delete ui::Form1;
    ui::Form1 = nullptr;
}

// One start of a child in `mode`: the milliseconds until it reported its
// window painted, and the resident size it reported then.
std::pair<double, long> StartOnce(const QString& mode) {
    QProcess child;
    const auto start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForReadyRead(10000)) return {0, 0};
    const double ms = Since(start);
    const long rss = child.readLine().trimmed().split(' ').back().toLong();
    child.waitForFinished(10000);
    return {ms, rss};
}

void RunStartupFigures(int rounds) {
    std::vector<double> program, bare, text;
    std::vector<double> programRss, bareRss, textRss;
    for (int round = 0; round < rounds; ++round) {
        const auto [ms, rss] = StartOnce(QStringLiteral("--startup-program"));
        const auto [bareMs, bareKb] = StartOnce(QStringLiteral("--startup-bare"));
        const auto [textMs, textKb] = StartOnce(QStringLiteral("--startup-text"));
        program.push_back(ms);
        programRss.push_back(double(rss));
        bare.push_back(bareMs);
        bareRss.push_back(double(bareKb));
        text.push_back(textMs);
        textRss.push_back(double(textKb));
    }
    const auto mib = [](const std::vector<double>& kb) { return Scaled(SpreadOf(kb), 1 / 1024.0); };
    Print({"start-up until the window is painted", SpreadOf(program), "bare Qt window 1226 x 898",
           SpreadOf(bare)});
    Print({"resident size once painted", mib(programRss), "bare Qt window", mib(bareRss), "MiB"});
    // What showing any text at all costs: the same bare window with three
    // lines in the program's three faces.
    Print({"start-up until the window is painted", SpreadOf(program), "bare window with 3 texts",
           SpreadOf(text)});
    Print({"resident size once painted", mib(programRss), "bare window with 3 texts", mib(textRss),
           "MiB"});
}

// Reports, once the window has been painted and the server has it, the
// resident size, then ends the program.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(std::function<QWidget*()> window, std::function<void()> quit)
        : window_(std::move(window)), quit_(std::move(quit)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!done_ && event->type() == QEvent::Paint && widget && widget->window() == window_()) {
            done_ = true;
            // Queued: the rest of this paint and its flush to the server come first.
            QTimer::singleShot(0, [this] {
                QGuiApplication::sync();
                std::printf("painted %ld\n", ResidentKilobytes());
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

int StartProgram() {
    vcl::Application->Initialize();
    FirstPaint report([] { return ui::Form1 ? ui::Form1->Window() : nullptr; },
                      [] { ui::Form1->Close(); });
    vcl::Application->CreateForm(ui::Form1);
    return vcl::Application->Run();
}

int StartBare(int argc, char** argv, bool withText) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1226, 898);
    if (withText) {
        const auto text = [&window](const char* words, QFont font, int top) {
            auto* label = new QLabel(QString::fromUtf8(words), &window);
            label->setFont(font);
            label->move(8, top);
        };
        text("... Element der zu untersuchenden Menge",
             QFont(QStringLiteral("Liberation Serif"), 11, QFont::Bold, true), 8);
        text("32767", QFont(QStringLiteral("Liberation Mono"), 8, QFont::Bold), 40);
        text("aktuelle Anzeige:", QFont(QStringLiteral("Liberation Sans"), 8), 72);
    }
    FirstPaint report([&window] { return &window; }, [] { QCoreApplication::quit(); });
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--startup-program") return StartProgram();
    if (mode == "--startup-bare") return StartBare(argc, argv, false);
    if (mode == "--startup-text") return StartBare(argc, argv, true);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;

    vcl::Application->Initialize();
    RunWindowFigures(rounds);
    RunStartupFigures(std::max(5, rounds / 2));
    vcl::Application->Shutdown();
    return 0;
}
