// The cost of one paint of each numeric panel at the window's first size, 900 x 700, into an
// image as the pane's paint does on the screen. The panels repaint every 300 ms; a paint
// should take a small part of that.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

#include "display/pane/PanelTitle.h"
#include "display/pane/ViewLayout.h"
#include "display/panels/ChannelReading.h"
#include "display/panels/RatioPanel.h"
#include "display/panels/RealTimePanel.h"
#include "display/panels/StatisticsPanel.h"
#include "display/panels/StatisticsSnapshot.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 700;
constexpr int kThirtyMilliRow = 21;

// One paint: a white pane, the title, then the panel.
template <typename DrawPanel>
void PaintPanels(benchmark::State& state, DrawPanel drawPanel)
{
    CViewLayout layout;
    layout.Resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        CPanelTitle::Draw(painter, CPanelTitle::ChannelTitle(1, "ZX-T300"), false);
        drawPanel(painter, layout);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RealTimePanel(benchmark::State& state)
{
    SChannelReading reading;
    reading.m_bInUse = true;
    reading.m_bPowerMode = true;
    reading.m_fValue = 0.01234f;
    reading.m_nScale = kThirtyMilliRow;
    reading.m_nWavelength = 1064;
    reading.m_bHigherScale = true;
    reading.m_bLowerScale = true;
    PaintPanels(state, [&](QPainter& painter, const CViewLayout& layout) {
        CRealTimePanel::Draw(painter, layout, reading, "W", false);
    });
}
BENCHMARK(BM_RealTimePanel)->Unit(benchmark::kMicrosecond);

void BM_StatisticsPanel(benchmark::State& state)
{
    SStatisticsSnapshot snapshot;
    snapshot.m_fCurrent = 1.02e-3f;
    snapshot.m_fMaximum = 1.07e-3f;
    snapshot.m_fMinimum = 0.95e-3f;
    snapshot.m_fAverage = 1.0e-3f;
    snapshot.m_fStdDeviation = 1.0e-5f;
    snapshot.m_fRmsStability = 1.0f;
    snapshot.m_fPtpStability = 12.0f;
    snapshot.m_nPulses = 1234;
    snapshot.m_fFrequency = 10.0f;
    snapshot.m_fAveragePower = 1.0e-2f;
    PaintPanels(state, [&](QPainter& painter, const CViewLayout& layout) {
        CStatisticsPanel::Draw(painter, layout, CStatisticsPanel::EnergyLines(snapshot), false,
                               false, false, "J");
    });
}
BENCHMARK(BM_StatisticsPanel)->Unit(benchmark::kMicrosecond);

void BM_RatioPanel(benchmark::State& state)
{
    PaintPanels(state, [](QPainter& painter, const CViewLayout& layout) {
        CRatioPanel::Draw(painter, layout, CRatioPanel::RatioText(0.02f, 1.0f, false));
    });
}
BENCHMARK(BM_RatioPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Painting into an image needs no screen: without one, the bench draws off-screen.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
