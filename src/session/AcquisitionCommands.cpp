/*
 * Carries out the Acquisition menu's toggles on the two channels and uses the prompt to tell the
 * user why a command was refused or failed.
 */
#include "session/AcquisitionCommands.h"

#include "resources/Resource.h"

void CAcquisitionCommands::ToggleChannel(CDetectorChannel& channel)
{
    if (channel.IsAcquiring()) {
        channel.StopAcquisition();
        return;
    }
    if (channel.m_strFileName.empty()) {
        m_prompt.Warning(Resource::kNoFileSelectedText);
        return;
    }
    // A start that tests false carries its reason in strRefusal, which is shown as an error.
    if (const SRecordingStart start = channel.StartAcquisition(); !start) {
        m_prompt.Error(start.strRefusal);
    }
}

void CAcquisitionCommands::ToggleBoth()
{
    const auto recordingInUse = [](const CDetectorChannel& channel) {
        return channel.IsActive() && channel.IsAcquiring();
    };
    // Channel 1 recording while channel 2 is not in use gives true against false, so the command
    // is refused. When both give false, each channel goes through ToggleChannel's own checks.
    if (recordingInUse(m_channel1) != recordingInUse(m_channel2)) {
        m_prompt.Warning(Resource::kBothSameStateText);
        return;
    }
    ToggleChannel(m_channel1);
    ToggleChannel(m_channel2);
}

void CAcquisitionCommands::ToggleSynchronous(std::atomic<int>& bSynchronous,
                                             const std::function<bool()>& runNotice)
{
    if (!m_channel1.IsActive() || !m_channel2.IsActive()) {
        m_prompt.Warning(Resource::kBothConnectedText);
        return;
    }
    // Turning the mode off needs no confirmation; turning it on stores 1 only when runNotice
    // returns true.
    if (bSynchronous.load() != 0) {
        bSynchronous.store(0);
    } else if (runNotice()) {
        bSynchronous.store(1);
    }
}
