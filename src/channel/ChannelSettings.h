#pragma once

#include <cstdint>
#include <string>

// The settings the unit keeps for one input and reports in its status reply, by name and as
// the fields the channel holds them in (a base of the channel, so that they are copied and
// compared as one). link/UnitSettingTable says for each which command sets it, where the status
// reply carries it and which heads have it.
enum class EUnitSetting {
    EnergyMode,
    Scale,
    Wavelength,
    ExternalTrigger,
    Anticipation,
    Attenuator,
    TriggerLevel,
};

struct SUnitSettingValues {
    int32_t m_nScale = 0;       // row of theScales
    int32_t m_nWavelength = 0;  // nm
    int32_t m_bExternalTrigger = 0;
    int32_t m_bAttenuator = 0;
    int32_t m_nTriggerLevel = 0;  // 2048 = 100 %
    int32_t m_bEnergyMode = 0;
    int32_t m_bAnticipation = 0;

    bool operator==(const SUnitSettingValues&) const = default;
};

// How a recording samples and how long it runs (the acquisition recorder's settings, without
// its file).
struct SRecordingSettings {
    int32_t m_nSampleRate = 0;
    int32_t m_nSampleRateUnit = 0;
    int32_t m_nSamplePeriod = 0;
    int32_t m_nSamplePeriodUnit = 0;
    int32_t m_nTotalDuration = 0;
    int32_t m_nTotalDurationUnit = 0;
    int32_t m_bTimeStamp = 0;

    bool operator==(const SRecordingSettings&) const = default;
};

// Everything the user sets up on a channel, as one copy taken under the channel's lock.
struct SChannelSettings {
    SUnitSettingValues unit;
    float fMultiplier = 1.0f;
    float fOffset = 0.0f;
    SRecordingSettings recording;
    std::string strFileName;
};
