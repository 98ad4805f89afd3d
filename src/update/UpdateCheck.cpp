/*
 * Runs one update check. It parses the running version, fetches the published reply, parses that,
 * compares the two and reports the outcome through the prompt. When a newer version exists, it
 * offers to open the page, and the page's address must pass CWebAddress before it reaches the
 * opener. Only ReportNewerVersion uses the version words it is given.
 */
#include "update/UpdateCheck.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "update/VersionReply.h"
#include "update/WebAddress.h"

namespace {

// Splits a packed word back into its parts: 65538 gives 1 and 2.
unsigned UpperHalf(uint32_t dwWord)
{
    return dwWord >> 16;
}

unsigned LowerHalf(uint32_t dwWord)
{
    return dwWord & 0xFFFF;
}

}  // namespace

CUpdateCheck::CUpdateCheck(SServices services) : m_services(std::move(services)) {}

void CUpdateCheck::Run(const std::string& strAddress)
{
    uint32_t dwHigh = 0;
    uint32_t dwLow = 0;
    // An unreadable running version ends the check silently, before any request is made.
    if (!GetRunningVersion(dwHigh, dwLow)) {
        return;
    }
    const std::optional<std::string> received = m_services.source.Fetch(strAddress);
    // An empty body is treated like no reply at all.
    if (!received || received->empty()) {
        ReportFailure(dwHigh, dwLow);
        return;
    }
    const SVersionReply reply = SVersionReply::Parse(*received);
    // A reply without digits parses to zero words, which are never newer, so it is reported as up
    // to date.
    if (reply.published.IsNewerThan({dwHigh, dwLow})) {
        ReportNewerVersion(dwHigh, dwLow, reply.published.dwHigh, reply.published.dwLow,
                           reply.strPage);
    } else {
        ReportUpToDate(dwHigh, dwLow);
    }
}

void CUpdateCheck::Run(int nStringId)
{
    // The address is looked up through loadString before the check runs.
    Run(m_services.loadString(nStringId));
}

void CUpdateCheck::ReportNewerVersion(uint32_t dwRunningHigh, uint32_t dwRunningLow,
                                      uint32_t dwPublishedHigh, uint32_t dwPublishedLow,
                                      const std::string& strPage)
{
    if (m_services.prompt.Question(
            NewerVersionText(dwRunningHigh, dwRunningLow, dwPublishedHigh, dwPublishedLow))) {
        // The page opens only when the user answers yes.
        OpenUrl(strPage);
    }
}

void CUpdateCheck::ReportUpToDate(uint32_t, uint32_t)
{
    m_services.prompt.Message(kUpToDateText);
}

void CUpdateCheck::ReportFailure(uint32_t, uint32_t)
{
    m_services.prompt.Warning(kCheckFailedText);
}

bool CUpdateCheck::GetRunningVersion(uint32_t& dwHigh, uint32_t& dwLow) const
{
    const std::optional<SProgramVersion> version =
        SProgramVersion::FromText(m_services.strRunningVersion);
    if (!version) {
        return false;
    }
    dwHigh = version->dwHigh;
    dwLow = version->dwLow;
    return true;
}

void CUpdateCheck::OpenUrl(const std::string& strUrl)
{
    const std::optional<std::string> checked = CWebAddress::ForBrowser(strUrl);
    if (!checked) {
        return;
    }
    // The browser is started directly only when the desktop could not open the address.
    if (!m_services.opener.OpenWithDesktop(*checked)) {
        m_services.opener.StartBrowser(*checked);
    }
}

std::string CUpdateCheck::NewerVersionText(uint32_t dwRunningHigh, uint32_t dwRunningLow,
                                           uint32_t dwPublishedHigh, uint32_t dwPublishedLow)
{
    // Eight numbers of at most five digits each fit with room to spare.
    char szText[256];
    // Each word is printed as its two 16-bit halves, giving four numbers per version.
    std::snprintf(szText, sizeof(szText), kNewerVersionFormat, UpperHalf(dwRunningHigh),
                  LowerHalf(dwRunningHigh), UpperHalf(dwRunningLow), LowerHalf(dwRunningLow),
                  UpperHalf(dwPublishedHigh), LowerHalf(dwPublishedHigh), UpperHalf(dwPublishedLow),
                  LowerHalf(dwPublishedLow));
    return szText;
}
