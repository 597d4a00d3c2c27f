// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window takes to render what a button asks for, on Qt's offscreen platform: the
// handler alone (composer and panes), and the handler followed by a repaint of the whole window.

#include "ui/Unit1.hpp"
#include "vcl/application.hpp"

#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void RandomCutSonnet(benchmark::State& state) {
    for (auto _ : state) {
        Form1->ButtonRandomSonnetClick(Form1->ButtonRandomSonnet);
    }
}
BENCHMARK(RandomCutSonnet);

void NextPage(benchmark::State& state) {
    for (auto _ : state) {
        Form1->ButtonNextClick(Form1->ButtonNext);
    }
}
BENCHMARK(NextPage);

// The same cut sonnet, and then every pixel of the window painted again, as the screen will
// show it.
void RandomCutSonnetPainted(benchmark::State& state) {
    for (auto _ : state) {
        Form1->ButtonRandomSonnetClick(Form1->ButtonRandomSonnet);
        Form1->repaint();
    }
}
BENCHMARK(RandomCutSonnetPainted);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    vcl::TApplication application(argc, argv);
    vcl::Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        std::fputs("render_bench: the window was never shown\n", stderr);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
