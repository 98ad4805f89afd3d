#pragma once

#include <string_view>

#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "link/UnitPort.h"

// The commands that change one channel's settings in the unit. The channel itself knows
// nothing of the port; this works on a channel and the port together.
class CChannelCommands {
public:
    CChannelCommands(CDetectorChannel& channel, CUnitPort& port, CPause& pause)
        : m_channel(channel), m_port(port), m_pause(pause)
    {
    }

    // Writes the command when the port is open, then gives the unit its time to act on it
    // in any case.
    void SendCommand(std::string_view command);
    // The setting commands of a channel in use (UnitSettingTable, in the order of its head);
    // nothing at all for one that is not.
    void SendParameters();
    // One scale step, when the port is open, the channel is in use and the head has a scale
    // there. The unit does not confirm: the local scale follows the command at once.
    void ScaleUp();
    void ScaleDown();
    bool CanScaleDown() const;

private:
    bool CanStepScale() const;
    void StepScale(std::string_view command, int nStep);

    CDetectorChannel& m_channel;
    CUnitPort& m_port;
    CPause& m_pause;
};
