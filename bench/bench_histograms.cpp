// The cost of the two histogram modes at the window's first size, 900 x 700: one paint of the
// 127 bars into an image as the pane's paint does, and one render of the 3D surface (copy of
// the matrix, new surface, display list of 16,129 quads, lit drawing) into its framebuffer.
// Both repaint every 300 ms and the surface at every step of a drag; a render should stay
// under 30 ms on Mesa's software renderer. The 3D figure needs an X display (xvfb-run will do).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "display/histogram/Histogram3D.h"
#include "display/histogram/HistogramPlot.h"
#include "display/histogram/SurfaceMesh.h"
#include "display/pane/PanelTitle.h"
#include "display/pane/ViewLayout.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 700;
constexpr int kSide = CSurfaceMesh::kSide;

// Pulses of one energy with a few percent of jitter: a bell around bin 60.
double Bell(int nBin, double fWidth)
{
    const double d = (nBin - 60) / fWidth;
    return std::exp(-0.5 * d * d);
}

// A minute of such pulses: every full row holds 501 of them, the newest row a few.
std::vector<float> MinuteOfPulses()
{
    std::vector<float> matrix(static_cast<size_t>(kSide * kSide), 0.0f);
    for (int nRow = 8; nRow < kSide; ++nRow) {
        const double fRowShare = nRow == kSide - 1 ? 0.2 : 1.0;
        for (int nColumn = 0; nColumn < kSide; ++nColumn) {
            // Each sample adds 0.1 to its cell; a little ripple stands in for the noise.
            const double fCount = 501 * fRowShare * Bell(nColumn, 4.0) / (4.0 * 2.5066);
            matrix[static_cast<size_t>(nRow * kSide + nColumn)] =
                static_cast<float>(0.1 * fCount * (1.0 + 0.2 * std::sin(nRow * 7.0 + nColumn)));
        }
    }
    return matrix;
}

void BM_HistogramPaint(benchmark::State& state)
{
    CViewLayout layout;
    layout.Resize(kWidth, kHeight);
    CHistogramPlot plot;
    plot.SetRect(layout.HistogramRect());
    std::array<int32_t, CHistogramPlot::kBins> counts{};
    for (int nBin = 0; nBin < CHistogramPlot::kBins; ++nBin) {
        counts[static_cast<size_t>(nBin)] = static_cast<int32_t>(6000 * Bell(nBin, 4.0));
    }
    plot.SetData(counts, 2.36e-5f, 2048);
    plot.SetUnit("J");
    plot.SetCursor(plot.BarRect(62).center());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        CPanelTitle::Draw(painter, CPanelTitle::ChannelTitle(2, "ZX-E10S"), false);
        plot.Draw(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_HistogramPaint)->Unit(benchmark::kMicrosecond);

std::unique_ptr<CHistogram3D> g_pSurface;

void BM_Histogram3DRender(benchmark::State& state)
{
    if (!g_pSurface || !g_pSurface->isValid()) {
        state.SkipWithError("no OpenGL context: run under an X display (xvfb-run)");
        return;
    }
    const std::vector<float> matrix = MinuteOfPulses();
    for (auto _ : state) {
        g_pSurface->SetData(matrix);
        // The picture read back, as a paint of the pane takes it: the drawing itself counts.
        benchmark::DoNotOptimize(g_pSurface->grabFramebuffer());
    }
}
BENCHMARK(BM_Histogram3DRender)->Unit(benchmark::kMillisecond);

// The surface in a window of its own, shown until its context is set up.
void ShowSurface()
{
    if (const char* pszFailure = CHistogram3D::ProbeContext()) {
        std::fprintf(stderr, "%s\n", pszFailure);
        return;
    }
    g_pSurface = std::make_unique<CHistogram3D>(nullptr);
    g_pSurface->resize(kWidth, kHeight);
    g_pSurface->show();
    for (int n = 0; n < 200 && !g_pSurface->isValid(); ++n) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (g_pSurface->isValid()) {
        std::printf("OpenGL renderer: %s\n", g_pSurface->RendererName().c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The bars need no screen; without one only they are measured.
    const bool bDisplay = std::getenv("DISPLAY") != nullptr;
    if (!bDisplay && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication app(argc, argv);
    if (bDisplay) {
        ShowSurface();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pSurface.reset();
    return 0;
}
