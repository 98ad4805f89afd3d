/*
 * Answers each feature question from the channel's detector type through HeadType tests. Energy
 * mode also needs a positive energy calibration, and the pulse and wavelength checks apply only to
 * an active channel.
 */
#include "dialogs/HeadFeatures.h"

#include "channel/HeadType.h"

bool CHeadFeatures::HasAnticipation() const
{
    return HeadType::ReadsPower(Type());
}

bool CHeadFeatures::HasEnergyMode() const
{
    return HeadType::IsThermal(Type()) && m_channel.EnergyModeCalibration() > 0.0f;
}

bool CHeadFeatures::HasAttenuator() const
{
    return HeadType::HasAttenuator(Type());
}

bool CHeadFeatures::HasExternalTrigger() const
{
    return HeadType::IsEnergyHead(Type());
}

bool CHeadFeatures::AttenuatorMovesWavelength() const
{
    return HeadType::HasAttenuatorCalibration(Type());
}

bool CHeadFeatures::UsesTriggerLevel(bool bDialogEnergyMode) const
{
    // For example, a head that reads power uses the level only when bDialogEnergyMode is true, and
    // any other head always uses it.
    return !HeadType::ReadsPower(Type()) || bDialogEnergyMode;
}

bool CHeadFeatures::MeasuresPulses() const
{
    return m_channel.IsActive() && m_channel.IsEnergyPath();
}

bool CHeadFeatures::ChecksWavelength() const
{
    return m_channel.IsActive() && !HeadType::IsBroadband(Type());
}
