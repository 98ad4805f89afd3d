#pragma once

#include <cstdint>
#include <string>

#include "channel/DetectorChannel.h"

// What the user has set up on a channel (the unit's settings for it and the recording
// settings), kept together with the head it was set up for. A unit that comes back after a
// power cycle reports its power-on settings, and identifying a head again chooses the
// acquisition defaults of its type; the setup taken before puts the channel back as it was.
class CChannelSetup {
public:
    static CChannelSetup Of(const CDetectorChannel& channel);

    // Whether the channel holds the same head now: the same type and serial number.
    bool IsSameHead(const CDetectorChannel& channel) const;
    // Whether the channel's unit settings (as a status reply just set them) are the ones kept.
    bool HasUnitSettingsOf(const CDetectorChannel& channel) const;
    void RestoreTo(CDetectorChannel& channel) const;
    // Only the unit's settings: what a status reply may have changed.
    void RestoreUnitSettingsTo(CDetectorChannel& channel) const;
    // Only the recording settings: what identifying the head again chose defaults for.
    void RestoreRecordingSettingsTo(CDetectorChannel& channel) const;

private:
    int32_t m_nDetectorType = 0;
    std::string m_strSerialNumber;
    SUnitSettingValues m_unit;
    SRecordingSettings m_recording;
};
