// Arbitrary acquisition files read back by "Load File" as the time graph's reading does, on
// several threads in pieces of any size, then taken over by the graph and drawn into an image
// as its picture: the points must not depend on how the file is cut into pieces, and every
// point must be a finite number.
#include <fuzzer/FuzzedDataProvider.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "display/graph/TimeGraph.h"
#include "display/graph/TimeGraphPainter.h"
#include "recording/RecordingLoad.h"
#include "support/RecordingPoints.h"

namespace {

void Require(bool bHolds)
{
    if (!bHolds) {
        __builtin_trap();
    }
}

bool SamePoints(const std::vector<CGraphData>& a, const std::vector<CGraphData>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const CGraphData& x, const CGraphData& y) {
               return std::memcmp(&x.m_dTime, &y.m_dTime, sizeof x.m_dTime) == 0 &&
                      std::memcmp(&x.m_fValue, &y.m_fValue, sizeof x.m_fValue) == 0;
           });
}

// Built once and never destroyed, as the process ends with the fuzzer.
QGuiApplication* g_pApplication = nullptr;
QTemporaryDir* g_pFolder = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_pApplication = new QGuiApplication(*pArgc, *pArgv);
    g_pFolder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    const size_t nPiece = input.ConsumeIntegralInRange<size_t>(1, 64);
    const int nWidth = input.ConsumeIntegralInRange<int>(60, 400);
    const int nHeight = input.ConsumeIntegralInRange<int>(40, 300);
    const std::string strText = input.ConsumeRemainingBytesAsString();

    const std::string strPath = g_pFolder->filePath("channel1.txt").toStdString();
    {
        std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
        file.write(strText.data(), static_cast<std::streamsize>(strText.size()));
    }
    CRecordingLoad::CProgress progress;
    const CRecordingLoad::SResult whole = CRecordingLoad::Read(strPath, progress, {}, {1, 1 << 20});
    Require(whole.end == CRecordingLoad::EEnd::Read);
    const std::vector<CGraphData> points = AllPoints(whole.recording);
    Require(points.size() == whole.recording.Points());
    for (const CGraphData& point : points) {
        Require(std::isfinite(point.m_dTime) && std::isfinite(point.m_fValue));
    }

    const CRecordingLoad::SResult inPieces = CRecordingLoad::Read(strPath, progress, {}, {2, nPiece});
    Require(inPieces.end == CRecordingLoad::EEnd::Read);
    Require(SamePoints(AllPoints(inPieces.recording), points));
    Require(inPieces.recording.SkippedLines() == whole.recording.SkippedLines());

    CTimeGraph graph;
    graph.SetPlotRect(QRect(40, 20, nWidth - 50, nHeight - 40));
    graph.BeginLoad(strPath);
    graph.AdoptFile({whole.recording, strPath});
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CTimeGraphPainter::DrawFile(painter, graph.Frame(), graph.File()->recording);
    return 0;
}
