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
// In a session with an accessibility bus (tests/scripts/accessibility_session.sh)
// a client listens to the windows as a screen reader does, and each figure
// gives the events a change sent and the time the client took to hear them.
//
//   paint_bench [ROUNDS]
//   paint_bench --screen-size     the screen the windows need, as WIDTHxHEIGHT
#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/listener.h"
#include "bench/paint_timing.h"
#include "bench/peer/peer_window.h"
#include "bench/program_window.h"
#include "bench/sieve_fixtures.h"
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

// A figure of every subject, and references that are no window at all;
// where a client listens, the events of each change and how long the client
// took to hear them all.
struct Row {
    std::string name;
    Spread value;
    Spread events = {}, heard = {};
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
        if (row.events.max > 0)
            std::printf(
                "  %-46s %9.0f events a change [%.0f - %.0f], all heard after %.1f ms"
                " [%.1f - %.1f]\n",
                "", row.events.median, row.events.min, row.events.max, row.heard.median,
                row.heard.min, row.heard.max);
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

// The client that listens as a screen reader does, where the bench runs in
// a session with an accessibility bus; none elsewhere.
std::unique_ptr<Listener> listener;

// Runs `change` on each subject in turn, `rounds` times, each after `prepare`
// and all it caused has been painted and heard.
std::vector<Row> Interleaved(std::vector<Subject>& subjects, int rounds,
                             const std::function<void(Subject&)>& prepare,
                             const std::function<void(Subject&)>& change) {
    std::vector<Samples> samples(subjects.size());
    std::vector<std::vector<double>> events(subjects.size()), heard(subjects.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = subjects[i];
            prepare(subject);
            subject.watch->Settle();
            if (listener) listener->CatchUp(Clock::now());
            const int before = subject.watch->paints;
            const auto start = Clock::now();
            change(subject);
            if (subject.watch->WaitPainted(before))
                samples[i].times.push_back(MillisecondsSince(start));
            else
                ++samples[i].missed;
            if (!listener) continue;
            const Listener::Heard caught = listener->CatchUp(start);
            if (caught.events < 0) {
                std::fprintf(stderr, "%s: the listening client fell silent\n",
                             subject.name.c_str());
                ++problems;
                continue;
            }
            events[i].push_back(caught.events);
            heard[i].push_back(caught.ms);
        }
    }
    std::vector<Row> rows;
    rows.reserve(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i)
        rows.push_back(
            {subjects[i].name, samples[i].Summary(), SpreadOf(events[i]), SpreadOf(heard[i])});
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

// Where the bench runs with an accessibility bus, a client listens to every
// event as a screen reader does, and every node of the windows has been
// read once, as a reader reads a window it comes to.
void ListenAsAScreenReaderWould(const std::vector<Subject>& subjects) {
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 1000)) return;
    std::function<void(QAccessibleInterface*)> read = [&read](QAccessibleInterface* node) {
        static_cast<void>(node->text(QAccessible::Name));
        static_cast<void>(node->text(QAccessible::Description));
        for (int i = 0; i < node->childCount(); ++i)
            read(node->child(i));
    };
    for (const Subject& subject : subjects)
        read(QAccessible::queryAccessibleInterface(subject.window));
    // Qt's side warns of every caret move of a QPlainTextEdit, whose node
    // offers no text (Qt 6.4.2): the peers' lists would fill the output.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
    listener = std::make_unique<Listener>();
    // A change every window makes alike: the one the client must hear.
    if (!listener->Start([&subjects] {
            for (const Subject& subject : subjects)
                subject.stepViewSlider();
            QCoreApplication::processEvents();
        })) {
        std::fprintf(stderr, "paint_bench: the listening client heard nothing\n");
        ++problems;
        listener.reset();
        return;
    }
    std::printf(
        "(a client listens to every object event as a screen reader does; every node"
        " read once)\n");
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
        // A smaller window would show, and cost, less than the program's.
        const QSize size = subject.window->size(), program = subjects.front().window->size();
        if (size.width() < program.width() || size.height() < program.height()) {
            std::fprintf(stderr, "%s: a window of %d x %d, smaller than the program's\n",
                         subject.name.c_str(), size.width(), size.height());
            ++problems;
        }
    }
    ListenAsAScreenReaderWould(subjects);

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

    listener.reset();
    subjects.clear();
    delete ui::Form1;
    ui::Form1 = nullptr;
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
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;

    vcl::Application->Initialize();
    if (!ScreenIsLargeEnough()) return 2;
    RunWindowFigures(rounds);
    vcl::Application->Shutdown();
    if (problems) std::fprintf(stderr, "paint_bench: %d figures or runs not as named\n", problems);
    return problems ? 1 : 0;
}
