#include "link/ChannelReturn.h"

#include "link/HeadSettingsFit.h"

// A unit that kept its power kept its settings; one that was power-cycled, or whose settings
// did not come back, is given what the channel had, which takes the unit a while.
CChannelReturn::SFound CChannelReturn::GiveBackSetup(CDetectorChannel& channel,
                                                     const CChannelSetup& setup, bool bSameHead,
                                                     bool bStatusRead)
{
    bool bUnitHasThem = bStatusRead;
    if (bSameHead) {
        bUnitHasThem = bStatusRead && setup.HasUnitSettingsOf(channel);
        setup.RestoreTo(channel);
    }
    if (!bUnitHasThem) {
        m_exchange.SendSettings(channel);
    }
    SFound found;
    found.bSettingsSent = !bStatusRead && channel.IsActive();
    if (found.bSettingsSent) {
        found.strSentRange = CHeadSettingsFit::RangeText(channel);
    }
    return found;
}

CChannelReturn::ERecording CChannelReturn::ResumeRecording(CDetectorChannel& channel,
                                                           const SFound& found, bool bSameHead)
{
    if (channel.m_bSuspended == 0) {
        return ERecording::NotSuspended;
    }
    // Values of another head, or of one that may be another, do not belong in the file of
    // this one.
    if (found.bHeadUnread || !bSameHead) {
        channel.StopAcquisition();
        return found.bHeadUnread ? ERecording::HeadUnknown : ERecording::OtherHead;
    }
    return channel.ResumeAcquisition() ? ERecording::Resumed : ERecording::FileUnavailable;
}
