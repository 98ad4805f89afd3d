#pragma once

#include <array>
#include <atomic>
#include <functional>

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"

// The Acquisition menu: recording on one channel or on both, and the synchronous mode in
// which the reader takes both channels' samples in step.
class CAcquisitionCommands {
public:
    CAcquisitionCommands(CDetectorChannel& channel1, CDetectorChannel& channel2, CPrompt& prompt)
        : m_channel1(channel1), m_channel2(channel2), m_prompt(prompt)
    {
    }

    // Stops a running recording, or starts one into the channel's chosen file.
    void ToggleChannel(CDetectorChannel& channel);
    // Starts or stops both together; refused while only one of the channels in use records.
    void ToggleBoth();
    // Switches the mode off at once; switches it on only when the user accepts the notice.
    void ToggleSynchronous(std::atomic<int>& bSynchronous, const std::function<bool()>& runNotice);

    // Channels 1 and 2, in that order.
    std::array<CDetectorChannel*, 2> Channels() const { return {&m_channel1, &m_channel2}; }
    bool IsAnyAcquiring() const { return m_channel1.IsAcquiring() || m_channel2.IsAcquiring(); }
    bool AreBothAcquiring() const { return m_channel1.IsAcquiring() && m_channel2.IsAcquiring(); }

private:
    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CPrompt& m_prompt;
};
