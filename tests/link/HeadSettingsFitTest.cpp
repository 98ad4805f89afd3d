#include "link/HeadSettingsFit.h"

#include <gtest/gtest.h>

#include "support/TestHead.h"

namespace {

// A range the head has is kept. Any other says nothing of the light: the range that holds the
// last value read is taken, and without one the head's default, which never silences the
// channel: an energy head's lowest (a pulse under the trigger level of a higher one would be
// dropped), a power head's highest (which the light cannot overdrive).
TEST(HeadSettingsFit, ARangeTheHeadDoesNotHaveBecomesOneThatKeepsTheChannelMeasuring)
{
    struct SCase {
        const char* name;
        int nType;
        int nScale;
        float fLastValue;
        int nFitted;
    };
    // Energy head on rows 10 (100 nJ) to 22 (100 mJ); power head on rows 20 to 30.
    const SCase cases[] = {
        {"energy, a row it has", kEnergyHead, 13, 0.0f, 13},
        {"energy, its highest", kEnergyHead, 22, 0.0f, 22},
        {"energy, start-up row, nothing read", kEnergyHead, 0, 0.0f, 10},
        {"energy, row above, nothing read", kEnergyHead, 23, 0.0f, 10},
        {"energy, 1.5 mJ read", kEnergyHead, 0, 1.5e-3f, 19},
        {"energy, 0.9 mJ read", kEnergyHead, 0, 0.9e-3f, 18},
        {"energy, above all its ranges", kEnergyHead, 0, 5.0f, 22},
        {"power, a row it has", kPowerHead, 25, 0.0f, 25},
        {"power, start-up row, nothing read", kPowerHead, 0, 0.0f, 30},
        {"power, a small negative reading", kPowerHead, 0, -2.0e-3f, 20},
        {"power, 0.2 W read", kPowerHead, 40, 0.2f, 23},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDetectorChannel channel(1);
        const bool bEnergy = c.nType == kEnergyHead;
        CTestHead(c.nType).ScaleRows(bEnergy ? 10 : 20, bEnergy ? 22 : 30).PlugInto(channel);
        channel.m_nScale = c.nScale;
        channel.m_fValue = c.fLastValue;
        CHeadSettingsFit::Apply(channel);
        EXPECT_EQ(channel.m_nScale, c.nFitted);
    }
}

// The user is told which range the unit was given, in the head's unit.
TEST(HeadSettingsFit, TheRangeIsNamedWithItsUnit)
{
    CDetectorChannel energy(1);
    CTestHead(kEnergyHead).Scale(19).PlugInto(energy);
    CDetectorChannel power(2);
    CTestHead(kPowerHead).Scale(kOneWattRow).PlugInto(power);
    EXPECT_EQ(CHeadSettingsFit::RangeText(energy), "3.00 mJ");
    EXPECT_EQ(CHeadSettingsFit::RangeText(power), "1.000 W");
}

}  // namespace
