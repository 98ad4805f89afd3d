#pragma once

class CProfileStore;
class CPrompt;

// "Check for Updates...": one update check against the server the program's settings name,
// with its messages shown through the prompt and the information page opened in the user's
// browser.
class CUpdateCommand {
public:
    static void Run(CPrompt& prompt, const CProfileStore& profile);
};
