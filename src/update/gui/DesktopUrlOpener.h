#pragma once

#include "update/UrlOpener.h"

// Opens web pages through the desktop's handler for them; when the desktop cannot, starts the
// user's browser program ($BROWSER, else the system's default browser) directly.
class CDesktopUrlOpener final : public CUrlOpener {
public:
    bool OpenWithDesktop(const std::string& strUrl) override;
    void StartBrowser(const std::string& strUrl) override;
};
