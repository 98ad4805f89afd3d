// Arbitrary replies of the download server through the whole update check, with a user who
// always wants to see more: the check tells the user exactly once, and only a web address
// without white space, quotes or control characters ever reaches the browser.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "update/UpdateCheck.h"
#include "update/VersionReply.h"
#include "update/WebAddress.h"

namespace {

void Require(bool bHolds)
{
    if (!bHolds) {
        __builtin_trap();
    }
}

class CServerReply final : public CVersionSource {
public:
    explicit CServerReply(std::string strReply) : m_strReply(std::move(strReply)) {}
    std::optional<std::string> Fetch(const std::string&) override { return m_strReply; }

private:
    std::string m_strReply;
};

class CCuriousUser final : public CPrompt {
public:
    void Message(const std::string& strText) override { m_shown.push_back(strText); }
    bool Question(const std::string& strText) override
    {
        m_shown.push_back(strText);
        return true;
    }

    std::vector<std::string> m_shown;
};

class CBrowser final : public CUrlOpener {
public:
    // The desktop never manages, so the address also goes to the browser program.
    bool OpenWithDesktop(const std::string& strUrl) override
    {
        m_opened.push_back(strUrl);
        return false;
    }
    void StartBrowser(const std::string& strUrl) override { m_opened.push_back(strUrl); }

    std::vector<std::string> m_opened;
};

bool IsSafeWebAddress(const std::string& strUrl)
{
    const std::optional<std::string> checked = CWebAddress::ForBrowser(strUrl);
    return checked && *checked == strUrl;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strReply(reinterpret_cast<const char*>(pData), nSize);
    const SVersionReply reply = SVersionReply::Parse(strReply);
    Require(reply.strPage.size() < SVersionReply::kReadBufferSize);

    CServerReply server(strReply);
    CCuriousUser user;
    CBrowser browser;
    CUpdateCheck check(
        {user, server, browser, [](int) { return std::string("http://x/v.txt"); }, "1.0.18.0"});
    check.Run(CUpdateCheck::IDS_VERSION_FILE_ADDRESS);
    Require(user.m_shown.size() == 1);
    Require(browser.m_opened.empty() || browser.m_opened.size() == 2);
    for (const std::string& strUrl : browser.m_opened) {
        Require(IsSafeWebAddress(strUrl));
    }
    return 0;
}
