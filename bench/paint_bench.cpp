// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user waits for on a real display: each figure runs from the event to
// the moment its pixels are painted and handed to the X server. The program's
// window is measured side by side with the same window written the ordinary
// way in Qt Widgets, with either kind of grid, a round of each in turn.
// Needs an X server of at least the size --screen-size prints: scripts/bench
// starts its own Xvfb of that size and runs this with the xcb platform.
//
//   paint_bench [ROUNDS]
//   paint_bench --screen-size     the screen the windows need, as WIDTHxHEIGHT
//   paint_bench --startup-program | --startup-peer-labels |
//               --startup-peer-painted | --startup-bare
//                                 one start, used by the bench itself
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/paint_timing.h"
#include "bench/peer/peer_window.h"
#include "bench/program_window.h"
#include "bench/sieve_fixtures.h"
#include "bench/startup.h"
#include "engine/sieve_step.h"
#include "ui/Unit1.h"
#include "vcl/core/application.h"

namespace {

using namespace bench;

// What kept a figure from measuring the state it names: a window not shown,
// a focus not given or lost, a run that painted nothing. Ends the bench with
// status 1, so that a check can run it.
int problems = 0;

// The three windows side by side, each a column of the screen.
constexpr int kColumnWidth = 1250;
constexpr int kScreenWidth = 3 * kColumnWidth;
constexpr int kScreenHeight = 1000;

// One window measured: the program's or a peer's, and how each figure drives it.
struct Subject {
    std::string name;
    QWidget* window = nullptr;
    QWidget* list = nullptr;
    std::function<void(const engine::SieveState&)> showState;
    std::function<void()> tick;
    std::function<void()> stepViewSlider;  // 400 <-> 401
    std::unique_ptr<PaintWatch> watch;
};

// A figure of every subject, and references that are no window at all.
struct Row {
    std::string name;
    Spread value;
};

void Print(const std::string& figure, const std::vector<Row>& subjects,
           const std::vector<Row>& references, const char* unit = "ms") {
    std::printf("%s\n", figure.c_str());
    const double program = subjects.front().value.median;
    const auto line = [&](const Row& row, bool ratio) {
        std::printf("  %-46s %9.3f [%.3f - %.3f] %s", row.name.c_str(), row.value.median,
                    row.value.min, row.value.max, unit);
        if (ratio) std::printf("   this / program %5.2f", row.value.median / program);
        std::printf("\n");
        problems += row.value.missed;
        if (row.value.missed)
            std::printf("    (%d runs painted nothing within 2 s and are left out)\n",
                        row.value.missed);
    };
    for (std::size_t i = 0; i < subjects.size(); ++i)
        line(subjects[i], i > 0);
    for (const Row& reference : references)
        line(reference, false);
    std::fflush(stdout);
}

// Runs `change` on each subject in turn, `rounds` times, each after `prepare`.
std::vector<Row> Interleaved(std::vector<Subject>& subjects, int rounds,
                             const std::function<void(Subject&)>& prepare,
                             const std::function<void(Subject&)>& change) {
    std::vector<Samples> samples(subjects.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = subjects[i];
            PaintedInto(
                samples[i], *subject.watch, 1, [&] { prepare(subject); }, [&] { change(subject); });
        }
    }
    std::vector<Row> rows;
    rows.reserve(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i)
        rows.push_back({subjects[i].name, samples[i].Summary()});
    return rows;
}

Spread EngineStepMs(int rounds) {
    const engine::SieveState fresh = FreshState();
    SilentReports reports;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        engine::SieveState state = fresh;
        const auto start = Clock::now();
        engine::SieveStep(state, 32767, reports);
        times.push_back(MillisecondsSince(start));
    }
    return SpreadOf(times);
}

// Where a screen reader listens, it has read every node of the windows once:
// from then on each change a window shows is announced to it.
void ReadAsAScreenReaderWould(const std::vector<Subject>& subjects) {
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
    for (const Subject& subject : subjects)
        read(QAccessible::queryAccessibleInterface(subject.window));
    std::printf("(a screen reader listens: every node read once, every change announced)\n");
}

Subject ProgramSubject() {
    vcl::Application->CreateForm(ui::Form1);
    ui::TForm1& form = *ui::Form1;
    form.Timer1->SetInterval(10'000'000);  // ticks come from the bench alone
    form.ScrollBar2->SetPosition(32767);
    form.Show();
    vcl::TScrollBar& viewSlider = *form.ScrollBar1;
    return {"program",
            form.Window(),
            form.Memo1->Widget(),
            ShowState,
            Tick,
            [&viewSlider] { viewSlider.SetPosition(viewSlider.Position() == 400 ? 401 : 400); },
            nullptr};
}

Subject PeerSubject(peer::PeerWindow& peer, std::string name) {
    QScrollBar* viewSlider = peer.ViewSlider();
    return {std::move(name),
            &peer,
            peer.List(),
            [&peer](const engine::SieveState& state) { peer.ShowState(state); },
            [&peer] { peer.Tick(); },
            [viewSlider] { viewSlider->setValue(viewSlider->value() == 400 ? 401 : 400); },
            nullptr};
}

