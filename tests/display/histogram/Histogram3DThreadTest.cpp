// The 3D histogram drawn on a thread of its own: the same picture as drawn on the UI thread, a
// picture only when something it shows changed, a drag that draws the latest view without
// queueing up, and a pane that goes while its picture is drawn.
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "display/histogram/Histogram3D.h"
#include "display/histogram/SurfaceRenderThread.h"
#include "display/histogram/SurfaceRenderer.h"

namespace {

constexpr int kSide = CSurfaceMesh::kSide;

// A ridge along the rows that grows towards the front, with a bump across it.
std::vector<float> Landscape(float fScale)
{
    std::vector<float> matrix(static_cast<size_t>(kSide * kSide), 0.0f);
    for (int nRow = 0; nRow < kSide; ++nRow) {
        for (int nColumn = 0; nColumn < kSide; ++nColumn) {
            const float fRidge = std::max(0.0f, 12.0f - std::abs(static_cast<float>(nColumn - 60)));
            const float fBump = nRow > 80 && nRow < 100 ? 40.0f : 0.0f;
            matrix[static_cast<size_t>(nRow * kSide + nColumn)] =
                fScale * (static_cast<float>(nRow) * fRidge + fBump);
        }
    }
    return matrix;
}

// Pixels whose colour differs by more than `nTolerance` in any channel.
int DifferingPixels(const QImage& a, const QImage& b, int nTolerance)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size()) {
        return left.width() * left.height() + 1;
    }
    int nDiffering = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > nTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > nTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > nTolerance) {
                ++nDiffering;
            }
        }
    }
    return nDiffering;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class Histogram3DThreadTest : public QObject {
    Q_OBJECT

private:
    // The surface shown at `size` with a landscape, once its first picture is drawn and no
    // other is on its way; nPictures: how many it has drawn by then.
    static void ShowSettled(CHistogram3D& surface, QSize size, uint64_t& nPictures)
    {
        surface.resize(size);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        surface.SetData(Landscape(1.0f));
        surface.Refresh();
        QTRY_VERIFY(surface.PicturesDrawn() >= 1);
        QTest::qWait(50);
        nPictures = surface.PicturesDrawn();
    }

private slots:
    void initTestCase()
    {
        if (const char* pszFailure = CHistogram3D::ProbeContext()) {
            QSKIP(pszFailure);
        }
    }

    // The picture the thread draws is the one the UI thread drew before, for the same surface,
    // view and size; and the pane shows exactly that picture.
    void pictureEqualsTheOneDrawnOnTheUiThread()
    {
        CHistogram3D surface(nullptr);
        surface.resize(400, 300);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        const std::vector<float> matrix = Landscape(1.0f);
        surface.SetData(matrix);
        const QImage drawn = surface.grabFramebuffer();

        auto pMesh = std::make_shared<CSurfaceMesh>();
        pMesh->SetData(matrix);
        CSurfaceRenderer onUiThread;
        QVERIFY(onUiThread.IsValid());
        const QImage reference = onUiThread.Render(
            {pMesh, surface.Camera().View(), drawn.size(), drawn.devicePixelRatio()});
        onUiThread.ReleaseContext();

        QVERIFY(!drawn.isNull() && !reference.isNull());
        QCOMPARE(drawn.size(), QSize(400, 300) * surface.devicePixelRatio());
        // Software rendering is exact; a driver may round a colour here and there.
        QVERIFY(DifferingPixels(drawn, reference, 2) < drawn.width() * drawn.height() / 1000);
        QCOMPARE(DifferingPixels(surface.grab().toImage(), drawn, 0), 0);
    }

    // Refresh ticks with nothing new draw nothing; new counts, a new view and a new size each
    // draw one picture.
    void picturesOnlyWhenTheSceneChanges()
    {
        CHistogram3D surface(nullptr);
        uint64_t nSettled = 0;
        ShowSettled(surface, {300, 200}, nSettled);
        if (QTest::currentTestFailed()) {
            return;
        }

        for (int n = 0; n < 5; ++n) {
            surface.SetData(Landscape(1.0f));
            surface.Refresh();
            QTest::qWait(20);
        }
        QCOMPARE(surface.PicturesDrawn(), nSettled);

        surface.SetData(Landscape(2.0f));
        surface.Refresh();
        QTRY_COMPARE(surface.PicturesDrawn(), nSettled + 1);

        SendMouse(surface, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
        SendMouse(surface, QEvent::MouseMove, QPoint(140, 100), Qt::LeftButton);
        SendMouse(surface, QEvent::MouseButtonRelease, QPoint(140, 100), Qt::NoButton);
        QTRY_COMPARE(surface.PicturesDrawn(), nSettled + 2);

        surface.resize(320, 200);
        QTRY_COMPARE(surface.PicturesDrawn(), nSettled + 3);
        QTest::qWait(50);
        QCOMPARE(surface.PicturesDrawn(), nSettled + 3);
    }

    // A hundred moves of a drag, faster than any picture is drawn: the thread draws the view it
    // is given when it is free, not one picture a move, and the pane ends on the last view.
    void aDragDrawsTheLatestViewWithoutQueueing()
    {
        CHistogram3D surface(nullptr);
        uint64_t nBefore = 0;
        ShowSettled(surface, {600, 450}, nBefore);
        if (QTest::currentTestFailed()) {
            return;
        }

        constexpr int kMoves = 100;
        SendMouse(surface, QEvent::MouseButtonPress, QPoint(10, 200), Qt::LeftButton);
        for (int n = 1; n <= kMoves; ++n) {
            SendMouse(surface, QEvent::MouseMove, QPoint(10 + 4 * n, 200), Qt::LeftButton);
        }
        SendMouse(surface, QEvent::MouseButtonRelease, QPoint(10 + 4 * kMoves, 200), Qt::NoButton);
        QCOMPARE(surface.Camera().m_fRotationY, 20.0f + kMoves);
        // The first move's picture may be under way when the others come; the last view waits.
        QTRY_VERIFY(surface.ShowsLatestPicture());
        QVERIFY2(surface.PicturesDrawn() <= nBefore + 2,
                 qPrintable(QString::number(surface.PicturesDrawn() - nBefore)));

        // What the pane shows is the picture of the last view.
        const QImage shown = surface.grab().toImage();
        QCOMPARE(DifferingPixels(shown, surface.grabFramebuffer(), 0), 0);
    }

    // A pane that goes while its picture is drawn does not wait for it: the thread ends after
    // the picture and deletes itself, and nothing reaches the gone pane.
    void aPaneGoneWhileItsPictureIsDrawnHarmsNothing()
    {
        // The earlier tests' panes are gone too.
        QTRY_COMPARE(CSurfaceRenderThread::LiveCount(), 0);
        for (int n = 0; n < 5; ++n) {
            auto pSurface = std::make_unique<CHistogram3D>(nullptr);
            pSurface->resize(900, 700);
            pSurface->show();
            QVERIFY(QTest::qWaitForWindowExposed(pSurface.get()));
            pSurface->SetData(Landscape(1.0f + static_cast<float>(n)));
            pSurface->Refresh();
            // Gone at once, or just as its picture is being announced.
            QTest::qWait(n * 10);
            pSurface.reset();
        }
        QTRY_COMPARE(CSurfaceRenderThread::LiveCount(), 0);
        QTest::qWait(50);
    }

    // The end of the program waits for a picture still being drawn, and deletes its thread.
    void theProgramsEndFinishesWhatIsLeft()
    {
        auto pSurface = std::make_unique<CHistogram3D>(nullptr);
        pSurface->resize(900, 700);
        pSurface->show();
        QVERIFY(QTest::qWaitForWindowExposed(pSurface.get()));
        pSurface->SetData(Landscape(3.0f));
        pSurface->Refresh();
        pSurface.reset();
        CSurfaceRenderThread::FinishAll();
        QCOMPARE(CSurfaceRenderThread::LiveCount(), 0);
        // A deletion the thread had asked for before the end is dropped with it.
        QTest::qWait(20);
    }
};

QTEST_MAIN(Histogram3DThreadTest)
#include "Histogram3DThreadTest.moc"
