// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <charconv>

#include "bench/sieve_fixtures.h"
#include "engine/sieve_state.h"
#include "engine/sieve_step.h"

namespace {

using bench::SilentReports;
using engine::Number;

// Does what a window's label would have to do at the least: format every examined number.
class FormattingReports final : public engine::SieveReports {
  public:
    void CompositeMarked(Number n) override { benchmark::DoNotOptimize(n); }
    void NumberExamined(Number n) override {
        // to_chars allocates nothing and writes no terminating null. The end pointer and the
        // buffer are both kept observable, or the compiler could drop the formatting.
        auto result = std::to_chars(digits_, digits_ + sizeof digits_, n);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(digits_);
    }
    void PrimeRecorded(Number q) override { benchmark::DoNotOptimize(q); }

  private:
    // Long enough for any 32-bit integer: the longest, -2147483648, takes eleven characters.
    char digits_[12] = {};
};

template <class Reports>
void HeaviestStep(benchmark::State& bench) {
    const engine::SieveState fresh = bench::FreshState();
    engine::SieveState state;
    Reports reports;
    for (auto _ : bench) {
        bench.PauseTiming();
        // A step changes the state, so the fresh one is copied back untimed before each; otherwise
        // only the first iteration would measure the heaviest step.
        state = fresh;
        bench.ResumeTiming();
        benchmark::DoNotOptimize(engine::SieveStep(state, 32767, reports));
    }
}

void BM_HeaviestStep_SilentListener(benchmark::State& bench) {
    HeaviestStep<SilentReports>(bench);
}
void BM_HeaviestStep_FormattingListener(benchmark::State& bench) {
    HeaviestStep<FormattingReports>(bench);
}

void BM_WholeRunTo32767(benchmark::State& bench) {
    engine::SieveState state;
    SilentReports reports;
    Number steps = 0;
    for (auto _ : bench) {
        engine::ResetSieve(state);
        state.PrimeListText.clear();
        engine::MarkExaminedSet(state, 32767);
        // The loop does not count the call that returns false, so counting starts at 1: three true
        // results and a false one make 4 steps.
        steps = 1;
        while (engine::SieveStep(state, 32767, reports))
            ++steps;
    }
    bench.counters["steps"] = steps;
    // Steps per iteration over time, inverted, gives seconds per step: 50 steps in an iteration of
    // 10 ms show as 200 µs.
    bench.counters["per_step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_HeaviestStep_SilentListener)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestStep_FormattingListener)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRunTo32767)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