void RunWindowFigures(int rounds) {
    peer::PeerWindow labels(peer::GridKind::Labels);
    peer::PeerWindow painted(peer::GridKind::Painted);
    std::vector<Subject> subjects;
    subjects.push_back(ProgramSubject());
    subjects.push_back(PeerSubject(labels, "plain Qt, 400 QLabels"));
    subjects.push_back(PeerSubject(painted, "plain Qt, one widget painting"));
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        Subject& subject = subjects[i];
        subject.window->move(int(i) * kColumnWidth, 0);
        subject.window->show();
        if (!QTest::qWaitForWindowExposed(subject.window)) {
            std::fprintf(stderr, "%s: window not shown\n", subject.name.c_str());
            ++problems;
        }
        subject.watch = std::make_unique<PaintWatch>(subject.window);
        subject.watch->Settle();
    }
    ReadAsAScreenReaderWould(subjects);

    const engine::SieveState fresh = FreshState();
    const Row engineAlone{"engine step alone", EngineStepMs(rounds)};
    Print("heaviest tick (bound 32767, p = 2), painted",
          Interleaved(
              subjects, rounds, [&](Subject& s) { s.showState(fresh); },
              [](Subject& s) { s.tick(); }),
          {engineAlone});

    const auto nothing = [](Subject&) {};
    const auto stepSlider = [](Subject& s) { s.stepViewSlider(); };
    Print("one change of the window slider (400 cells), painted",
          Interleaved(subjects, rounds, nothing, stepSlider), {});

    const engine::SieveState late = LateState();
    const std::string listed =
        " (" + std::to_string(late.PrimeListText.size()) + " characters listed)";
    Print(
        "late tick" + listed + ", list without focus",
        Interleaved(
            subjects, rounds, [&](Subject& s) { s.showState(late); }, [](Subject& s) { s.tick(); }),
        {});

    // Focus is given before each round and must still be there after the tick.
    std::vector<bool> proven(subjects.size(), true);
    std::vector<Row> focused = Interleaved(
        subjects, rounds,
        [&](Subject& s) {
            s.showState(late);
            if (!GiveFocus(s.window, s.list)) proven[&s - subjects.data()] = false;
        },
        [&](Subject& s) {
            s.tick();
            if (!s.list->hasFocus()) proven[&s - subjects.data()] = false;
        });
    for (std::size_t i = 0; i < focused.size(); ++i) {
        focused[i].name += proven[i] ? " (focus proven)" : " (NO FOCUS)";
        if (!proven[i]) ++problems;
    }
    Print("late tick" + listed + ", list with the keyboard focus", focused, {});

    subjects.clear();
    delete ui::Form1;
    ui::Form1 = nullptr;
}

void RunStartupFigures(int rounds) {
    const std::vector<std::pair<std::string, QString>> starts = {
        {"program", QStringLiteral("--startup-program")},
        {"plain Qt, 400 QLabels", QStringLiteral("--startup-peer-labels")},
        {"plain Qt, one widget painting", QStringLiteral("--startup-peer-painted")},
        {"bare Qt window 1226 x 898", QStringLiteral("--startup-bare")}};
    std::vector<std::vector<double>> ms(starts.size()), kb(starts.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const Start start = StartOnce(starts[i].second);
            if (start.kilobytes == 0) {
                std::fprintf(stderr, "%s: no window painted within 10 s\n",
                             starts[i].first.c_str());
                ++problems;
                continue;
            }
            ms[i].push_back(start.ms);
            kb[i].push_back(double(start.kilobytes));
        }
    }
    std::vector<Row> times, sizes;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        times.push_back({starts[i].first, SpreadOf(ms[i])});
        sizes.push_back({starts[i].first, Scaled(SpreadOf(kb[i]), 1 / 1024.0)});
    }
    Print("start-up until the window is painted", times,
          {{starts.back().first, SpreadOf(ms.back())}});
    Print("resident size once painted", sizes,
          {{starts.back().first, Scaled(SpreadOf(kb.back()), 1 / 1024.0)}}, "MiB");
}

int StartProgram() {
    vcl::Application->Initialize();
    ReportFirstPaint([] { return ui::Form1 ? ui::Form1->Window() : nullptr; },
                     [] { ui::Form1->Close(); });
    vcl::Application->CreateForm(ui::Form1);
    return vcl::Application->Run();
}

// A start of a plain Qt program: the peer window of `kind`, or with none an
// empty window of the program's size.
int StartPlain(int argc, char** argv, const peer::GridKind* kind) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (kind) {
        window = std::make_unique<peer::PeerWindow>(*kind);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(1226, 898);
    }
    ReportFirstPaint([&window] { return window.get(); }, [] { QCoreApplication::quit(); });
    window->show();
    return QApplication::exec();
}

bool ScreenIsLargeEnough() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    if (size.width() >= kScreenWidth && size.height() >= kScreenHeight) return true;
    std::fprintf(stderr, "paint_bench: the windows need a screen of %dx%d, this one is %dx%d\n",
                 kScreenWidth, kScreenHeight, size.width(), size.height());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--screen-size") {
        std::printf("%dx%d\n", kScreenWidth, kScreenHeight);
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (mode == "--startup-program") return StartProgram();
    const peer::GridKind labels = peer::GridKind::Labels, painted = peer::GridKind::Painted;
    if (mode == "--startup-peer-labels") return StartPlain(argc, argv, &labels);
    if (mode == "--startup-peer-painted") return StartPlain(argc, argv, &painted);
    if (mode == "--startup-bare") return StartPlain(argc, argv, nullptr);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;

    vcl::Application->Initialize();
    if (!ScreenIsLargeEnough()) return 2;
    RunWindowFigures(rounds);
    RunStartupFigures(std::max(5, rounds / 2));
    vcl::Application->Shutdown();
    if (problems) std::fprintf(stderr, "paint_bench: %d figures or runs not as named\n", problems);
    return problems ? 1 : 0;
}
