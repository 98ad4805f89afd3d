/*
 * Turns a client's byte stream into lines and each line into commands run against the instrument.
 * Feed buffers bytes up to each LF in m_strPartialLine, TakeLine drops a trailing CR and screens
 * out noise, and Run parses the line unit by unit. Each unit's header is resolved through the
 * shared path and looked up in the command table, and its handler is called. Errors go to the
 * session's queue, not to the output, and the output carries one line of ';'-joined answers for
 * each line that answered anything. Once Close sets m_bMustClose, Feed consumes nothing more.
 */
#include "remote/ScpiSession.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "remote/ScpiCommands.h"

namespace {

// 488.2 is seven-bit text: controls other than tab, CR and LF, and bytes past 0x7E, are noise.
bool IsNoiseByte(char c)
{
    const unsigned char uc = static_cast<unsigned char>(c);
    // A NUL, an escape or any byte above 0x7E marks the line as noise, while tab and CR pass.
    return (uc < 0x20 && c != '\t' && c != '\r' && c != '\n') || uc > 0x7E;
}

}  // namespace

CScpiSession::CScpiSession(CRemoteInstrument& instrument, size_t nPointQueueCapacity)
    : m_instrument(instrument), m_points(nPointQueueCapacity)
{
}

std::string CScpiSession::Feed(const char* pData, size_t nSize)
{
    std::string strOutput;
    const char* const pEnd = pData + nSize;
    while (pData < pEnd && !m_bMustClose) {
        // memchr finds the next terminator within this chunk; without one, the whole rest is an
        // unfinished piece.
        const char* pNewLine = static_cast<const char*>(std::memchr(pData, '\n', pEnd - pData));
        const char* pPieceEnd = pNewLine ? pNewLine : pEnd;
        // The limit counts what is already buffered plus the new piece, so a line split over many
        // calls is bounded as a whole. Exceeding it closes the session before the piece is copied,
        // and the remaining bytes of this call are not consumed.
        if (m_strPartialLine.size() + (pPieceEnd - pData) > kMaxLineBytes) {
            Close({SScpiError::kInputBufferOverrun,
                   "a line is at most " + std::to_string(kMaxLineBytes) + " bytes"});
            break;
        }
        m_strPartialLine.append(pData, pPieceEnd);
        pData = pPieceEnd;
        if (pNewLine) {
            // Skip the LF itself, so the line handed on excludes its terminator.
            ++pData;
            std::string strLine;
            // swap hands the buffered text to strLine without a copy and leaves m_strPartialLine
            // empty for the next line.
            strLine.swap(m_strPartialLine);
            TakeLine(strLine, strOutput);
        }
    }
    return strOutput;
}

void CScpiSession::OfferPoints(int nChannel, const SPoint* pFirst, size_t nCount)
{
    m_points.Offer(nChannel, pFirst, nCount);
}

void CScpiSession::Close(SScpiError error)
{
    m_errors.Push(std::move(error));
    m_strPartialLine.clear();
    // Releases up to kMaxLineBytes of buffer, since Feed takes no more input after closing.
    m_strPartialLine.shrink_to_fit();
    m_bMustClose = true;
}

void CScpiSession::TakeLine(std::string_view line, std::string& strOutput)
{
    // Both CR LF and bare LF end a line.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (IsNoise(line)) {
        return;
    }
    Run(line, strOutput);
}

bool CScpiSession::IsNoise(std::string_view line)
{
    // A clean line resets the count, so only consecutive noisy lines lead to closing.
    if (std::none_of(line.begin(), line.end(), IsNoiseByte)) {
        m_nNoisyLines = 0;
        return false;
    }
    SScpiError noise{SScpiError::kInvalidCharacter, "binary data"};
    // The third noisy line in a row closes the session, and a NUL closes it at once; a noisy line
    // is never run.
    if (line.find('\0') != std::string_view::npos || ++m_nNoisyLines >= kNoisyLinesToClose) {
        Close(std::move(noise));
    } else {
        m_errors.Push(std::move(noise));
    }
    return true;
}

