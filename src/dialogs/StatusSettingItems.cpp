#include "dialogs/StatusSettingItems.h"

#include "resources/StatusDlgResource.h"

namespace StatusSettingItems {
namespace {

using namespace Resource;
using E = EUnitSetting;

constexpr std::array<SSwitch, 4> kSwitches = {{
    {E::Anticipation, "Anticipation", {ID_ANTICIPATION_1, ID_ANTICIPATION_2}},
    {E::EnergyMode, "Energy Mode", {ID_ENERGY_MODE_1, ID_ENERGY_MODE_2}},
    {E::Attenuator, "Attenuator", {ID_ATTENUATOR_1, ID_ATTENUATOR_2}},
    {E::ExternalTrigger, "External Trigger", {ID_EXTERNAL_TRIGGER_1, ID_EXTERNAL_TRIGGER_2}},
}};

// The scale and the trigger level are in the file as the dialog's list and text have them.
constexpr std::array<SFileSlot, 3> kFileSlots = {{
    {E::Wavelength, &SStatusFileBlock::m_nWavelength},
    {E::Attenuator, &SStatusFileBlock::m_bAttenuator},
    {E::ExternalTrigger, &SStatusFileBlock::m_bExternalTrigger},
}};

}  // namespace

std::span<const SSwitch> Switches()
{
    return kSwitches;
}

std::span<const SFileSlot> FileSlots()
{
    return kFileSlots;
}

}  // namespace StatusSettingItems
