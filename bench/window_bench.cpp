// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bench/program_window.h"
#include "bench/sieve_fixtures.h"
#include "engine/sieve_step.h"
#include "ui/Unit1.h"
#include "vcl/core/application.h"
#include "vcl/core/changes.h"
#include "vcl/sound/tone_output.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::FreshState;
using bench::SilentReports;
using bench::Tick;

// The heaviest step of all, on the engine alone: the best of many runs.
double EngineStepSeconds() {
    // The step alters its state, so each round works on a copy, made before the clock starts. The
    // minimum of the 200 rounds leaves out those that other work on the machine slowed down.
    const engine::SieveState fresh = FreshState();
    SilentReports reports;
    double best = 1e9;
    for (int round = 0; round < 200; ++round) {
        engine::SieveState state = fresh;
        const auto start = Clock::now();
        engine::SieveStep(state, 32767, reports);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Puts the window back as it stood before a tick, shown as the window before
// a tick always was.
void Restore(const engine::SieveState& state) {
    bench::ShowState(state);
    // Paints at once instead of leaving an update pending, which could otherwise fall into the
    // tick measured next.
    ui::Form1->Window()->repaint();
}

void BM_OneWindowSliderChange(benchmark::State& bench) {
    vcl::TScrollBar& slider = *ui::Form1->ScrollBar1;
    // Alternates between 400 and 401, so that every iteration is a real change of position.
    for (auto _ : bench)
        slider.SetPosition(slider.Position() == 400 ? 401 : 400);
}

void BM_HeaviestStepEngineAlone(benchmark::State& bench) {
    const engine::SieveState fresh = FreshState();
    SilentReports reports;
    engine::SieveState state;
    for (auto _ : bench) {
        bench.PauseTiming();
        // A step moves CurrentPrime on from 2 to 3, so without this copy the second iteration
        // would measure a lighter step.
        state = fresh;
        bench.ResumeTiming();
        benchmark::DoNotOptimize(engine::SieveStep(state, 32767, reports));
    }
}

void BM_HeaviestStepThroughTheWindowsTick(benchmark::State& bench) {
    const engine::SieveState fresh = FreshState();
    // Summed by a clock around the tick alone, because the label needs the figure inside this
    // function and without the cost of pausing and resuming.
    double ticks = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        Restore(fresh);
        bench.ResumeTiming();
        const auto start = Clock::now();
        Tick();
        ticks += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // The mean tick over the engine's best step: 900 µs against 300 µs gives 3.000000, cut to
    // "3.00" in the label. The engine is measured after the loop, outside the benchmark's own
    // timing.
    const double ratio = ticks / double(bench.iterations()) / EngineStepSeconds();
    bench.SetLabel(std::to_string(ratio).substr(0, 4) + " times the engine alone");
}

void BM_LateTickOfAFullRun(benchmark::State& bench) {
    // Built once, as it takes 3500 steps. Restoring it before each tick keeps every iteration at
    // the same prime and list length.
    const engine::SieveState late = bench::LateState();
    for (auto _ : bench) {
        bench.PauseTiming();
        Restore(late);
        bench.ResumeTiming();
        Tick();
    }
    bench.counters["list_characters"] = double(late.PrimeListText.size());
}

// What the tones cost a tick: the late tick, and the heaviest, with the
// tones on and off, played into an output that keeps nothing (the cost of
// making the samples and handing them over; the desktop's sound server
// plays them in a process of its own).
class DiscardedTones final : public vcl::ToneOutput {
  public:
    void Write(std::span<const std::int16_t> samples) override {
        benchmark::DoNotOptimize(samples.data());
    }
    void Drop() override {}
};

void BM_TickWithTones(benchmark::State& bench, bool heaviest, bool tones) {
    const engine::SieveState before = heaviest ? FreshState() : bench::LateState();
    ui::RunTones->UseOutput(std::make_unique<DiscardedTones>());
    ui::RunTones->SetEnabled(tones);
    for (auto _ : bench) {
        bench.PauseTiming();
        Restore(before);
        bench.ResumeTiming();
        Tick();
    }
    ui::RunTones->SetEnabled(false);
}

// A megabyte of numbers as a user might paste into the list.
QString Megabyte() {
    QString text;
    // Counts 0, 1, 2 and so on, starting again at 0 after 32767. Ends with a whole number and its
    // blank, so the text may pass 1048576 characters by a few.
    for (int n = 0; text.size() < (1 << 20); ++n)
        text += QString::number(n % 32768) + QLatin1Char(' ');
    return text;
}

// Each key typed into the list after five pastes of a megabyte, from the key
// to the list shown with it: the fastest, the median and the slowest of 60.
void BM_KeyTypedWithFiveMegabytesInTheList(benchmark::State& bench) {
    QWidget* list = ui::Form1->Memo1->Widget();
    QApplication::clipboard()->setText(Megabyte());
    list->setFocus();
    for (int paste = 0; paste < 5; ++paste)
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    // Lets events left over from the pastes finish, so that the first key is not charged for them.
    vcl::Application->ProcessMessages();
    std::vector<double> keys;
    for (auto _ : bench) {
        for (int key = 0; key < 20; ++key) {
            const auto start = Clock::now();
            // Even keys type a 7 and odd ones delete it, so the list is as long after each 20 keys
            // as before.
            QTest::keyClick(list, key % 2 ? Qt::Key_Backspace : Qt::Key_7);
            vcl::Application->ProcessMessages();
            // Paints within the timed span; a merely posted update might be drawn after the clock
            // is read.
            list->repaint();
            keys.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    // Sorted for the three figures below. With 60 keys the median is the one at index 30, the
    // upper of the middle two.
    std::sort(keys.begin(), keys.end());
    bench.counters["key_fastest_ms"] = keys.front();
    bench.counters["key_median_ms"] = keys[keys.size() / 2];
    bench.counters["key_slowest_ms"] = keys.back();
    bench.counters["list_characters"] = double(ui::Form1->Memo1->Text().size());
    // The form is shared by all the benchmarks, and the slider's, which runs next, does not reset
    // the list itself.
    ui::Form1->Memo1->SetText("");
    vcl::Application->ProcessMessages();
}

}  // namespace

BENCHMARK(BM_KeyTypedWithFiveMegabytesInTheList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneWindowSliderChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestStepEngineAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestStepThroughTheWindowsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LateTickOfAFullRun)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickWithTones, LateTickTonesOff, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickWithTones, LateTickTonesOn, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickWithTones, HeaviestTickTonesOff, true, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickWithTones, HeaviestTickTonesOn, true, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Must precede Initialize, since Qt picks its platform when the application object is built. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    ui::Form1->Show();
    vcl::Application->ProcessMessages();
    // The same bound the engine-alone measurements pass to SieveStep and the fixtures mark their
    // set for.
    ui::Form1->ScrollBar2->SetPosition(32767);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vcl::Application->Shutdown();
    return 0;
}
