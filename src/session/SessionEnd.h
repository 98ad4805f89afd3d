#pragma once

class CSessionPause;
class CSessionPrompt;
class CLinkSequences;
class CLostUnitHandling;
class CSerialUnitPort;
struct CLinkState;

// The steps of a session's end that need no window: nothing asks or starts any more, the unit
// is let go, and the recordings end with every line on disk. The window (shell/WindowClose)
// and a run without it both end this way.
class CSessionEnd {
public:
    struct SParts {
        CSessionPrompt& prompt;
        CSessionPause& pause;
        CLinkSequences& link;
        CLostUnitHandling& lostUnit;
        CSerialUnitPort& port;
        CLinkState& state;
    };

    explicit CSessionEnd(const SParts& parts) : m_parts(parts) {}

    bool HasEnded() const;
    // Whatever the end interrupted (a connect sequence or a look for the unit in one of its
    // pauses, a modal window's loop) unwinds once the end is over: it must neither ask anyone
    // nor start anything.
    void StartNothingMore();
    // The end without a user: the unit let go as "Close" lets it go (a search called off,
    // the streams stopped, the port closed), then Finish.
    void LetGoAndFinish();
    // Lets the unit go on the close worker, which the caller waits for at most its limit: a
    // unit that does not take its writes holds nobody up for longer.
    void LetGoOnCloseWorker();
    // The unit has been let go: the recordings end with every line in their files, and
    // nothing waits for the unit any more.
    void Finish();

private:
    SParts m_parts;
};
