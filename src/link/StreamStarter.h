#pragma once

#include <array>
#include <functional>
#include <vector>

#include "common/Clock.h"
#include "link/LinkParts.h"
#include "link/UnitExchange.h"

// Puts a connected unit to work: the reader thread started on the port, and the streams of
// the channels in use that are checked.
class CStreamStarter {
public:
    CStreamStarter(const SLinkParts& parts, CUnitExchange& exchange, const CClock& clock,
                   std::function<void()> startReader);

    void StartReader();
    // Which streams run from now on: those of the channels in use that are checked. The
    // numbers of those channels.
    std::vector<int> MarkStreams(std::array<bool, 2> bChecked);
    void StartStreams(std::array<bool, 2> bChecked);
    // Those that ran before the unit went away.
    void StartStreamsThatRan();

private:
    SLinkParts m_parts;
    CUnitExchange& m_exchange;
    const CClock& m_clock;
    std::function<void()> m_startReader;
};
