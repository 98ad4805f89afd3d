#pragma once

class CFramePause;
class CFramePrompt;
class CLinkSequences;
class CLostUnitHandling;
class CSerialUnitPort;
struct CLinkState;

// How the session ends: the user closes the window, asked first while the unit is connected
// or recordings wait for it; or it ends without a user at the window (logout, shutdown, a
// stop signal), wherever the window is. Either way the unit is let go and the recordings end
// with every line on disk.
class CSessionEnd {
public:
    struct SParts {
        CFramePrompt& prompt;
        CFramePause& pause;
        CLinkSequences& link;
        CLostUnitHandling& lostUnit;
        CSerialUnitPort& port;
        CLinkState& state;
    };

    explicit CSessionEnd(const SParts& parts) : m_parts(parts) {}

    bool HasEnded() const;
    // The modal windows close as if cancelled; what the end interrupted then unwinds asking
    // nothing and starting nothing.
    void EndWithoutUser();
    // False when the user keeps the window open.
    bool CloseWindow();

private:
    void StartNothingMore();
    void Finish();
    static void CloseModalWindows();

    SParts m_parts;
};
