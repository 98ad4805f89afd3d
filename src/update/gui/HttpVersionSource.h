#pragma once

#include "update/VersionSource.h"

// Gets the version file from the download server with an HTTP GET: agent "Update search",
// the desktop's proxy settings, always from the server (no-cache pragma, nothing stored in a
// cache). The user-interface thread waits with the wait cursor while the window keeps
// painting; user input waits until the answer is in or the time-out has passed, so a server
// that never answers cannot hold the program. Redirects are followed to web addresses only.
class CHttpVersionSource final : public CVersionSource {
public:
    static constexpr int kTimeoutMs = 20000;
    static constexpr const char* kUserAgent = "Update search";

    explicit CHttpVersionSource(int nTimeoutMs = kTimeoutMs) : m_nTimeoutMs(nTimeoutMs) {}

    std::optional<std::string> Fetch(const std::string& strAddress) override;

private:
    int m_nTimeoutMs;
};
