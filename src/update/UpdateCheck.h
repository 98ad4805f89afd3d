#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/Prompt.h"
#include "update/UrlOpener.h"
#include "update/VersionSource.h"

// Compares the running program's version with the one published on the download server,
// tells the user the outcome and, when a newer version exists and the user wants it, opens
// the published information page. A check lives for one Run; nothing is kept between checks,
// so every check asks the server again.
class CUpdateCheck {
public:
    // The address of the version file.
    static constexpr int IDS_VERSION_FILE_ADDRESS = 104;

    // The texts the user sees.
    static constexpr const char* kNewerVersionFormat =
        "You currently use version %u.%u.%u.%u of this program. The newest version %u.%u.%u.%u "
        "is available online. Do you want to see more information?";
    static constexpr const char* kUpToDateText = "No Updates available.";
    static constexpr const char* kCheckFailedText = "Unable to check for updates.";

    struct SServices {
        CPrompt& prompt;
        CVersionSource& source;
        CUrlOpener& opener;
        // The text of a string resource; the program keeps the version file's address as a
        // setting.
        std::function<std::string(int nStringId)> loadString;
        // "major.minor.build.revision"; the program's own version unless a test says otherwise.
        std::string strRunningVersion = ZENTRIX_VERSION_TEXT;
    };

    explicit CUpdateCheck(SServices services);

    void Run(const std::string& strAddress);
    void Run(int nStringId);
    void ReportNewerVersion(uint32_t dwRunningHigh, uint32_t dwRunningLow, uint32_t dwPublishedHigh,
                            uint32_t dwPublishedLow, const std::string& strPage);
    void ReportUpToDate(uint32_t dwRunningHigh, uint32_t dwRunningLow);
    void ReportFailure(uint32_t dwRunningHigh, uint32_t dwRunningLow);

    // False when the running version is unknown.
    bool GetRunningVersion(uint32_t& dwHigh, uint32_t& dwLow) const;

    // Opens a web page in the user's browser; any other address is not opened and nothing is
    // shown.
    void OpenUrl(const std::string& strUrl);

    static std::string NewerVersionText(uint32_t dwRunningHigh, uint32_t dwRunningLow,
                                        uint32_t dwPublishedHigh, uint32_t dwPublishedLow);

private:
    SServices m_services;
};
