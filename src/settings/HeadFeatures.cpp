/*
 * Answers the Status dialog's questions about one channel's head. The answers come from the
 * detector type through HeadType and from the channel's present state; scale ranges come from the
 * channel.
 */
#include "settings/HeadFeatures.h"

#include "channel/HeadType.h"

bool CHeadFeatures::AttenuatorMovesWavelength() const
{
    return HeadType::HasAttenuatorCalibration(Type());
}

bool CHeadFeatures::UsesTriggerLevel(bool bDialogEnergyMode) const
{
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

CHeadFeatures::SScaleRows CHeadFeatures::ScaleRowsOfMode(bool bEnergyMode) const
{
    SScaleRows rows;
    // The getter is chosen by the mode asked about, not by the mode the channel is in now.
    if (bEnergyMode) {
        m_channel.GetScaleRange(rows.nFirst, rows.nLast, rows.nCurrent);
    } else {
        m_channel.GetPowerScaleRange(rows.nFirst, rows.nLast, rows.nCurrent);
    }
    return rows;
}
