/*
 * Puts the connected unit to work through the shared link state. StartReader clears old reply
 * bytes, runs the injected reader-start callback and records the connect time. MarkStreams stores
 * in that state which streams run. StartStreams and StartStreamsThatRan then write the start
 * commands for those channels.
 */
#include "link/StreamStarter.h"

#include <utility>

#include "link/UnitCommands.h"

CStreamStarter::CStreamStarter(const SLinkParts& parts, CUnitExchange& exchange,
                               const CClock& clock, std::function<void()> startReader)
    : m_parts(parts), m_exchange(exchange), m_clock(clock), m_startReader(std::move(startReader))
{
}

void CStreamStarter::StartReader()
{
    // This must come before the reader starts, or the rest of a late reply would be read as
    // samples.
    m_exchange.Replies().DiscardLeftovers();
    m_startReader();
    m_parts.state.m_dwConnectTime = m_clock.TickCount();
}

std::vector<int> CStreamStarter::MarkStreams(std::array<bool, 2> bChecked)
{
    std::vector<int> started;
    const std::array<CDetectorChannel*, 2> channels = m_parts.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const bool bStart = channels[i]->IsActive() && bChecked[i];
        // Both flags are written, and an unstarted channel's flag is cleared to 0.
        // StartStreamsThatRan therefore replays only the choice made by the latest call.
        m_parts.state.m_bStreamStarted[i] = bStart ? 1 : 0;
        if (bStart) {
            started.push_back(channels[i]->m_nChannel);
        }
    }
    return started;
}

void CStreamStarter::StartStreams(std::array<bool, 2> bChecked)
{
    // Channel numbers 1 and 2 index Channels() at 0 and 1.
    for (int nChannel : MarkStreams(bChecked)) {
        // A recording that runs on (through a reset, or a close and open) keeps counting its
        // time from its start.
        m_parts.Channels()[nChannel - 1]->PrepareAcquisitionForStream();
        m_exchange.Write(UnitCommands::StartStream(nChannel));
    }
}

void CStreamStarter::StartStreamsThatRan()
{
    const std::array<int, 2>& bStarted = m_parts.state.m_bStreamStarted;
    StartStreams({bStarted[0] != 0, bStarted[1] != 0});
}
