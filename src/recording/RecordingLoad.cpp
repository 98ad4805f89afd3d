#include "recording/RecordingLoad.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Read past a piece's end for the line that starts in it and ends after it; longer than any
// data line may be.
constexpr std::size_t kOverhang = std::size_t{64} << 10;
static_assert(kOverhang > CRecordingSegment::kMaxLine);

std::string_view LineAt(const std::vector<char>& buffer, std::size_t nStart, std::size_t nEnd)
{
    return {buffer.data() + nStart, nEnd - nStart};
}

std::size_t FindFeed(const std::vector<char>& buffer, std::size_t nFrom, std::size_t nTo)
{
    if (nFrom >= nTo) {
        return nTo;  // nothing to look at, and an empty buffer may have no storage at all
    }
    const void* pFeed = std::memchr(buffer.data() + nFrom, '\n', nTo - nFrom);
    return pFeed == nullptr ? nTo
                            : static_cast<std::size_t>(static_cast<const char*>(pFeed) -
                                                       buffer.data());
}

struct SHeader {
    bool bTooLong = false;
    bool bWhole = false;  // all five lines have their line feed
    std::uint64_t nDataStart = 0;
};

std::optional<SHeader> ReadHeader(const CRecordingFile& file, std::uint64_t nSize)
{
    // Five lines of the longest allowed length, each with CR LF.
    constexpr std::size_t kWindow =
        CRecordingLoad::kHeaderLines * (CRecordingLoad::kMaxHeaderLine + 2);
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(nSize, kWindow)));
    const long long nRead = file.ReadAt(0, buffer.size(), buffer.data());
    if (nRead < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(nRead));
    SHeader header;
    std::size_t nStart = 0;
    for (int nLine = 0; nLine < CRecordingLoad::kHeaderLines; ++nLine) {
        const std::size_t nFeed = FindFeed(buffer, nStart, buffer.size());
        std::size_t nLength = nFeed - nStart;
        if (nFeed == buffer.size()) {
            // No line feed yet: too long if the window already holds more than a line may.
            header.bTooLong = nLength > CRecordingLoad::kMaxHeaderLine + 1;
            header.nDataStart = nSize;
            return header;
        }
        if (nLength > 0 && buffer[nFeed - 1] == '\r') {
            --nLength;
        }
        if (nLength > CRecordingLoad::kMaxHeaderLine) {
            header.bTooLong = true;
            return header;
        }
        nStart = nFeed + 1;
    }
    header.bWhole = true;
    header.nDataStart = nStart;
    return header;
}

// The lines of the file from nFrom to nSize, a last one without its line feed included.
std::optional<std::uint64_t> CountLines(const CRecordingFile& file, std::uint64_t nFrom,
                                        std::uint64_t nSize, const std::stop_token& stop)
{
    std::vector<char> buffer(kOverhang);
    std::uint64_t nLines = 0;
    char cLast = '\n';
    while (nFrom < nSize && !stop.stop_requested()) {
        const long long nRead = file.ReadAt(
            nFrom, static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), nSize - nFrom)),
            buffer.data());
        if (nRead < 0) {
            return std::nullopt;
        }
        if (nRead == 0) {
            break;
        }
        nLines += static_cast<std::uint64_t>(std::count(buffer.data(), buffer.data() + nRead, '\n'));
        cLast = buffer[static_cast<std::size_t>(nRead - 1)];
        nFrom += static_cast<std::uint64_t>(nRead);
    }
    return nLines + (cLast != '\n' ? 1 : 0);
}

// A recording whose data ended before the file's end, with the lines it left unread counted;
// empty, with errno set, when they could not be read.
std::optional<CRecording> CountLinesNotRead(const CRecording& recording, std::uint64_t nSize,
                                            const std::stop_token& stop)
{
    if (!recording.EndsData() || recording.HeaderTooLong()) {
        return recording;
    }
    const std::optional<std::uint64_t> nLines =
        CountLines(*recording.File(), recording.ReadEnd(), nSize, stop);
    if (!nLines) {
        return std::nullopt;
    }
    return recording.WithLinesNotRead(*nLines);
}

// The lines that start at or after nFrom and before nTo, of a file nFileSize long: a line that
// starts before nTo is read to its end. With bAtLineStart, a line starts at nFrom; otherwise the
// first line starts after the first line feed at or after nFrom - 1.
class CRangeParser {
public:
    explicit CRangeParser(const CRecordingFile& file) : m_file(file) {}

