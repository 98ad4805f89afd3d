/*
 * Tests that a stored status file is read and applied to two channels and the unit, or refused
 * without changing either. The fixture plugs an energy head into each channel and opens a fake
 * port. WriteFile fills every block with accepted values, lets one case change them, stores the
 * file through CArchive and writes it to `unit.sta` in a temporary folder. Application builds the
 * applier over the channels, port, pause and message collector. Each test then compares channel
 * settings, the bytes written to the port and the collected messages against what they were before
 * Apply.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "archive/StatusFile.h"
#include "gui_support/FakeUnitPort.h"
#include "gui_support/NoPause.h"
#include "settings/StatusFileApplication.h"
#include "support/PromptTexts.h"
#include "support/TestHead.h"

namespace {

// Two energy heads, as a connection leaves them, on an open port.
class StatusFileApplicationTest : public ::testing::Test {
public:
    // Runs before each test body, so WriteFile reads channel 1's minimum wavelength only after a
    // head has been plugged in.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        for (CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
            CTestHead(kEnergyHead).PlugInto(*pChannel);
        }
        // The port is open so that Apply can send settings to the unit; the tests judge success by
        // what reached `m_written`.
        m_port.OpenNamed("ttyUSB0");
    }

    // A status file whose blocks a case changes from good ones.
    QString WriteFile(const std::function<void(CStatusFile&)>& change)
    {
        CStatusFile file;
        // Every block gets the same accepted values, so a case's change is the only reason a file
        // can fail or differ between channels.
        for (SStatusFileBlock& block : file.m_blocks) {
            block.m_nWavelength = m_channel1.GetMinWavelength();
            block.m_strTriggerLevel = "20";
            block.m_strFileName = m_folder.filePath("channel.txt").toStdString();
            block.m_nSampleRate = 10;
            block.m_nSampleRateUnit = 1;
        }
        // The case's change runs after the defaults, so it overrides just the fields it sets.
        change(file);
        // The file on disk holds exactly the archive's bytes, in the form Apply reads back.
        CArchive ar = CArchive::ForStoring();
        file.Store(ar);
        // Every call writes the same `unit.sta`, so each case replaces the file the previous case
        // left.
        const QString strPath = m_folder.filePath("unit.sta");
        QFile out(strPath);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(ar.Bytes().data()),
                  static_cast<qint64>(ar.Bytes().size()));
        return strPath;
    }

    // A new applier for each call, reading the given path.
    CStatusFileApplication Application(const QString& strPath)
    {
        return CStatusFileApplication({m_channel1, m_channel2, m_port, m_pause, m_messages},
                                      strPath);
    }

    QTemporaryDir m_folder;
    CDetectorChannel m_channel1{1};
    CDetectorChannel m_channel2{2};
    CFakeUnitPort m_port;
    CNoPause m_pause;
    CPromptTexts m_messages;
};

TEST_F(StatusFileApplicationTest, AppliesAGoodFileAndSendsItToTheUnit)
{
    const QString strPath =
        WriteFile([](CStatusFile& file) { file.m_blocks[1].m_strTriggerLevel = "35"; });
    // Only what Apply sends counts; anything written before it is dropped.
    m_port.m_written.clear();
    EXPECT_TRUE(Application(strPath).Apply());
    EXPECT_TRUE(m_messages.m_texts.empty());
    EXPECT_EQ(m_channel2.Settings().strFileName, m_folder.filePath("channel.txt").toStdString());
    // Channel 2's block sets 35 against channel 1's 20, so unequal trigger levels show each block
    // reached its own channel.
    EXPECT_NE(m_channel2.Settings().unit.m_nTriggerLevel,
              m_channel1.Settings().unit.m_nTriggerLevel);
    EXPECT_FALSE(m_port.m_written.empty());
}

// A file that cannot be read, or whose values fail the checks of "Apply", is told of, and the
// channels and the unit keep the settings they have.
TEST_F(StatusFileApplicationTest, KeepsTheUnitsSettingsWhenTheFileCannotBeApplied)
{
    const struct {
        const char* pszName;
        // A function of the fixture, because the file is written only when the case runs, and the
        // missing case names a file that is never written.
        std::function<QString(StatusFileApplicationTest&)> path;
        const char* pszMessagePart;
    } cases[] = {
        {"missing", [](StatusFileApplicationTest& t) { return t.m_folder.filePath("none.sta"); },
         "none.sta was not found."},
        {"trigger level out of range",
         [](StatusFileApplicationTest& t) {
             // 500 must fall outside the trigger levels Apply accepts, and the message must name
             // channel 2, whose block holds it.
             return t.WriteFile(
                 [](CStatusFile& file) { file.m_blocks[1].m_strTriggerLevel = "500"; });
         },
         "trigger level of channel 2"},
        {"sampling rate out of range",
         [](StatusFileApplicationTest& t) {
             return t.WriteFile([](CStatusFile& file) {
                 // A rate of 500 with unit position 0 is refused for channel 1.
                 file.m_blocks[0].m_nSampleRate = 500;
                 file.m_blocks[0].m_nSampleRateUnit = 0;
             });
         },
         "SampleRate of channel 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const QString strPath = c.path(*this);
        // Settings are copied before Apply so that a refused file can be shown to leave them
        // untouched.
        const SChannelSettings before1 = m_channel1.Settings();
        const SChannelSettings before2 = m_channel2.Settings();
        m_port.m_written.clear();
        m_messages.m_texts.clear();

        EXPECT_FALSE(Application(strPath).Apply());
        // One failing file gives exactly one message, not one per failed check.
        ASSERT_EQ(m_messages.m_texts.size(), 1u);
        EXPECT_NE(m_messages.m_texts[0].find(c.pszMessagePart), std::string::npos)
            << m_messages.m_texts[0];
        // A refused file sends nothing to the unit.
        EXPECT_TRUE(m_port.m_written.empty());
        EXPECT_EQ(m_channel1.Settings().strFileName, before1.strFileName);
        EXPECT_EQ(m_channel2.Settings().strFileName, before2.strFileName);
        EXPECT_EQ(m_channel2.Settings().unit.m_nTriggerLevel, before2.unit.m_nTriggerLevel);
        EXPECT_EQ(m_channel1.Settings().recording.m_nSampleRate, before1.recording.m_nSampleRate);
    }
}

// The lists of a status file select only what they hold: a unit position beyond its list
// leaves the channel's unit as it is, rather than putting an unknown unit into the recording.
TEST_F(StatusFileApplicationTest, KeepsTheChannelsUnitWhereTheFilesListPositionIsUnknown)
{
    // Position 42 lies beyond the unit list; Apply still succeeds, and only this field is left as
    // it was.
    const int32_t nUnitBefore = m_channel1.Settings().recording.m_nTotalDurationUnit;
    const QString strPath =
        WriteFile([](CStatusFile& file) { file.m_blocks[0].m_nTotalDurationUnit = 42; });
    EXPECT_TRUE(Application(strPath).Apply());
    EXPECT_EQ(m_channel1.Settings().recording.m_nTotalDurationUnit, nUnitBefore);
}

}  // namespace
