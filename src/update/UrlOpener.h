#pragma once

#include <string>

// How an address that has passed the checks reaches the user's web browser.
class CUrlOpener {
public:
    virtual ~CUrlOpener() = default;

    // Asks the desktop to open the address; false when it could not.
    virtual bool OpenWithDesktop(const std::string& strUrl) = 0;
    // Starts the user's browser program with the address as its one argument, without a
    // shell in between; its outcome is not awaited.
    virtual void StartBrowser(const std::string& strUrl) = 0;
};