void CScpiSession::Run(std::string_view line, std::string& strOutput)
{
    // Each line starts from an empty path, so a path never carries over from one line to the next.
    m_path.clear();
    CScpiLineParser parser(line);
    SLineAnswer answer;
    while (!parser.AtEnd()) {
        std::variant<SScpiUnit, SScpiError> parsed = parser.Next();
        std::optional<SScpiError> error;
        if (SScpiUnit* pUnit = std::get_if<SScpiUnit>(&parsed)) {
            error = RunUnit(*pUnit, answer);
        } else {
            error = std::get<SScpiError>(std::move(parsed));
        }
        if (!error) {
            continue;
        }
        // After a command error the rest of the line cannot be trusted to mean what its
        // writer meant; after an execution error it runs, and every query of it is answered,
        // so that "SET;*OPC?" answers even when the setting is refused. A line whose answer
        // reached its limit stops too.
        const bool bStop = ScpiErrorClass(error->nCode) == SScpiError::kCommandError ||
                           answer.strText.size() >= kMaxAnswerBytes;
        m_errors.Push(std::move(*error));
        if (bStop) {
            break;
        }
    }
    // Settings made by the line are committed once it ends, whether it ran to the end or stopped
    // early.
    m_instrument.CommitSettings();
    // A line of settings only sends nothing back, but a query with an empty answer still counts,
    // so the client gets an empty line.
    if (answer.nCount > 0) {
        strOutput += answer.strText;
        strOutput += '\n';
    }
}

std::optional<SScpiError> CScpiSession::RunUnit(const SScpiUnit& unit, SLineAnswer& answer)
{
    // A command after ';' continues below the previous command's path, unless it starts at
    // the root with ':'; common commands neither use nor change that path.
    std::vector<SScpiNode> header;
    if (!unit.bCommon) {
        // For "SENS2:WAV 1064;POW?" the first unit's header is SENS2,WAV and the path becomes
        // SENS2, so the second unit looks up SENS2,POW. A tree unit always has at least one node,
        // so dropping the last one is valid.
        header = unit.bRooted ? std::vector<SScpiNode>{} : m_path;
        header.insert(header.end(), unit.nodes.begin(), unit.nodes.end());
        m_path.assign(header.begin(), header.end() - 1);
    } else {
        header = unit.nodes;
    }
    const std::variant<CScpiCommandTable::SFound, SScpiError> found =
        ZentrixScpiCommands().Find(header, unit.bQuery);
    if (const SScpiError* pError = std::get_if<SScpiError>(&found)) {
        return *pError;
    }
    const CScpiCommandTable::SFound& command = std::get<CScpiCommandTable::SFound>(found);
    const bool bTakesParameter = command.pCommand->parameter == CScpiCommandTable::EParameter::One;
    // A command takes no parameter or exactly one, and a surplus is refused before a missing
    // parameter is checked.
    if (unit.parameters.size() > (bTakesParameter ? 1u : 0u)) {
        return SScpiError{SScpiError::kParameterNotAllowed, {}};
    }
    if (bTakesParameter && unit.parameters.empty()) {
        return SScpiError{SScpiError::kMissingParameter, {}};
    }
    // Only queries are refused once the answer is at its limit; Run's size check then stops the
    // line.
    if (unit.bQuery && answer.strText.size() >= kMaxAnswerBytes) {
        return SScpiError{
            SScpiError::kExecutionError,
            "the answer to one line is at most " + std::to_string(kMaxAnswerBytes) + " bytes"};
    }
    // Settings made earlier in the line are committed before any command that is not a setting
    // runs, so that in "SET;QUERY?" the query runs after the setting has been committed.
    if (!command.pCommand->bSetting) {
        m_instrument.CommitSettings();
    }
    SScpiCall call{m_instrument,
                   m_errors,
                   m_points,
                   m_enables,
                   command.nChannel,
                   bTakesParameter ? &unit.parameters.front() : nullptr,
                   {}};
    if (std::optional<SScpiError> error = command.pCommand->handler(call)) {
        return error;
    }
    if (unit.bQuery) {
        // The first answer gets no separator, so two queries give "a;b".
        answer.strText += answer.nCount++ == 0 ? "" : ";";
        answer.strText += call.strAnswer;
    }
    return std::nullopt;
}
