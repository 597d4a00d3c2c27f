// SPDX-License-Identifier: GPL-3.0-or-later
// Time per call of the composer operations that a click or a timer tick runs.

#include "book/composer.hpp"

#include <benchmark/benchmark.h>

namespace {

// A fixed seed keeps the draws, and so the work done, the same from run to run.
constexpr std::uint32_t BenchSeed = 20110220;

void BM_ShowRandomCutSonnet(benchmark::State& state) {
    book::SeedRandomPageSource(BenchSeed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(book::ShowRandomCutSonnet());
    }
}
BENCHMARK(BM_ShowRandomCutSonnet);

void BM_NextPage(benchmark::State& state) {
    book::ShowUncutSonnet();
    for (auto _ : state) {
        // Turn back to page 1 whenever page 10 is reached, so that most calls really turn a page
        // instead of refilling page 10 again and again.
        if (book::CurrentPage == book::PageCount - 1) {
            book::CurrentPage = 0;
        }
        benchmark::DoNotOptimize(book::NextPage());
    }
}
BENCHMARK(BM_NextPage);

void BM_DrawPage(benchmark::State& state) {
    book::SeedRandomPageSource(BenchSeed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(book::DrawPage());
    }
}
BENCHMARK(BM_DrawPage);

} // namespace

BENCHMARK_MAIN();
