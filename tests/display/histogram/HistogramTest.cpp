// The two histogram modes of a pane: the bars of mode 3 with their selection and readout, and
// the OpenGL surface of mode 4 with its height normalisation, its mouse drags and what it
// draws into its framebuffer.
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "display/histogram/Histogram3D.h"
#include "display/histogram/HistogramPlot.h"
#include "display/histogram/SurfaceCamera.h"
#include "display/histogram/SurfaceMesh.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ZentrixView.h"
#include "gui_support/FakeUnitPort.h"
#include "gui_support/NoPause.h"
#include "gui_support/RecordingPrompt.h"
#include "resources/Resource.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

using namespace Resource;
using namespace ViewCommands;

namespace {

using CCounts = std::array<int32_t, CHistogramPlot::kBins>;
const QColor kBarBlue(0, 0, 255);
const QRect kPlotRect(20, 30, 860, 650);  // the histogram rectangle of a 900 x 700 pane
constexpr int kSide = CSurfaceMesh::kSide;

// Feeds one raw 12-bit sample to a channel, as the reader does.
void Feed(CDetectorChannel& channel, int nRaw)
{
    channel.AddSample(static_cast<uint8_t>(nRaw >> 6), static_cast<uint8_t>(nRaw & 63));
}

// The raw sample that lands in the middle of a bin.
int RawOfBin(int nBin)
{
    return (2 * nBin + 1) * 4095 / (2 * CHistogramPlot::kBins);
}

QImage Paint(CHistogramPlot& plot)
{
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plot.Draw(painter);
    return image;
}

int CountPixels(const QImage& image, const QRect& area, const QColor& colour)
{
    int nCount = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            nCount += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return nCount;
}

std::set<QRgb> ColoursOf(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return colours;
}

std::vector<float> Matrix(float fValue)
{
    return std::vector<float>(static_cast<size_t>(kSide * kSide), fValue);
}

// A ridge of pulse energies along every row, growing towards the newest row.
std::vector<float> Ridge()
{
    std::vector<float> matrix = Matrix(0.0f);
    for (int nRow = 0; nRow < kSide; ++nRow) {
        for (int nColumn = 50; nColumn < 70; ++nColumn) {
            const float fDistance = static_cast<float>(nColumn - 60);
            matrix[static_cast<size_t>(nRow * kSide + nColumn)] =
                static_cast<float>(nRow) * (10.0f - std::abs(fDistance));
        }
    }
    return matrix;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}

}  // namespace

class HistogramTest : public QObject {
    Q_OBJECT

private:
    CRecordingPrompt m_prompt;
    CNoPause m_pause;
    CFakeUnitPort m_port;
    CManualClock m_clock;
    SViewServices Services() { return {m_prompt, m_pause, m_port, m_clock}; }

    std::unique_ptr<CZentrixView> ShownView(int nCommand)
    {
        auto pView = std::make_unique<CZentrixView>(Services());
        // The screen's pointer stays clear of the pane: windows of other tests opening and
        // closing over it would otherwise move the pane's cursor.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        pView->setGeometry(0, 0, 900, 700);
        pView->show();
        if (!QTest::qWaitForWindowExposed(pView.get())) {
            return nullptr;
        }
        pView->OnCommand(nCommand);
        return pView;
    }

private slots:
    void init()
    {
        CTestHead(kEnergyHead).PlugInto(theChannel1);
        CTestHead(kEnergyHead).PlugInto(theChannel2);
        for (CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
            const std::lock_guard lock(pChannel->Mutex());
            pChannel->m_histogram.fill(0);
            std::fill(pChannel->m_histogram3D.begin(), pChannel->m_histogram3D.end(), 0.0f);
        }
    }
    void cleanup() { QVERIFY(m_prompt.AllShown()); }

