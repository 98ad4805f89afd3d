#pragma once

class CAcquisitionCommands;
class CFrameDialogs;
class CLinkSequences;
class CLostUnitHandling;
class CPaneGrid;
class CPrompt;
class CProfileStore;
class CMqttControl;
class CRemoteControl;
class CZentrixDoc;
struct CLinkState;

// Hands each command of the main window's menus and keys to the part whose job it is; the
// Display commands of a pane go to the pane the user works in.
class CFrameCommandDispatch {
public:
    struct STargets {
        CLinkSequences& link;
        CLostUnitHandling& lostUnit;
        CAcquisitionCommands& acquisition;
        CLinkState& state;
        CPaneGrid& grid;
        CZentrixDoc& doc;
        CFrameDialogs& dialogs;
        CPrompt& prompt;
        CProfileStore& profile;
        CRemoteControl& remote;
        CMqttControl& mqtt;
    };

    explicit CFrameCommandDispatch(const STargets& targets) : m_targets(targets) {}

    void Run(int nId);

private:
    // Ids that are no Display command do nothing.
    void RunPaneCommand(int nId);

    STargets m_targets;
};
