#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "remote/RemoteInstrument.h"
#include "settings/StatusApply.h"
#include "settings/StatusChannelValues.h"

class CDetectorChannel;
class CPause;
class CUnitPort;
struct CLinkState;

// One setting of one channel changed for a remote client as the Status command and its
// dialog's "Apply" change it. Refused while the dialog is open or the program is busy with
// the unit, while the unit is not
// connected and while a channel records (as the Status command refuses); then refused when
// the channel has no head in use, or when the edit finds the head lacks the setting; then
// "Apply"'s range checks, whose message is the refusal's text, nothing sent. A change that
// passes is held until Commit: the changes of one line go to the unit together, with both
// streams stopped once for the unit's pause and those that ran started again after, and a
// change that leaves a channel's values as they are sends nothing.
class CRemoteSettingsChange {
public:
    static constexpr const char* kNotConnectedText = "The unit is not connected.";
    static constexpr const char* kStatusDialogOpenText = "The Status dialog is open.";
    static constexpr const char* kUnitBusyText =
        "The program is busy with the unit (connecting, a range step); try again.";
    static constexpr const char* kNoHeadFormat = "No head is in use on channel %d.";

    struct SParts {
        CDetectorChannel& channel1;
        CDetectorChannel& channel2;
        const CLinkState& state;
        CUnitPort& port;
        CPause& pause;
        std::function<bool()> isStatusDialogOpen;  // empty: the run has no such dialog
        // The program waits out one of the unit's pauses in a sequence of its own, whose
        // commands a change would cut into. Empty: never.
        std::function<bool()> isUnitBusy;
    };

    // Sets the values the client asked for, as the dialog's fields and lists would hold
    // them; a refusal when the head lacks the setting.
    using Edit = std::function<CRemoteInstrument::Outcome(const CDetectorChannel& channel,
                                                          SStatusChannelValues& values,
                                                          SStatusSelections& selections)>;

    explicit CRemoteSettingsChange(SParts parts) : m_parts(std::move(parts)) {}

    // Checks the edit and holds it; later edits of the channel build on it.
    CRemoteInstrument::Outcome Change(int nChannel, const Edit& edit);
    // Sends the unit what the changes held make different, and forgets them.
    void Commit();
    // Any change of the program's state, a recording's too, waits for the Status dialog to
    // close (it shows and applies what the channels held when it opened) and for the program's
    // own exchange with the unit to end.
    CRemoteInstrument::Outcome WaitRefusal() const;

private:
    struct SHeld {
        SStatusChannelValues values;
        SStatusSelections selections;
    };

    CDetectorChannel& Channel(int nChannel) const;
    // Whether the values held would change what the channel has.
    static bool Changes(const CDetectorChannel& channel, const SHeld& held);
    void Send(std::span<const SStatusChange> changes);

    SParts m_parts;
    std::array<std::optional<SHeld>, 2> m_held;
};