    void barsReachTheirShareOfTheHeight_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("top");
        QTest::newRow("half of the largest") << 5 << 10 << kPlotRect.top() + 325;
        QTest::newRow("the largest") << 10 << 10 << kPlotRect.top();
        QTest::newRow("all counters 0: flat") << 0 << 0 << kPlotRect.bottom() + 1;
    }
    void barsReachTheirShareOfTheHeight()
    {
        QFETCH(int, count);
        QFETCH(int, maximum);
        QFETCH(int, top);
        CCounts counts{};
        counts[40] = count;
        counts[100] = maximum;
        CHistogramPlot plot;
        plot.SetRect(kPlotRect);
        plot.SetData(counts, 0.001f, 0);
        const QRect bar = plot.BarRect(40);
        QCOMPARE(bar.top(), top);
        QCOMPARE(bar.bottom(), kPlotRect.bottom());

        // The bar's outline is blue at its top and nothing of it shows above.
        const QImage image = Paint(plot);
        if (count > 0) {
            QCOMPARE(image.pixelColor(bar.center().x(), top), kBarBlue);
        }
        QCOMPARE(CountPixels(
                     image,
                     QRect(bar.left(), kPlotRect.top() + 1, bar.width(), top - kPlotRect.top() - 1),
                     kBarBlue),
                 0);
    }

    void barsTileTheRectangle()
    {
        CCounts counts;
        counts.fill(1);
        CHistogramPlot plot;
        plot.SetRect(kPlotRect);
        plot.SetData(counts, 0.001f, 0);
        QCOMPARE(plot.BarRect(0).left(), kPlotRect.left());
        QCOMPARE(plot.BarRect(CHistogramPlot::kBins - 1).right(), kPlotRect.right());
        for (int nBin = 1; nBin < CHistogramPlot::kBins; ++nBin) {
            // Neighbours share their border line: no gap, no bar inside another.
            QVERIFY2(plot.BarRect(nBin).left() == plot.BarRect(nBin - 1).right(),
                     qPrintable(QString::number(nBin)));
        }
    }

    void theBarUnderTheCursorIsFilledAndRead()
    {
        CCounts counts{};
        counts[10] = 4;
        counts[20] = 8;
        CHistogramPlot plot;
        plot.SetRect(kPlotRect);
        plot.SetUnit("J");
        // Full scale 1.27 mJ: bins of 10 uJ; the latest sample at half scale.
        plot.SetData(counts, 1e-5f, 2048);
        Paint(plot);
        QCOMPARE(plot.SelectedBin(), -1);
        QCOMPARE(QString::fromStdString(plot.Readout()), QString("Current Value: 0.635 mJ"));

        const QRect bar = plot.BarRect(10);
        plot.SetCursor(bar.center());
        QImage image = Paint(plot);
        QCOMPARE(plot.SelectedBin(), 10);
        QCOMPARE(QString::fromStdString(plot.Readout()), QString("Cursor at: 4 Counts at  100 uJ"));
        QCOMPARE(CountPixels(image, bar, kBarBlue), bar.width() * bar.height());

        // Outside the rectangle the cursor stays where it was; above the bar nothing is chosen.
        plot.SetCursor(QPoint(5, 5));
        Paint(plot);
        QCOMPARE(plot.SelectedBin(), 10);
        plot.SetCursor(QPoint(bar.center().x(), bar.top() - 5));
        Paint(plot);
        QCOMPARE(plot.SelectedBin(), -1);
    }

    void thePaneFollowsTheMouseOverItsBars()
    {
        for (int n = 0; n < 6; ++n) {
            Feed(theChannel1, RawOfBin(30));
        }
        Feed(theChannel1, RawOfBin(60));
        std::unique_ptr<CZentrixView> pView = ShownView(ID_CHANNEL_1_HISTOGRAM);
        QVERIFY(pView);
        CHistogramPlot plot;
        plot.SetRect(kPlotRect);
        CCounts counts{};
        counts[30] = 6;
        counts[60] = 1;
        plot.SetData(counts, 0.0f, 0);
        const QRect bar = plot.BarRect(60);

        QTest::mouseMove(pView.get(), bar.center());
        QTRY_COMPARE(CountPixels(pView->grab().toImage(), bar, kBarBlue),
                     bar.width() * bar.height());
        QTest::mouseMove(pView.get(), QPoint(450, 5));  // above the rectangle
        QTest::qWait(50);
        QCOMPARE(CountPixels(pView->grab().toImage(), bar, kBarBlue), bar.width() * bar.height());
    }

    void surfaceHeightsSpanAFixedRange_data()
    {
        QTest::addColumn<std::vector<float>>("matrix");
        QTest::addColumn<float>("lowest");
        QTest::addColumn<float>("highest");
        QTest::newRow("all zero: flat at the bottom") << Matrix(0.0f) << -31.75f << -31.75f;
        QTest::newRow("all equal: flat at the top") << Matrix(3.5f) << 31.75f << 31.75f;
        QTest::newRow("a ridge: floor to top") << Ridge() << -31.75f << 31.75f;
    }
    void surfaceHeightsSpanAFixedRange()
    {
        QFETCH(std::vector<float>, matrix);
        QFETCH(float, lowest);
        QFETCH(float, highest);
        CSurfaceMesh mesh;
        mesh.SetData(matrix);
        float fLowest = mesh.Vertex(0, 0)[1];
        float fHighest = fLowest;
        for (int nRow = 0; nRow < kSide; ++nRow) {
            for (int nColumn = 0; nColumn < kSide; ++nColumn) {
                fLowest = std::min(fLowest, mesh.Vertex(nRow, nColumn)[1]);
                fHighest = std::max(fHighest, mesh.Vertex(nRow, nColumn)[1]);
            }
        }
        QCOMPARE(fLowest, lowest);
        QCOMPARE(fHighest, highest);
        // Columns run along x and rows along z, both centred.
        QCOMPARE(mesh.Vertex(0, 0)[0], -63.5f);
        QCOMPARE(mesh.Vertex(kSide - 1, 0)[2], 63.5f);
    }

    void dragsTurnOrShift_data()
    {
        QTest::addColumn<float>("startTilt");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<float>("rotationX");
        QTest::addColumn<float>("rotationY");
        QTest::addColumn<float>("translationX");
        QTest::addColumn<float>("translationY");
        // clang-format off
        QTest::newRow("plain drag turns") << 35.0f << false << QPoint(40, 20) << 40.0f << 30.0f << 0.0f << 0.0f;
        QTest::newRow("control drag shifts") << 35.0f << true << QPoint(40, 20) << 35.0f << 20.0f << 10.0f << -5.0f;
        QTest::newRow("seen from below: turns the other way") << 95.0f << false << QPoint(40, 0) << 95.0f << 10.0f << 0.0f << 0.0f;
        QTest::newRow("beyond a full turn") << 455.0f << false << QPoint(40, 0) << 95.0f << 10.0f << 0.0f << 0.0f;
        QTest::newRow("turned back past 270") << -275.0f << false << QPoint(40, 0) << -275.0f << 30.0f << 0.0f << 0.0f;
        // clang-format on
    }
    void dragsTurnOrShift()
    {
        QFETCH(float, startTilt);
        QFETCH(bool, control);
        QFETCH(QPoint, step);
        QFETCH(float, rotationX);
        QFETCH(float, rotationY);
        QFETCH(float, translationX);
        QFETCH(float, translationY);
        CHistogram3D surface(nullptr);
        surface.resize(400, 300);
        // Tilts the surface first with a vertical drag of four pixels a degree.
        const QPoint from(200, 150);
        const auto nTiltPixels = static_cast<int>((startTilt - 35.0f) * 4.0f);
        Drag(surface, from, from + QPoint(0, nTiltPixels), Qt::NoModifier);
        QCOMPARE(surface.Camera().m_fRotationX, startTilt);

        Drag(surface, from, from + step, control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(surface.Camera().m_fRotationX, rotationX);
        QCOMPARE(surface.Camera().m_fRotationY, rotationY);
        QCOMPARE(surface.Camera().m_fTranslationX, translationX);
        QCOMPARE(surface.Camera().m_fTranslationY, translationY);
        QCOMPARE(surface.Camera().m_fTranslationZ, -256.0f);

        // Moving without a button pressed changes nothing.
        SendMouse(surface, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
        QCOMPARE(surface.Camera().m_fRotationY, rotationY);
    }

    // Both channels in 3D panes of one window: each draws a lit surface of its own matrix.
    void twoPanesDrawLitSurfaces()
    {
        {
            const std::lock_guard lock(theChannel1.Mutex());
            const std::vector<float> ridge = Ridge();
            std::copy(ridge.begin(), ridge.end(), theChannel1.m_histogram3D.begin());
        }
        QWidget window;
        window.resize(1000, 500);
        CZentrixView view1(Services(), &window);
        CZentrixView view2(Services(), &window);
        view1.setGeometry(0, 0, 500, 500);
        view2.setGeometry(500, 0, 500, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view1.OnCommand(ID_CHANNEL_1_HISTOGRAM_3D);
        view2.OnCommand(ID_CHANNEL_2_HISTOGRAM_3D);

        // Made once the OpenGL driver is in, which is loaded off the UI thread.
        CHistogram3D* pSurface1 = nullptr;
        CHistogram3D* pSurface2 = nullptr;
        QTRY_VERIFY((pSurface1 = view1.findChild<CHistogram3D*>()) != nullptr &&
                    (pSurface2 = view2.findChild<CHistogram3D*>()) != nullptr);
        QTRY_VERIFY(pSurface1->isValid() && pSurface2->isValid());
        // Inside the focus frame, which the pane draws around it.
        constexpr int kFrame = CViewLayout::kFocusFrameWidth;
        QCOMPARE(pSurface1->geometry(), view1.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame));
        const QImage ridge = pSurface1->grabFramebuffer();
        const QImage flat = pSurface2->grabFramebuffer();
        // Shading: a lit, curved surface shows many tones, a flat one few; the background is
        // white.
        QVERIFY2(ColoursOf(ridge).size() > 50,
                 qPrintable(QString::number(ColoursOf(ridge).size())));
        QVERIFY(ColoursOf(flat).size() > 1);
        QVERIFY(ColoursOf(ridge) != ColoursOf(flat));
        QCOMPARE(ridge.pixelColor(2, 2), QColor(Qt::white));
        // The pane's picture, which printing takes, holds the surface too.
        QCOMPARE(ColoursOf(view1.grab().toImage()), ColoursOf(ridge));

        // A click on a surface focuses its pane.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(pSurface2, Qt::LeftButton, {}, QPoint(250, 250));
        QVERIFY(view2.hasFocus());
        const QColor frame = view2.palette().color(QPalette::Active, QPalette::Highlight);
        QTRY_COMPARE(view2.grab().toImage().pixelColor(0, 250), frame);

        // Another mode hides the surface; the pane paints its own picture again.
        view1.OnCommand(ID_HISTOGRAM);
        QVERIFY(!pSurface1->isVisible());
    }
};

QTEST_MAIN(HistogramTest)
#include "HistogramTest.moc"
