#include "link/ChannelSetup.h"

#include <gtest/gtest.h>

#include "link/UnitSettingTable.h"
#include "support/TestHead.h"

namespace {

class ChannelSetupTest : public ::testing::Test {
protected:
    void SetUp() override { CTestHead(kPowerHead).ScaleRows(20, 30).PlugInto(m_channel); }

    CDetectorChannel m_channel{1};
};

// A unit back from a power cycle may report any one of its settings changed: each is kept,
// told apart from the one the channel now has, and put back.
TEST_F(ChannelSetupTest, EveryUnitSettingIsKeptComparedAndPutBack)
{
    for (const SUnitSettingRow& row : UnitSettingTable::Rows()) {
        const CChannelSetup setup = CChannelSetup::Of(m_channel);
        const int32_t nKept = m_channel.*row.pField;
        SUnitSettingValues changed = m_channel.Settings().unit;
        changed.*row.pField = nKept + 1;
        m_channel.ApplyUnitSettings(changed);
        EXPECT_FALSE(setup.HasUnitSettingsOf(m_channel)) << "status index " << row.nStatusIndex;
        setup.RestoreUnitSettingsTo(m_channel);
        EXPECT_EQ(m_channel.*row.pField, nKept) << "status index " << row.nStatusIndex;
        EXPECT_TRUE(setup.HasUnitSettingsOf(m_channel)) << "status index " << row.nStatusIndex;
    }
}

// The recording's settings are the program's own: a status reply says nothing of them, and
// only giving back the whole setup puts them back.
TEST_F(ChannelSetupTest, RecordingSettingsComeBackOnlyWithTheWholeSetup)
{
    const CChannelSetup setup = CChannelSetup::Of(m_channel);
    const SRecordingSettings kept = m_channel.Settings().recording;
    const SRecordingSettings other = {kept.m_nSampleRate + 1,        kept.m_nSampleRateUnit + 1,
                                      kept.m_nSamplePeriod + 1,      kept.m_nSamplePeriodUnit + 1,
                                      kept.m_nTotalDuration + 1,     kept.m_nTotalDurationUnit + 1,
                                      kept.m_bTimeStamp != 0 ? 0 : 1};
    m_channel.ApplyRecordingSettings(other);
    EXPECT_TRUE(setup.HasUnitSettingsOf(m_channel));
    setup.RestoreUnitSettingsTo(m_channel);
    EXPECT_EQ(m_channel.Settings().recording, other);
    setup.RestoreTo(m_channel);
    EXPECT_EQ(m_channel.Settings().recording, kept);
}

}  // namespace
