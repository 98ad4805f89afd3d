#include "session/StatusAfterConnect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <string>
#include <vector>

#include "link/PromptText.h"
#include "session/AcquisitionCommands.h"
#include "session/SessionPrompt.h"
#include "support/PromptTexts.h"
#include "support/TestHead.h"

namespace {

// A run started to record, after a connection that read the head records it says it read:
// both channels carry an energy head from an earlier connection and name a file.
class StatusAfterConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        for (CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
            CTestHead(kEnergyHead).PlugInto(*pChannel);
            const std::lock_guard lock(pChannel->Mutex());
            pChannel->m_strFileName = FileName(pChannel->m_nChannel);
        }
        m_statusAfterConnect.SetRecordAfterConnect(true);
    }
    void TearDown() override
    {
        m_channel1.StopAcquisition();
        m_channel2.StopAcquisition();
    }

    std::string FileName(int nChannel) const
    {
        return m_folder.filePath(QString("channel%1.txt").arg(nChannel)).toStdString();
    }

    QTemporaryDir m_folder;
    CHistogramScrollCounter m_scroll;
    CDetectorChannel m_channel1{1, CSteadyClock::Instance(), m_scroll};
    CDetectorChannel m_channel2{2, CSteadyClock::Instance(), m_scroll};
    CPromptTexts m_messages;
    CSessionPrompt m_prompt{m_messages};
    CAcquisitionCommands m_acquisition{m_channel1, m_channel2, m_prompt};
    CLinkState m_state;
    CStatusAfterConnect m_statusAfterConnect{
        [](int bSynchronous) { return CLinkSequences::SStatusChoice{bSynchronous, true, true}; },
        m_prompt, m_acquisition, m_state};
};

// A channel whose head record did not come this time keeps the record it had, which may be
// another head's or none: a file of it would name a head it may not hold, or "N/A", and get
// nothing after its header. It is not started; the user is told once; the other one records.
TEST_F(StatusAfterConnectTest, NoRecordingStartsOnAChannelWhoseHeadRecordWasNotRead)
{
    struct SCase {
        const char* name;
        std::array<int, 2> bHeadRead;
    };
    for (const SCase& c : {SCase{"both read", {1, 1}}, SCase{"channel 1 unread", {0, 1}},
                           SCase{"channel 2 unread", {1, 0}}, SCase{"none read", {0, 0}}}) {
        SCOPED_TRACE(c.name);
        m_messages.m_texts.clear();
        m_state.m_bHeadRead = c.bHeadRead;
        m_statusAfterConnect.Run(0);

        std::vector<std::string> told;
        for (int nChannel : {1, 2}) {
            CDetectorChannel& channel = nChannel == 1 ? m_channel1 : m_channel2;
            const bool bRead = c.bHeadRead[nChannel - 1] != 0;
            EXPECT_EQ(channel.IsAcquiring(), bRead) << "channel " << nChannel;
            EXPECT_EQ(QFile::exists(QString::fromStdString(FileName(nChannel))), bRead)
                << "channel " << nChannel;
            if (!bRead) {
                told.push_back(PromptText(CStatusAfterConnect::kHeadUnreadText, nChannel));
            }
            channel.StopAcquisition();
            QFile::remove(QString::fromStdString(FileName(nChannel)));
        }
        EXPECT_EQ(m_messages.m_texts, told);
    }
}

}  // namespace
