/*
 * Drives CUpdateCheck with fakes that share one CLinkTimeline, so each test compares the ordered
 * list of fetches, prompts and openings with what it expects. The fetch reply and whether the
 * desktop opens a page are set through public fields. A lookup stands in for the string resources.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "link/LinkTimeline.h"
#include "update/UpdateCheck.h"

namespace {

// Records each fetch and each way an address leaves for the browser; the desktop's answer
// is the test's to choose.
class CRecordingSource final : public CVersionSource {
public:
    explicit CRecordingSource(CLinkTimeline& timeline) : m_timeline(timeline) {}
    std::optional<std::string> Fetch(const std::string& strAddress) override
    {
        // Logs before returning, so the fetch shows in the timeline whatever the reply is.
        m_timeline.push_back("fetch " + strAddress);
        return m_reply;
    }
    // Left empty unless a test sets it; it is returned as it stands for every fetch.
    std::optional<std::string> m_reply;

private:
    CLinkTimeline& m_timeline;
};

class CRecordingOpener final : public CUrlOpener {
public:
    explicit CRecordingOpener(CLinkTimeline& timeline) : m_timeline(timeline) {}
    bool OpenWithDesktop(const std::string& strUrl) override
    {
        m_timeline.push_back("desktop " + strUrl);
        // When this is false, OpenWithDesktop reports failure, which is the case where the check
        // goes on to StartBrowser.
        return m_bDesktopOpens;
    }
    void StartBrowser(const std::string& strUrl) override
    {
        m_timeline.push_back("browser " + strUrl);
    }
    bool m_bDesktopOpens = true;

private:
    CLinkTimeline& m_timeline;
};

class UpdateCheckTest : public testing::Test {
protected:
    // The lookup answers only IDS_VERSION_FILE_ADDRESS, with a fixed address, and gives empty text
    // for every other id. The running version is passed in as text.
    CUpdateCheck MakeCheck(const std::string& strRunningVersion)
    {
        return CUpdateCheck({m_prompt, m_source, m_opener,
                             [](int nStringId) {
                                 return nStringId == CUpdateCheck::IDS_VERSION_FILE_ADDRESS
                                            ? std::string("http://server.invalid/v.txt")
                                            : std::string();
                             },
                             strRunningVersion});
    }

    // Declared before the fakes, because each fake holds a reference to it and members are built
    // in declaration order.
    CLinkTimeline m_timeline;
    CScriptedPrompt m_prompt{m_timeline};
    CRecordingSource m_source{m_timeline};
    CRecordingOpener m_opener{m_timeline};
};

// A version the check cannot read would silently turn every check into nothing.
TEST_F(UpdateCheckTest, TheProgramsOwnVersionIsReadable)
{
    uint32_t dwHigh = 0;
    uint32_t dwLow = 0;
    // Built without a running-version argument. On failure the build's ZENTRIX_VERSION_TEXT is
    // printed, so the text that could not be read shows in the output.
    EXPECT_TRUE(CUpdateCheck({m_prompt, m_source, m_opener, {}}).GetRunningVersion(dwHigh, dwLow))
        << ZENTRIX_VERSION_TEXT;
}

TEST_F(UpdateCheckTest, WithoutARunningVersionNothingIsAskedOrShown)
{
    // "1.0" has only two parts, so it is no version. The empty timeline shows that neither a fetch
    // nor a prompt took place.
    MakeCheck("1.0").Run(CUpdateCheck::IDS_VERSION_FILE_ADDRESS);
    EXPECT_EQ(m_timeline, CLinkTimeline{});
}

TEST_F(UpdateCheckTest, TheAddressComesFromStringResource104)
{
    m_source.m_reply = "65536|131072|";
    MakeCheck("1.0.2.0").Run(CUpdateCheck::IDS_VERSION_FILE_ADDRESS);
    EXPECT_EQ(m_timeline, (CLinkTimeline{"fetch http://server.invalid/v.txt",
                                         "message No Updates available."}));
}

TEST_F(UpdateCheckTest, TheBrowserProgramStartsOnlyWhenTheDesktopCannotOpenThePage)
{
    m_opener.m_bDesktopOpens = false;
    // The trailing CR LF is stripped before either opener sees the address.
    MakeCheck("1.0.2.0").OpenUrl("https://example.invalid/notes\r\n");
    EXPECT_EQ(m_timeline, (CLinkTimeline{"desktop https://example.invalid/notes",
                                         "browser https://example.invalid/notes"}));

    m_timeline.clear();
    m_opener.m_bDesktopOpens = true;
    MakeCheck("1.0.2.0").OpenUrl("https://example.invalid/notes");
    EXPECT_EQ(m_timeline, CLinkTimeline{"desktop https://example.invalid/notes"});

    m_timeline.clear();
    m_opener.m_bDesktopOpens = false;
    // A file address is refused before any opener is called, even though the desktop would fail
    // here.
    MakeCheck("1.0.2.0").OpenUrl("file:///etc/passwd");
    EXPECT_EQ(m_timeline, CLinkTimeline{});
}

}  // namespace
