#pragma once

class CLostUnitHandling;
class CSerialUnitPort;
class CSessionEnd;
class CSessionPrompt;

// How the window's session ends: the user closes the window, asked first while the unit is
// connected or recordings wait for it; or it ends without a user at the window (logout,
// shutdown, a stop signal), wherever the window is. Either way the unit is let go and the
// recordings end with every line on disk (session/SessionEnd).
class CWindowClose {
public:
    struct SParts {
        CSessionEnd& sessionEnd;
        CSessionPrompt& prompt;
        CLostUnitHandling& lostUnit;
        const CSerialUnitPort& port;
    };

    explicit CWindowClose(const SParts& parts) : m_parts(parts) {}

    // The modal windows close as if cancelled; what the end interrupted then unwinds asking
    // nothing and starting nothing.
    void EndWithoutUser();
    // False when the user keeps the window open.
    bool CloseWindow();

private:
    static void CloseModalWindows();

    SParts m_parts;
};
