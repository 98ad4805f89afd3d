#include "dialogs/HeadFeatures.h"

namespace {

constexpr int32_t kThermalBroadband = 2;

bool IsEnergyHead(int32_t nType)
{
    return nType == 1003 || nType == 1004 || nType == 3004;
}

}  // namespace

bool CHeadFeatures::HasAnticipation() const
{
    return CHeadRecord::IsThermalType(Type()) || Type() == kPowerHead;
}

bool CHeadFeatures::HasEnergyMode() const
{
    return CHeadRecord::IsThermalType(Type()) && m_channel.EnergyModeCalibration() > 0.0f;
}

bool CHeadFeatures::HasAttenuator() const
{
    return Type() == 1004 || Type() == kPowerHead;
}

bool CHeadFeatures::HasExternalTrigger() const
{
    return (Type() >= 1001 && Type() <= 1004) || Type() == 3004;
}

bool CHeadFeatures::UsesTriggerLevel(bool bDialogEnergyMode) const
{
    return !(CHeadRecord::IsThermalType(Type()) || Type() == kPowerHead) || bDialogEnergyMode;
}

bool CHeadFeatures::MeasuresPulses() const
{
    if (!m_channel.IsActive()) {
        return false;
    }
    return IsEnergyHead(Type()) ||
           (CHeadRecord::IsThermalType(Type()) && m_channel.m_bEnergyMode != 0);
}

bool CHeadFeatures::ChecksWavelength() const
{
    return m_channel.IsActive() && Type() != kThermalBroadband;
}
