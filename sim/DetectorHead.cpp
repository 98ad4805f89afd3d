/*
 * Works out by head type whether readings are pulse energies, and Rows uses that to choose the
 * head's energy or power row range.
 */
#include "sim/DetectorHead.h"

#include <algorithm>

namespace kelvra {

int CScaleRange::Clamp(int row) const
{
    return std::clamp(row, m_nLowest, m_nHighest);
}

bool CDetectorHead::MeasuresEnergy(bool energyMode) const
{
    // Types 1003, 1004 and 3004 always measure energy; 3005 and an empty input never do.
    switch (m_nType) {
        case 2:
        case 3:
            return energyMode && OffersEnergyMode();
        case 1003:
        case 1004:
        case 3004:
            return true;
        default:
            return false;
    }
}

CScaleRange CDetectorHead::Rows(bool energyMode) const
{
    return MeasuresEnergy(energyMode) ? m_energyRows : m_powerRows;
}

}  // namespace kelvra
