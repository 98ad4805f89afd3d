#include "link/HeadSettingsFit.h"

#include <algorithm>
#include <mutex>

void CHeadSettingsFit::Apply(CDetectorChannel& channel)
{
    const int nScale = FittedScale(channel);
    const int nWavelength = FittedWavelength(channel);
    // The sample path converts with the scale.
    std::lock_guard lock(channel.Mutex());
    channel.m_nScale = nScale;
    channel.m_nWavelength = nWavelength;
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
