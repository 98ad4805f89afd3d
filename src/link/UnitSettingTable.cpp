/*
 * Holds the unit's settings as one constant array and the lookups over it. Each row's isOffered
 * test decides by the channel's head type. Row looks a row up by setting and RowAtStatusIndex by
 * its index in the status reply. SendOrder gives the rows in sending order for a head type.
 */
#include "link/UnitSettingTable.h"

#include <algorithm>
#include <array>

#include "channel/HeadType.h"
#include "link/UnitCommands.h"

namespace {

// This test is used for settings that every head has: scale, wavelength and trigger level.
bool EveryHead(const CDetectorChannel& /*channel*/)
{
    return true;
}

bool HasEnergyMode(const CDetectorChannel& channel)
{
    // Energy mode needs both a thermal head and a positive energy-mode calibration. A calibration
    // of 0 hides the setting.
    return HeadType::IsThermal(channel.DetectorType()) && channel.EnergyModeCalibration() > 0.0f;
}

bool HasExternalTrigger(const CDetectorChannel& channel)
{
    return HeadType::IsEnergyHead(channel.DetectorType());
}

bool HasAnticipation(const CDetectorChannel& channel)
{
    return HeadType::ReadsPower(channel.DetectorType());
}

bool HasAttenuator(const CDetectorChannel& channel)
{
    return HeadType::HasAttenuator(channel.DetectorType());
}

using S = SUnitSettingValues;
using E = EUnitSetting;

// Status index 3 carries nothing we use.
constexpr std::array<SUnitSettingRow, 7> kRows = {{
    {E::EnergyMode, &S::m_bEnergyMode, UnitCommands::EnergyMode, 7, false, HasEnergyMode},
    {E::Scale, &S::m_nScale, UnitCommands::Scale, 1, false, EveryHead},
    {E::Wavelength, &S::m_nWavelength, UnitCommands::Wavelength, 0, true, EveryHead},
    {E::ExternalTrigger, &S::m_bExternalTrigger, UnitCommands::ExternalTrigger, 5, false,
     HasExternalTrigger},
    {E::Anticipation, &S::m_bAnticipation, UnitCommands::Anticipation, 6, false, HasAnticipation},
    {E::Attenuator, &S::m_bAttenuator, UnitCommands::Attenuator, 4, false, HasAttenuator},
    {E::TriggerLevel, &S::m_nTriggerLevel, UnitCommands::TriggerLevel, 2, false, EveryHead},
}};

}  // namespace

namespace UnitSettingTable {

std::span<const SUnitSettingRow> Rows()
{
    return kRows;
}

const SUnitSettingRow& Row(EUnitSetting eSetting)
{
    // The result is dereferenced without a check, so every setting passed in must have a row.
    return *std::ranges::find(kRows, eSetting, &SUnitSettingRow::eSetting);
}

const SUnitSettingRow* RowAtStatusIndex(int nIndex)
{
    const auto found = std::ranges::find(kRows, nIndex, &SUnitSettingRow::nStatusIndex);
    // Index 3, 8 or any index not in the table gives null.
    return found == kRows.end() ? nullptr : &*found;
}

std::vector<const SUnitSettingRow*> SendOrder(int32_t nDetectorType)
{
    // For a head with attenuator calibration, Wavelength is held back and sent after Attenuator.
    // The order becomes EnergyMode, Scale, ExternalTrigger, Anticipation, Attenuator, Wavelength,
    // TriggerLevel. Any other head gets the table order.
    const bool bAfterAttenuator = HeadType::HasAttenuatorCalibration(nDetectorType);
    std::vector<const SUnitSettingRow*> order;
    std::vector<const SUnitSettingRow*> held;
    for (const SUnitSettingRow& row : kRows) {
        if (bAfterAttenuator && row.bFollowsAttenuator) {
            held.push_back(&row);
            continue;
        }
        order.push_back(&row);
        if (row.eSetting == EUnitSetting::Attenuator) {
            order.insert(order.end(), held.begin(), held.end());
            held.clear();
        }
    }
    return order;
}

}  // namespace UnitSettingTable
