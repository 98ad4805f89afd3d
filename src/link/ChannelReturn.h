#pragma once

#include <string>

#include "channel/DetectorChannel.h"
#include "link/ChannelSetup.h"
#include "link/UnitExchange.h"

// What one channel gets back when a lost unit returns: the setup it had, and its suspended
// recording.
class CChannelReturn {
public:
    // What became of a channel's recording when the unit came back.
    enum class ERecording { NotSuspended, Resumed, OtherHead, HeadUnknown, FileUnavailable };
    // What a channel found when the unit came back.
    struct SFound {
        ERecording recording = ERecording::NotSuspended;
        // Its head record could not be read: it keeps the one it had.
        bool bHeadUnread = false;
        // In use, and its status could not be read: the program's settings were sent instead.
        bool bSettingsSent = false;
        // The range they were sent with (CHeadSettingsFit::RangeText).
        std::string strSentRange;
    };

    explicit CChannelReturn(CUnitExchange& exchange) : m_exchange(exchange) {}

    // The setup the channel had, given back to it, and to the unit where the unit lacks it.
    SFound GiveBackSetup(CDetectorChannel& channel, const CChannelSetup& setup, bool bSameHead,
                         bool bStatusRead);
    static ERecording ResumeRecording(CDetectorChannel& channel, const SFound& found,
                                      bool bSameHead);

private:
    CUnitExchange& m_exchange;
};
