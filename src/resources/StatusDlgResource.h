#pragma once

#include <array>

#include "channel/ChannelSettings.h"

// The Status dialog: its control ids (template 130), the commands of its menu bar (menu 134)
// and its texts. Tests find the controls by these ids, which are their object names.

namespace Resource {

inline constexpr const char* kStatusCaption = "Status";
inline constexpr int ID_STATUS_APPLY = 1;  // "Apply", the default button

// The controls of one channel's frame.
struct SStatusChannelIds {
    int nCheck;
    int nName;
    int nScale;
    int nWavelength;
    int nTriggerLevel;
    int nMultiplier;
    int nOffset;
    int nFileName;
    int nBrowse;
    int nSampleRate;
    int nSampleRateUnit;
    int nSamplePeriod;
    int nSamplePeriodUnit;
    int nTotalDuration;
    int nTotalDurationUnit;
    int nTimeStamp;
};

inline constexpr SStatusChannelIds kStatusChannel1Ids = {
    1027, 1002, 1006, 1055, 1005, 1007, 1008, 1010, 1018, 1011, 1015, 1012, 1016, 1013, 1017, 1014};
inline constexpr SStatusChannelIds kStatusChannel2Ids = {
    1026, 1036, 1041, 1037, 1038, 1039, 1040, 1042, 1050, 1043, 1047, 1044, 1048, 1045, 1049, 1046};

// Menu 134.
inline constexpr int ID_SAVE_STATUS = 32788;
inline constexpr int ID_LOAD_STATUS = 32789;
// The recent status files take this id and the next three, newest first. Inside the dialog
// they reach the dialog's own list, not the layouts of the main menu.
inline constexpr int ID_RECENT_STATUS = 57616;
inline constexpr int kRecentStatusCount = 4;
inline constexpr int ID_ANTICIPATION_1 = 32790;
inline constexpr int ID_ENERGY_MODE_1 = 32791;
inline constexpr int ID_ATTENUATOR_1 = 32793;
inline constexpr int ID_EXTERNAL_TRIGGER_1 = 32792;
inline constexpr int ID_SYNCHRONISED_1 = 32830;
inline constexpr int ID_ANTICIPATION_2 = 32794;
inline constexpr int ID_ENERGY_MODE_2 = 32795;
inline constexpr int ID_ATTENUATOR_2 = 32796;
inline constexpr int ID_EXTERNAL_TRIGGER_2 = 32797;
inline constexpr int ID_SYNCHRONOUS_2 = 32831;

// The unit settings each channel's menu switches, in the menu's order; "Synchronised
// Acquisition" or "Synchronous Acquisition" follows them.
struct SStatusSwitch {
    EUnitSetting eSetting;
    const char* pszText;
    std::array<int, 2> menuIds;  // channel 1's, channel 2's
};
inline constexpr std::array<SStatusSwitch, 4> kStatusSwitches = {{
    {EUnitSetting::Anticipation, "Anticipation", {ID_ANTICIPATION_1, ID_ANTICIPATION_2}},
    {EUnitSetting::EnergyMode, "Energy Mode", {ID_ENERGY_MODE_1, ID_ENERGY_MODE_2}},
    {EUnitSetting::Attenuator, "Attenuator", {ID_ATTENUATOR_1, ID_ATTENUATOR_2}},
    {EUnitSetting::ExternalTrigger,
     "External Trigger",
     {ID_EXTERNAL_TRIGGER_1, ID_EXTERNAL_TRIGGER_2}},
}};

inline constexpr const char* kRecentStatusText = "Recent Files";
inline constexpr const char* kRecentStatusSection = "Zentrix//MRUStatus";
inline constexpr int kRecentStatusDisplayLength = 30;

// Messages.
inline constexpr const char* kNotAvailableText = "Not available";
inline constexpr const char* kWrongFileVersionText = "Wrong File Version";
inline constexpr const char* kRangeFloatFormat =
    "Please select %s of channel %i between %g and %g.";
inline constexpr const char* kRangeIntFormat = "Please select %s of channel %i between %i and %i.";
inline constexpr const char* kTriggerLevelName = "trigger level";
inline constexpr const char* kWavelengthName = "wavelenght";
inline constexpr const char* kSampleRateName = "SampleRate";

}  // namespace Resource
