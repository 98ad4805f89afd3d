#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "channel/DetectorChannel.h"

// The unit's settings of one input, one row each: the channel's field, the command that sets
// it, where the status reply carries it, and which heads have it. The rows stand in the order
// the unit is sent them. Adding a setting is its name and field (channel/ChannelSettings.h),
// its command (UnitCommands) and a row here; a switch in the Status dialog's menus is an entry
// of Resource::kStatusSwitches.
struct SUnitSettingRow {
    EUnitSetting eSetting;
    int32_t SUnitSettingValues::*pField;
    std::string (*command)(int nChannel, int nValue);
    int nStatusIndex;  // of the record in the "*ST" reply
    // On a head whose calibrated wavelengths depend on its attenuator (the photodiode), the
    // unit takes this setting only once the attenuator is set: it is sent right after it.
    bool bFollowsAttenuator;
    // Whether the head on the channel has it; a switch it lacks answers "Not available".
    bool (*isOffered)(const CDetectorChannel& channel);
};

namespace UnitSettingTable {

std::span<const SUnitSettingRow> Rows();
const SUnitSettingRow& Row(EUnitSetting eSetting);
// Null for an index that carries no setting.
const SUnitSettingRow* RowAtStatusIndex(int nIndex);
// The rows in the order a head of this type is sent them.
std::vector<const SUnitSettingRow*> SendOrder(int32_t nDetectorType);

}  // namespace UnitSettingTable
