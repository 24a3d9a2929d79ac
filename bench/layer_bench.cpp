// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <chrono>
#include <string>
#include <vector>

#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/panel.h"
#include "vcl/core/application.h"
#include "vcl/core/changes.h"
#include "vcl/core/form.h"

namespace {

// A shown window with one label, 400 panels and a memo, built once.
struct Window {
    Window() {
        form = new vcl::TForm(vcl::Application);
        form->SetBounds(0, 0, 1242, 936);
        label = new vcl::TLabel(form);
        label->SetParent(form);
        label->SetBounds(400, 700, 11, 22);
        for (int k = 0; k < 400; ++k) {
            auto* panel = new vcl::TPanel(form);
            panel->SetParent(form);
            // Twenty panels to a row, 37 pixels apart across and 29 down: k = 25 is column 5 of
            // row 1, at left 206, top 49.
            panel->SetBounds(21 + 37 * (k % 20), 20 + 29 * (k / 20), 33, 27);
            panel->SetCaption(std::to_string(k + 1));
            panels.push_back(panel);
        }
        memo = new vcl::TMemo(form);
        memo->SetParent(form);
        memo->SetBounds(784, 40, 401, 425);
        form->Show();
        vcl::Application->ProcessMessages();
        // As in the program, the focus is elsewhere: the memo holds its text wrapped.
        memo->Widget()->clearFocus();
        vcl::Application->ProcessMessages();
    }
    vcl::TForm* form;
    vcl::TLabel* label;
    std::vector<vcl::TPanel*> panels;
    vcl::TMemo* memo;
};

// Built at the first call and shared by the benchmarks that use it. A namespace-scope object would
// be constructed before main has initialized the application.
Window& TheWindow() {
    static Window window;
    return window;
}

// What the caption loop costs at the least: the decimal text of each number.
double FormattingSeconds() {
    // Higher than any real round, so the first one replaces it. The best of 50 rounds is kept
    // because disturbances only ever add time.
    double best = 1e9;
    for (int round = 0; round < 50; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 3; n <= 32766; ++n) {
            std::string text = std::to_string(n);
            benchmark::DoNotOptimize(text);
        }
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_LabelCaption32764NumbersThenFlush(benchmark::State& state) {
    vcl::TLabel& label = *TheWindow().label;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 3; n <= 32766; ++n)
            label.SetCaption(std::to_string(n));
        // Inside the timing, so that work the captions leave to the flush is counted too.
        vcl::FlushChanges();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // Puts the label back untimed, so that each iteration starts from the same caption with
        // the flush already done.
        label.SetCaption("2");
        vcl::FlushChanges();
        state.ResumeTiming();
    }
    // Mean time of an iteration over the best formatting time: 10 iterations in 0.02 s are 2 ms
    // each, and against 0.5 ms of formatting the ratio is 4.
    const double ratio = seconds / double(state.iterations()) / FormattingSeconds();
    // to_string writes six decimals, of which the first four characters are kept: 3.274561 becomes
    // 3.27.
    state.SetLabel(std::to_string(ratio).substr(0, 4) + " times the formatting alone");
}

void BM_FormattingThe32764NumbersAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (int n = 3; n <= 32766; ++n) {
            std::string text = std::to_string(n);
            benchmark::DoNotOptimize(text);
        }
    }
}

void BM_400PanelsCaptionAndColourThenFlush(benchmark::State& state) {
    auto& panels = TheWindow().panels;
    int offset = 0;
    for (auto _ : state) {
        // Alternates 1 and 0, so each iteration after the first changes every caption: the first
        // panel shows 2, then 1, then 2 again.
        offset = offset == 0 ? 1 : 0;
        for (std::size_t k = 0; k < panels.size(); ++k) {
            panels[k]->SetCaption(std::to_string(k + 1 + offset));
            panels[k]->SetColor(offset ? vcl::clSilver : vcl::clMenu);
        }
        vcl::FlushChanges();
    }
}

void BM_Memo20000CharactersPlusOneNumberThenFlush(benchmark::State& state) {
    vcl::TMemo& memo = *TheWindow().memo;
    std::string base;
    // Odd numbers with a space after each, until the text has at least 20000 characters: it ends
    // with 8223 at 20003 characters.
    for (int n = 3; base.size() < 20000; n += 2)
        base += std::to_string(n) + " ";
    memo.SetText(base);
    vcl::FlushChanges();
    // repaint paints at once instead of waiting for the event loop, so the first iteration also
    // starts from text already painted.
    memo.Widget()->repaint();
    int number = 32749;
    for (auto _ : state) {
        memo.SetText(memo.Text() + std::to_string(number) + " ");
        vcl::FlushChanges();
        state.PauseTiming();
        // Takes the added number off again; otherwise the text would grow by six characters with
        // each iteration and the figure would depend on their count.
        memo.SetText(base);
        vcl::FlushChanges();
        memo.Widget()->repaint();  // shown, as the text before a tick always was
        state.ResumeTiming();
    }
    state.counters["characters"] = double(base.size());
}

}  // namespace

BENCHMARK(BM_FormattingThe32764NumbersAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelCaption32764NumbersThenFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_400PanelsCaptionAndColourThenFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memo20000CharactersPlusOneNumberThenFlush)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Qt reads this variable when its application object is created, so it is set before anything
    // else. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vcl::Application->Shutdown();
    return 0;
}
