// A recording made by the program against the simulated unit, read back by "Load File" while
// the recording still runs: the graph holds the file's values, up to the last point written
// before the command.
#include <QTest>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "display/pane/ViewCommands.h"
#include "display/pane/ZentrixView.h"
#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "resources/Resource.h"
#include "sim/SimulatedUnit.h"
#include "support/RecordingPoints.h"

using namespace Resource;

namespace {

// A power head warming up, with noise, so no two values are alike.
kelvra::CSimConfig WarmingPowerHead()
{
    kelvra::CSimConfig config;
    config.m_inputs[0].m_signal.m_dRiseSeconds = 3.0;
    return config;
}

// The data lines of an acquisition file, read with the C library as a check.
std::vector<CGraphData> DataLinesOf(const std::string& strPath)
{
    std::vector<CGraphData> points;
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    char line[1024];
    for (int n = 0; n < 5 && std::fgets(line, sizeof line, pFile) != nullptr; ++n) {
    }
    CGraphData point;
    while (std::fscanf(pFile, "%lf %f", &point.m_dTime, &point.m_fValue) == 2) {
        points.push_back(point);
    }
    std::fclose(pFile);
    return points;
}

}  // namespace

class RecordedFileTest : public QObject {
    Q_OBJECT

private:
    kelvra::CSimulatedUnit m_unit{WarmingPowerHead()};
    std::unique_ptr<CFrameHarness> m_pHarness;

private slots:
    void initTestCase()
    {
        m_pHarness = std::make_unique<CFrameHarness>(m_unit.Start());
        m_pHarness->m_frame.OnCommOpen();
        QVERIFY(theComPort.IsOpen());
        QVERIFY(theChannel1.IsActive());
    }

    void aRunningRecordingLoadsBackWithItsValues()
    {
        const std::string strPath = m_pHarness->m_folder.filePath("warming.txt").toStdString();
        theChannel1.m_strFileName = strPath;
        m_pHarness->Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(theChannel1.m_bAcquiring);
        QTest::qWait(2500);  // 10 points a second

        double dLastWritten = 0.0;
        {
            const std::lock_guard lock(theChannel1.Mutex());
            dLastWritten = theChannel1.m_dTimeStamp;
        }
        m_pHarness->ActiveView().OnCommand(ViewCommands::ID_LOAD_FILE);
        QTRY_VERIFY(!m_pHarness->ActiveView().GraphMode().IsLoading());
        m_pHarness->Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(!theChannel1.m_bAcquiring);

        const CTimeGraph& graph = m_pHarness->ActiveView().GraphMode().Graph();
        QVERIFY(graph.m_nPoints >= 20);
        // The lines still in the recording's buffer were put on disk before the reading. The
        // file holds times to the microsecond, read back as doubles.
        constexpr double kMicrosecond = 1e-6;
        const std::vector<CGraphData> points = AllPoints(graph.File()->recording);
        QVERIFY(points.back().m_dTime >= dLastWritten - kMicrosecond);
        const std::vector<CGraphData> written = DataLinesOf(strPath);
        QVERIFY(written.size() >= points.size());
        for (size_t n = 0; n < points.size(); ++n) {
            QCOMPARE(points[n].m_dTime, written[n].m_dTime);
            QCOMPARE(points[n].m_fValue, written[n].m_fValue);
        }
        QVERIFY(graph.m_fMaxY > graph.m_fMinY);
    }

    void cleanupTestCase()
    {
        m_pHarness->m_prompt.ExpectQuestion(kCloseWhileConnectedQuestion, true);
        m_pHarness->m_frame.close();
        m_pHarness.reset();
        m_unit.Stop();
    }
};

QTEST_MAIN(RecordedFileTest)
#include "RecordedFileTest.moc"
