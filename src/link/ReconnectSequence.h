#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/Clock.h"
#include "common/Pause.h"
#include "link/ChannelReturn.h"
#include "link/ChannelSetup.h"
#include "link/LinkFrameHooks.h"
#include "link/LinkParts.h"
#include "link/UnitTalk.h"

// Connects again, asking nothing and showing nothing, to a unit that was lost, and gives
// each channel back the setup and the recording it had.
class CReconnectSequence {
public:
    using ERecording = CChannelReturn::ERecording;
    using SChannelReturn = CChannelReturn::SFound;
    struct SReconnect {
        bool bConnected = false;
        std::array<SChannelReturn, 2> channels{};  // channels 1 and 2
    };

    CReconnectSequence(const SLinkParts& parts, CPause& pause, const SLinkFrameHooks& hooks,
                       const CClock& clock, SUnitTalk talk);

    // One look at the unit at the path; connected only when all of it went through.
    SReconnect Reconnect(const std::string& strPortPath);
    // Each channel's setup kept as it is now, the recordings suspended.
    void KeepSetupsWhileAway();
    // The kept setups forgotten, the suspended recordings ended, a look under way called off.
    void StopWaitingForTheUnit();

private:
    using EReply = CUnitStatusReader::EReply;
    using SStatusReplies = CUnitStatusReader::SStatusReplies;

    // One look at a returned unit, up to the heads; false when the look ends there.
    bool AskTheReturnedUnit(SStatusReplies& statuses, std::array<EReply, 2>& heads);
    void QuietTheUnit();
    // The search was called off while this look paused, or the port was let go meanwhile.
    bool IsLookCalledOff() const;
    // The unit answered only in part, or not at all any more: this look ends.
    void GiveUpTheLook(bool bLineLost);

    SLinkParts m_parts;
    CPause& m_pause;
    const SLinkFrameHooks& m_hooks;
    const CClock& m_clock;
    SUnitTalk m_talk;
    CChannelReturn m_channelReturn;
    // Channels 1 and 2 as they were when the unit went away.
    std::optional<std::array<CChannelSetup, 2>> m_keptSetups;
    // Searches called off so far, and their number when the present look began.
    int m_nCallOffs = 0;
    int m_nCallOffsAtLook = 0;
};
