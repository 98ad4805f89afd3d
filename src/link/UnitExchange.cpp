#include "link/UnitExchange.h"

#include "link/ChannelCommands.h"
#include "link/HeadSettingsFit.h"
#include "link/StreamBracket.h"

namespace {
// How long the unit takes to answer a command.
constexpr int kReplyPauseMs = 500;
// While a reply is awaited, the queue is looked at this often.
constexpr int kReplyPollMs = 10;
}  // namespace

CUnitExchange::CUnitExchange(const SLinkParts& parts, CPause& pause)
    : m_parts(parts), m_pause(pause), m_replies(parts.port)
{
}

void CUnitExchange::Write(const std::string& command)
{
    m_parts.port.WriteIfOpen(command);
}

void CUnitExchange::Send(const std::string& command, int nPauseMs)
{
    Write(command);
    m_pause.Pause(nPauseMs);
}

void CUnitExchange::Ask(const std::string& command, size_t nReplyLength, EReplyWait wait)
{
    // What is left of an earlier reply that came short or late is no part of this one.
    m_replies.DiscardLeftovers();
    if (wait == EReplyWait::FixedPause) {
        Send(command, kReplyPauseMs);
        return;
    }
    Write(command);
    int nWaitedMs = 0;
    while (nWaitedMs < kReplyPauseMs && m_parts.port.QueuedBytes() < nReplyLength) {
        m_pause.Pause(kReplyPollMs);
        nWaitedMs += kReplyPollMs;
    }
}

void CUnitExchange::StopStreams(int nPauseMs)
{
    CStreamBracket::Stop(m_parts.port, m_pause,
                         {m_parts.channel1.m_nChannel, m_parts.channel2.m_nChannel},
                         {.nAfterStopsMs = nPauseMs});
}

void CUnitExchange::SendSettings(CDetectorChannel& channel)
{
    CHeadSettingsFit::Apply(channel);
    CChannelCommands(channel, m_parts.port, m_pause).SendParameters();
}
