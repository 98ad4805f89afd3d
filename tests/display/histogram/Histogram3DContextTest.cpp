// A display without OpenGL: the 3D histogram says once that it has no rendering context, and
// the pane goes on with its other modes.
#include <QtTest>

#include <memory>

#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "display/histogram/Histogram3D.h"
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

}  // namespace

class Histogram3DContextTest : public QObject {
    Q_OBJECT

private:
    CRecordingPrompt m_prompt;
    CNoPause m_pause;
    CFakeUnitPort m_port;
    CManualClock m_clock;

private slots:
    void contextFailureIsToldOnceAndTheOtherModesGoOn()
    {
        CTestHead(kEnergyHead).PlugInto(theChannel1);
        CZentrixView view({m_prompt, m_pause, m_port, m_clock});
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        m_prompt.ExpectNotice(CHistogram3D::kCreateContextError);
        view.OnCommand(ID_HISTOGRAM_3D);
        QCOMPARE(view.m_nMode, int(CZentrixView::Histogram3D));
        QTRY_VERIFY(m_prompt.AllShown());
        // Refresh ticks and the command again say nothing more.
        QTest::qWait(3 * CZentrixView::kRefreshMs);
        view.OnCommand(ID_HISTOGRAM_3D);

        view.OnCommand(ID_HISTOGRAM);
        QCOMPARE(view.m_nMode, int(CZentrixView::Histogram));
        const QImage picture = view.grab().toImage();
        QCOMPARE(picture.pixelColor(20, 300), QColor(Qt::black));  // the histogram's frame
        QVERIFY(m_prompt.AllShown());
    }
};

int main(int argc, char** argv)
{
    // The X server stays, but Qt is given no way to make OpenGL contexts on it.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    Histogram3DContextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "Histogram3DContextTest.moc"
