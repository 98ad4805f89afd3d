#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "archive/StatusFile.h"
#include "link/UnitSettingTable.h"

// The Status dialog's side of the unit's settings (link/UnitSettingTable): the switches of its
// channel menus and the slots of a status file, each keyed by the table's row. The scale, the
// wavelength and the trigger level are fields of the channel's frame instead.
namespace StatusSettingItems {

// A switch in each channel's menu, flipping the setting for that channel.
struct SSwitch {
    EUnitSetting eSetting;
    const char* pszText;
    std::array<int, 2> menuIds;  // channel 1's, channel 2's
};

// A setting a status file holds as the number the channel has.
struct SFileSlot {
    EUnitSetting eSetting;
    int32_t SStatusFileBlock::*pSlot;
};

// In the order of the menus.
std::span<const SSwitch> Switches();
std::span<const SFileSlot> FileSlots();

}  // namespace StatusSettingItems
