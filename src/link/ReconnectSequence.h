#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/Clock.h"
#include "common/Pause.h"
#include "link/ChannelSetup.h"
#include "link/LinkFrameHooks.h"
#include "link/LinkParts.h"
#include "link/UnitTalk.h"

// Connects again, asking nothing and showing nothing, to a unit that was lost, and gives
// each channel back the setup and the recording it had.
class CReconnectSequence {
public:
    // What became of a channel's recording when the unit came back.
    enum class ERecording { NotSuspended, Resumed, OtherHead, HeadUnknown, FileUnavailable };
    // What a channel found when the unit came back.
    struct SChannelReturn {
        ERecording recording = ERecording::NotSuspended;
        // Its head record could not be read: it keeps the one it had.
        bool bHeadUnread = false;
        // In use, and its status could not be read: the program's settings were sent instead.
        bool bSettingsSent = false;
    };
    struct SReconnect {
        bool bConnected = false;
        std::array<SChannelReturn, 2> channels{};  // channels 1 and 2
    };
    CReconnectSequence(const SLinkParts& parts, CPause& pause, const SLinkFrameHooks& hooks,
                       const CClock& clock, SUnitTalk talk);

    SReconnect Reconnect(const std::string& strPortPath);
    void KeepSetupsWhileAway();
    void StopWaitingForTheUnit();

private:
    using EReply = CUnitStatusReader::EReply;
    using SStatusReplies = CUnitStatusReader::SStatusReplies;

    // One look at a returned unit, up to the heads; false when the look ends there.
    bool AskTheReturnedUnit(SStatusReplies& statuses, std::array<EReply, 2>& heads);
    void QuietTheUnit();
    SChannelReturn GiveBackSetup(CDetectorChannel& channel, const CChannelSetup& setup,
                                 bool bSameHead, bool bStatusRead);
    static ERecording ResumeRecording(CDetectorChannel& channel, const SChannelReturn& found,
                                      bool bSameHead);
    // The search was called off while this look paused, or the port was let go meanwhile.
    bool IsLookCalledOff() const;
    // The unit answered only in part, or not at all any more: this look ends.
    void GiveUpTheLook(bool bLineLost);

    SLinkParts m_parts;
    CPause& m_pause;
    const SLinkFrameHooks& m_hooks;
    const CClock& m_clock;
    SUnitTalk m_talk;
    // Channels 1 and 2 as they were when the unit went away.
    std::optional<std::array<CChannelSetup, 2>> m_keptSetups;
    // Searches called off so far, and their number when the present look began.
    int m_nCallOffs = 0;
    int m_nCallOffsAtLook = 0;
};
