#include "link/HeadSettingsFit.h"

#include <algorithm>
#include <cmath>

#include "channel/MonitorScales.h"

namespace {
constexpr const char* kNoRangeText = "N/A";
}  // namespace

void CHeadSettingsFit::Apply(CDetectorChannel& channel)
{
    SUnitSettingValues values = channel.Settings().unit;
    values.m_nScale = FittedScale(channel);
    values.m_nWavelength = FittedWavelength(channel);
    channel.ApplyUnitSettings(values);
}

std::string CHeadSettingsFit::RangeText(const CDetectorChannel& channel)
{
    if (!theScales.IsRow(channel.m_nScale)) {
        return kNoRangeText;
    }
    std::string text;
    theScales[channel.m_nScale].FormatFullScale(text);
    std::string unit;
    channel.GetUnit(unit);
    return text + unit;
}

// A range the head has is kept: it is the one last read from the unit or set by the user.
// Any other says nothing of the light; the last value measured does, when there is one.
// Without it the head's default is taken: an energy head drops every pulse under its
// trigger level, which is a share of the range, so it starts on its lowest range, where an
// overdriven pulse still shows (as over range); a power head always reads, and its highest
// range is the one the light cannot overdrive.
int CHeadSettingsFit::FittedScale(const CDetectorChannel& channel)
{
    int nLowest = channel.m_nScale;
    int nHighest = channel.m_nScale;
    channel.GetMinScale(nLowest);
    channel.GetMaxScale(nHighest);
    if (nLowest > nHighest || (channel.m_nScale >= nLowest && channel.m_nScale <= nHighest)) {
        return channel.m_nScale;
    }
    if (const int nHolding = RowHolding(channel.m_fValue, nLowest, nHighest); nHolding >= 0) {
        return nHolding;
    }
    return channel.IsEnergyPath() ? nLowest : nHighest;
}

int CHeadSettingsFit::RowHolding(float fValue, int nLowest, int nHighest)
{
    const float fMagnitude = std::fabs(fValue);
    if (!std::isfinite(fMagnitude) || fMagnitude == 0.0f) {
        return -1;
    }
    for (int nRow = nLowest; nRow < nHighest; ++nRow) {
        if (theScales.IsRow(nRow) && fMagnitude < theScales[nRow].FullScale()) {
            return nRow;
        }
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
