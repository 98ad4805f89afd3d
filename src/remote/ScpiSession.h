#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "remote/PointCollection.h"
#include "remote/RemoteInstrument.h"
#include "remote/ScpiCommandTable.h"
#include "remote/ScpiErrorQueue.h"
#include "remote/ScpiLineParser.h"

// One client's conversation: the bytes it sends go in as they arrive, the answers to send
// come out. It keeps the connection's error queue and point queues, and a bounded piece of
// an unfinished line. A client that overruns the line limit, or that sends binary noise,
// is to be dropped: MustClose() says so, after which the session takes no more input.
class CScpiSession {
public:
    using SPoint = CRemoteInstrument::SPoint;

    // A program message line, without its terminator, is at most this long.
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    // Once the answer to one line is this long, its remaining commands are not run: the
    // answer to a line stays below this plus one FETCh:POINts? answer (about 3 MB).
    static constexpr size_t kMaxAnswerBytes = 4 * 1024 * 1024;
    // This many lines of noise in a row, or any NUL byte, mean the peer is no SCPI client.
    static constexpr int kNoisyLinesToClose = 3;

    explicit CScpiSession(CRemoteInstrument& instrument,
                          size_t nPointQueueCapacity = CPointQueue::kDefaultCapacity);

    // Takes the bytes received and returns the bytes to send: one answer line for each
    // program message line that asked something.
    std::string Feed(const char* pData, size_t nSize);
    bool MustClose() const { return m_bMustClose; }

    bool IsCollecting(int nChannel) const { return m_points.IsCollecting(nChannel); }
    // New points of a channel, for a connection that collects them.
    void OfferPoints(int nChannel, const SPoint* pFirst, size_t nCount);
    // Points of a channel lost before they were offered: told as the queue's overflow is.
    void CountLostPoints(int nChannel, uint64_t nCount) { m_points.CountLost(nChannel, nCount); }

private:
    void TakeLine(std::string_view line, std::string& strOutput);
    bool IsNoise(std::string_view line);
    // The answers to the queries of one line, joined by ';'.
    struct SLineAnswer {
        std::string strText;
        int nCount = 0;
    };

    void Run(std::string_view line, std::string& strOutput);
    // Runs one command; its error, if it fails.
    std::optional<SScpiError> RunUnit(const SScpiUnit& unit, SLineAnswer& answer);
    void Close(SScpiError error);

    CRemoteInstrument& m_instrument;
    CScpiErrorQueue m_errors;
    CPointCollection m_points;
    SScpiEnables m_enables;
    std::string m_strPartialLine;
    // The header path that a command after ';' without a leading ':' continues from.
    std::vector<SScpiNode> m_path;
    int m_nNoisyLines = 0;
    bool m_bMustClose = false;
};
