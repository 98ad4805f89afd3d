#include "link/HeadSettingsFit.h"

#include <algorithm>

void CHeadSettingsFit::Apply(CDetectorChannel& channel)
{
    SUnitSettingValues values = channel.Settings().unit;
    values.m_nScale = FittedScale(channel);
    values.m_nWavelength = FittedWavelength(channel);
    channel.ApplyUnitSettings(values);
}

// A row the head does not have says nothing of the light it measures: its highest range is
// the one that light cannot overdrive.
int CHeadSettingsFit::FittedScale(const CDetectorChannel& channel)
{
    int nLowest = channel.m_nScale;
    int nHighest = channel.m_nScale;
    channel.GetMinScale(nLowest);
    channel.GetMaxScale(nHighest);
    if (nLowest > nHighest || (channel.m_nScale >= nLowest && channel.m_nScale <= nHighest)) {
        return channel.m_nScale;
    }
    return nHighest;
}

int CHeadSettingsFit::FittedWavelength(const CDetectorChannel& channel)
{
    const int nLowest = channel.GetMinWavelength();
    const int nHighest = channel.GetMaxWavelength();
    // A head without a calibrated wavelength has nothing to fit to.
    if (nLowest <= 0 || nLowest > nHighest) {
        return channel.m_nWavelength;
    }
    return std::clamp(channel.m_nWavelength, nLowest, nHighest);
}
