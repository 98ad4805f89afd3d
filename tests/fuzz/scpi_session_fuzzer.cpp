// Arbitrary bytes from a remote client, cut into pieces at pseudo-random points, with points of
// both channels arriving in between: the session never crashes, every answer is a bounded
// line, nothing it keeps grows past its limits, and once it asks to be closed it stays silent.
// The first byte seeds the cuts; the rest is what the client sends.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "remote/ScpiCommands.h"
#include "remote/ScpiSession.h"
#include "support/FakeRemoteInstrument.h"

namespace {

void Require(bool bHolds)
{
    if (!bHolds) {
        __builtin_trap();
    }
}

// Small enough that a short input overflows it.
constexpr size_t kQueueCapacity = 1000;
// One answer: the line's bound plus one points answer of at most ~64 bytes a point.
constexpr size_t kMaxAnswerLine = CScpiSession::kMaxAnswerBytes + kMaxPointsPerAnswer * 64;

class CCuts {
public:
    explicit CCuts(uint32_t nSeed) : m_nState(nSeed) {}
    uint32_t Next(uint32_t nBelow)
    {
        m_nState = m_nState * 1103515245u + 12345u;
        return (m_nState >> 8) % nBelow;
    }

private:
    uint32_t m_nState;
};

void RequireBoundedLines(const std::string& strOutput, size_t nLinesFed)
{
    if (strOutput.empty()) {
        return;
    }
    Require(strOutput.back() == '\n');
    size_t nLines = 0;
    size_t nStart = 0;
    for (size_t nEnd = strOutput.find('\n'); nEnd != std::string::npos;
         nEnd = strOutput.find('\n', nStart)) {
        Require(nEnd - nStart <= kMaxAnswerLine);
        nStart = nEnd + 1;
        ++nLines;
    }
    Require(nLines <= nLinesFed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0) {
        return 0;
    }
    CCuts cuts(pData[0]);
    const char* pBytes = reinterpret_cast<const char*>(pData + 1);
    size_t nLeft = nSize - 1;

    CFakeRemoteInstrument instrument;
    CScpiSession session(instrument, kQueueCapacity);
    uint64_t nSequences[2] = {0, 0};
    while (nLeft > 0) {
        if (cuts.Next(4) == 0) {
            const int nChannel = 1 + static_cast<int>(cuts.Next(2));
            std::vector<CRemoteInstrument::SPoint> points(cuts.Next(700));
            for (CRemoteInstrument::SPoint& point : points) {
                point = {nSequences[nChannel - 1]++, 1e-3, -2.5e-7};
            }
            session.OfferPoints(nChannel, points.data(), points.size());
        }
        if (cuts.Next(16) == 0) {
            instrument.refusal = CRemoteInstrument::SRefusal{-222, "refused \"here\"\n"};
        }
        const size_t nPiece = std::min<size_t>(nLeft, 1 + cuts.Next(97));
        const bool bClosedBefore = session.MustClose();
        const std::string strOutput = session.Feed(pBytes, nPiece);
        Require(!bClosedBefore || strOutput.empty());
        RequireBoundedLines(strOutput,
                            static_cast<size_t>(std::count(pBytes, pBytes + nPiece, '\n')));
        pBytes += nPiece;
        nLeft -= nPiece;
    }
    session.Feed("\n", 1);  // ends a line left open
    if (!session.MustClose()) {
        const std::string strAsk = "SYST:ERR:COUN?\n";
        const std::string strCount = session.Feed(strAsk.data(), strAsk.size());
        Require(std::stoul(strCount) <= CScpiErrorQueue::kDefaultCapacity);
    }
    return 0;
}
