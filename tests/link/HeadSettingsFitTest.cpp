#include "link/HeadSettingsFit.h"

#include <gtest/gtest.h>

#include "support/TestHead.h"

namespace {

// A range the head has is kept; any other says nothing of the light, so the one the light
// cannot overdrive is taken.
TEST(HeadSettingsFit, ARangeTheHeadDoesNotHaveBecomesItsHighest)
{
    struct SCase {
        int nScale;
        int nFitted;
    };
    for (const SCase c : {SCase{0, 23}, SCase{12, 23}, SCase{13, 13}, SCase{18, 18}, SCase{23, 23},
                          SCase{24, 23}, SCase{-5, 23}}) {
        CDetectorChannel channel(1);
        CTestHead(1003).ScaleRows(13, 23).PlugInto(channel);
        channel.m_nScale = c.nScale;
        CHeadSettingsFit::Apply(channel);
        EXPECT_EQ(channel.m_nScale, c.nFitted) << "row " << c.nScale;
    }
}

}  // namespace
