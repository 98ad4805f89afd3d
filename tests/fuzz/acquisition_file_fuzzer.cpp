// Arbitrary acquisition files read back by "Load File" as the time graph's worker reads them,
// then taken over by the graph and drawn into an image as its picture: the points must not
// depend on how the text is cut into blocks, and every point must be a finite number.
#include <fuzzer/FuzzedDataProvider.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "channel/AcquisitionFileReader.h"
#include "display/graph/TimeGraph.h"
#include "display/graph/TimeGraphPainter.h"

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
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(CGraphData)) == 0);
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
    SLoadedPoints loaded;
    loaded.read = CAcquisitionFileReader::ReadFile(strPath, loaded.points);
    Require(loaded.read.end == CAcquisitionFileReader::EEnd::Read);
    for (const CGraphData& point : loaded.points) {
        Require(std::isfinite(point.m_fTime) && std::isfinite(point.m_fValue));
    }

    CAcquisitionFileReader inPieces;
    for (size_t nAt = 0; nAt < strText.size(); nAt += nPiece) {
        inPieces.Feed(std::string_view(strText).substr(nAt, nPiece));
    }
    Require(SamePoints(inPieces.Points(), loaded.points));
    Require(inPieces.SkippedLines() == loaded.read.nSkippedLines);

    loaded.summary.Build(loaded.points);
    CTimeGraph graph;
    graph.SetPlotRect(QRect(40, 20, nWidth - 50, nHeight - 40));
    graph.BeginLoad(strPath);
    graph.AdoptFile(std::move(loaded));
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CTimeGraphPainter::Draw(painter, graph.Frame(), graph.Points(), graph.Summary());
    return 0;
}