    // Empty, with errno set, when the file could not be read.
    std::optional<CRecordingSegment> Parse(std::uint64_t nFrom, std::uint64_t nTo,
                                           std::uint64_t nFileSize, bool bAtLineStart)
    {
        const std::uint64_t nReadFrom = bAtLineStart ? nFrom : nFrom - 1;
        const std::uint64_t nReadTo = std::min(nFileSize, nTo + kOverhang);
        m_buffer.resize(static_cast<std::size_t>(nReadTo - nReadFrom));
        const long long nRead = m_file.ReadAt(nReadFrom, m_buffer.size(), m_buffer.data());
        if (nRead < 0) {
            return std::nullopt;
        }
        m_buffer.resize(static_cast<std::size_t>(nRead));
        const std::uint64_t nBufferEnd = nReadFrom + m_buffer.size();
        std::size_t nStart = 0;
        if (!bAtLineStart) {
            nStart = FindFeed(m_buffer, 0, m_buffer.size()) + 1;
        }
        CRecordingSegment::CBuilder builder(nReadFrom + nStart);
        const std::size_t nPieceEnd = static_cast<std::size_t>(nTo - nReadFrom);
        while (nStart < nPieceEnd && nStart < m_buffer.size()) {
            const std::size_t nFeed = FindFeed(m_buffer, nStart, m_buffer.size());
            if (nFeed == m_buffer.size() &&
                (nBufferEnd >= nFileSize || nFeed - nStart <= CRecordingSegment::kMaxLine)) {
                break;  // the last line is still being written, or the file was cut meanwhile
            }
            // Without its line feed in the look-ahead, a line is longer than any data line
            // and ends the data as it is.
            if (!builder.AddLine(LineAt(m_buffer, nStart, nFeed), nReadFrom + nStart,
                                 nReadFrom + nFeed + 1)) {
                break;
            }
            nStart = nFeed + 1;
        }
        return builder.Finish();
    }

private:
    const CRecordingFile& m_file;
    std::vector<char> m_buffer;
};

// The pieces of the data parsed by several threads, put together in file order.
class CParallelRead {
public:
    CParallelRead(std::shared_ptr<const CRecordingFile> pFile, const SHeader& header,
                  std::uint64_t nFileSize, std::size_t nPieceBytes,
                  CRecordingLoad::CProgress& progress, std::stop_token stop)
        : m_pFile(std::move(pFile)),
          m_nDataStart(header.nDataStart),
          m_nFileSize(nFileSize),
          m_nPieceBytes(nPieceBytes),
          m_nPieces((nFileSize - header.nDataStart + nPieceBytes - 1) / nPieceBytes),
          m_pieces(m_nPieces),
          m_progress(progress),
          m_stop(std::move(stop)),
          m_recording(m_pFile, header.nDataStart, CRecordingLoad::kHeaderLines, header.bWhole)
    {
        m_progress.Publish(m_recording, m_nPieces == 0 ? 100 : 0);
    }

    void Run(unsigned nThreads)
    {
        std::vector<std::jthread> helpers;
        for (unsigned n = 1; n < nThreads && n < m_nPieces; ++n) {
            helpers.emplace_back([this] { Work(); });
        }
        Work();
    }

    CRecordingLoad::SResult Result()
    {
        if (m_stop.stop_requested()) {
            return {CRecordingLoad::EEnd::CalledOff, 0, {}};
        }
        if (m_nError != 0) {
            return {CRecordingLoad::EEnd::CannotRead, m_nError, {}};
        }
        return {CRecordingLoad::EEnd::Read, 0, m_recording};
    }

private:
    void Work()
    {
        CRangeParser parser(*m_pFile);
        for (;;) {
            const std::size_t nPiece = m_nNext.fetch_add(1);
            if (nPiece >= m_nPieces || m_stop.stop_requested() || m_bDone.load()) {
                return;
            }
            const std::uint64_t nFrom = m_nDataStart + nPiece * m_nPieceBytes;
            const std::uint64_t nTo = std::min(m_nFileSize, nFrom + m_nPieceBytes);
            std::optional<CRecordingSegment> segment =
                parser.Parse(nFrom, nTo, m_nFileSize, nPiece == 0);
            if (!segment) {
                Fail(errno);
                return;
            }
            Deliver(nPiece, std::make_shared<const CRecordingSegment>(std::move(*segment)));
        }
    }

    void Fail(int nError)
    {
        const std::lock_guard lock(m_mutex);
        m_nError = nError;
        m_bDone = true;
    }

    // The pieces before this one that are there join the recording in order.
    void Deliver(std::size_t nPiece, std::shared_ptr<const CRecordingSegment> pSegment)
    {
        const std::lock_guard lock(m_mutex);
        m_pieces[nPiece] = std::move(pSegment);
        const std::size_t nJoinedBefore = m_nJoined;
        while (m_nJoined < m_nPieces && m_pieces[m_nJoined] && !m_bDone) {
            m_recording = m_recording.With(std::move(m_pieces[m_nJoined]));
            ++m_nJoined;
            // Nothing after a line that ends the data is read.
            m_bDone = m_recording.EndsData();
        }
        if (m_nJoined == nJoinedBefore) {
            return;
        }
        const bool bAll = m_bDone || m_nJoined == m_nPieces;
        const std::uint64_t nData = m_nFileSize - m_nDataStart;
        const std::uint64_t nRead = std::min(m_nJoined * m_nPieceBytes, nData);
        m_progress.Publish(m_recording, bAll ? 100 : static_cast<int>(nRead * 100 / nData));
    }

