// SPDX-License-Identifier: GPL-3.0-or-later
// Times what the window draws, on the offscreen platform's 3840 × 2160
// screen at a scale given as --scale=F (1 by default): one single step of a
// vehicle, drawn and shown at once; a full repaint of the board with its
// pictures made anew, as after loading a case; and the window resized near
// the whole screen, laid out at its new zoom and drawn in full.
#include "app/application.h"
#include "app/ustellhof.h"
#include "view/paintbox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <string>

using namespace stellhof;

namespace {

// The window after start-up, on case 1 ("Anfänger-1"); main owns it.
TFparken* TheWindow = nullptr;

TFparken& Window() { return *TheWindow; }

void BM_DrawStep(benchmark::State& state)
{
    TFparken& w = Window();
    // Truck C (row 6, columns 3 to 5) held at its centre: each drag by one
    // cell, left and back, is one step drawn and shown at once.
    const Rect b = w.Game().Board().Vehicle(3).Bounds;
    const int x = (b.Left + b.Right) / 2;
    const int y = (b.Top + b.Bottom) / 2;
    const int pitch = w.Game().Board().Geometry.Pitch;
    w.PB1MouseDown(Qt::LeftButton, x, y);
    bool left = true;
    for (auto _ : state) {
        w.PB1MouseMove(left ? x - pitch : x, y);
        left = !left;
    }
    w.PB1MouseUp(Qt::LeftButton, x, y);
    state.counters["ratio"] = w.PB1->devicePixelRatio();
}
BENCHMARK(BM_DrawStep)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state)
{
    TFparken& w = Window();
    for (auto _ : state) {
        w.ShownumbersClick(); // drops the pictures and asks for a repaint
        w.PB1->repaint();
    }
    state.counters["ratio"] = w.PB1->devicePixelRatio();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// As a player drags the window's corner on a 4K screen: each iteration one
// new size, the zoom it gives (about 3), the controls placed and every
// pixel of the window painted again, the board's pictures made anew.
void BM_ResizeAt4K(benchmark::State& state)
{
    TFparken& w = Window();
    const QSize designed = w.size();
    const QSize screen = w.screen()->availableSize();
    const QSize sizes[] = {screen - QSize(0, 60), screen - QSize(140, 120)};
    int n = 0;
    for (auto _ : state) {
        w.resize(sizes[n++ % 2]);
        QCoreApplication::processEvents(); // the new size reaches the window and its layout
        w.repaint();
    }
    state.counters["zoom"] = w.Zoom();
    state.counters["ratio"] = w.PB1->devicePixelRatio();
    w.resize(designed);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ResizeAt4K)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The scale must be known before the application object exists.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + 8);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" STELLHOF_BENCH_SCREEN);
    QApplication app(argc, argv);
    PrepareApplication();
    TFparken window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    TheWindow = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