    const std::shared_ptr<const CRecordingFile> m_pFile;
    const std::uint64_t m_nDataStart;
    const std::uint64_t m_nFileSize;
    const std::size_t m_nPieceBytes;
    const std::size_t m_nPieces;
    std::atomic<std::size_t> m_nNext{0};
    std::atomic<bool> m_bDone{false};

    std::mutex m_mutex;  // guards what follows
    std::vector<std::shared_ptr<const CRecordingSegment>> m_pieces;  // parsed, not yet joined
    std::size_t m_nJoined = 0;
    int m_nError = 0;
    CRecordingLoad::CProgress& m_progress;
    std::stop_token m_stop;
    CRecording m_recording;
};

}  // namespace

CRecording CRecordingLoad::CProgress::Latest() const
{
    const std::lock_guard lock(m_mutex);
    return m_recording;
}

void CRecordingLoad::CProgress::Publish(const CRecording& recording, int nPercent)
{
    const std::lock_guard lock(m_mutex);
    m_recording = recording;
    m_nPercent.store(nPercent, std::memory_order_relaxed);
}

CRecordingLoad::SResult CRecordingLoad::Read(const std::string& strPath, CProgress& progress,
                                             std::stop_token stop, SOptions options)
{
    std::optional<CRecordingFile> opened = CRecordingFile::Open(strPath);
    if (!opened) {
        return {EEnd::CannotOpen, errno, {}};
    }
    auto pFile = std::make_shared<const CRecordingFile>(std::move(*opened));
    const std::optional<std::uint64_t> nSize = pFile->Size();
    const std::optional<SHeader> header = nSize ? ReadHeader(*pFile, *nSize) : std::nullopt;
    if (!header) {
        return {EEnd::CannotRead, errno, {}};
    }
    if (header->bTooLong) {
        const CRecording empty = CRecording::WithoutData(pFile);
        progress.Publish(empty, 100);
        return {EEnd::Read, 0, empty};
    }
    CParallelRead reading(pFile, *header, *nSize, std::max<std::size_t>(options.nPieceBytes, 1),
                          progress, stop);
    const unsigned nThreads =
        options.nThreads != 0 ? options.nThreads : std::max(1U, std::thread::hardware_concurrency());
    reading.Run(nThreads);
    SResult result = reading.Result();
    if (result.end != EEnd::Read) {
        return result;
    }
    std::optional<CRecording> counted = CountLinesNotRead(result.recording, *nSize, stop);
    if (!counted) {
        return {EEnd::CannotRead, errno, {}};
    }
    if (stop.stop_requested()) {
        return {EEnd::CalledOff, 0, {}};
    }
    result.recording = std::move(*counted);
    return result;
}

std::optional<CRecording> CRecordingLoad::ReadGrowth(const CRecording& recording, int& nError)
{
    nError = 0;
    const std::optional<std::uint64_t> nSize = recording.File()->Size();
    if (!nSize) {
        nError = errno;
        return std::nullopt;
    }
    if (!recording.HeaderWhole() || *nSize < recording.ReadEnd()) {
        return std::nullopt;
    }
    if (recording.EndsData() || *nSize == recording.ReadEnd()) {
        return recording;
    }
    CRangeParser parser(*recording.File());
    std::optional<CRecordingSegment> grown =
        parser.Parse(recording.ReadEnd(), *nSize, *nSize, true);
    if (!grown) {
        nError = errno;
        return std::nullopt;
    }
    if (grown->End() == grown->Begin()) {
        return recording;  // only part of a line so far
    }
    // Small segments written a second at a time are joined, so following a recording for a day
    // does not pile up tens of thousands of them.
    constexpr std::uint64_t kJoinBelow = std::uint64_t{4} << 20;
    const auto& segments = recording.Segments();
    const CRecording longer =
        !segments.empty() && segments.back()->End() - segments.back()->Begin() < kJoinBelow &&
                segments.back()->End() == grown->Begin()
            ? recording.WithLastReplaced(std::make_shared<const CRecordingSegment>(
                  CRecordingSegment::Join(*segments.back(), *grown)))
            : recording.With(std::make_shared<const CRecordingSegment>(std::move(*grown)));
    std::optional<CRecording> counted = CountLinesNotRead(longer, *nSize, {});
    if (!counted) {
        nError = errno;
    }
    return counted;
}
