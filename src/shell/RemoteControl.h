#pragma once

#include <QString>

#include "common/Prompt.h"
#include "remote/net/RemoteService.h"
#include "settings/ProfileStore.h"

// The remote interface as the window offers it: the Communication menu's checkable item,
// whose state and address the profile keeps ([Remote] Enabled, Address), or an address given
// on the command line for this run alone; the profile's limits (SRemoteLimits) apply to both. An address that cannot be listened on is told
// through the prompt, and the item stays unchecked.
class CRemoteControl {
public:
    static constexpr const char* kSection = SRemoteLimits::kSection;
    static constexpr const char* kEnabledEntry = "Enabled";
    static constexpr const char* kAddressEntry = "Address";
    static constexpr const char* kDefaultAddress = "127.0.0.1:5025";

    // The Status dialog is open while one of these lives: remote changes wait for it to close.
    class CStatusDialogRun {
    public:
        explicit CStatusDialogRun(CRemoteControl& control) : m_control(control)
        {
            ++m_control.m_nStatusDialogRuns;
        }
        ~CStatusDialogRun() { --m_control.m_nStatusDialogRuns; }
        CStatusDialogRun(const CStatusDialogRun&) = delete;
        CStatusDialogRun& operator=(const CStatusDialogRun&) = delete;

    private:
        CRemoteControl& m_control;
    };

    // The parts' Status dialog test is this object's own.
    CRemoteControl(CProgramInstrument::SParts parts, CProfileStore& profile, CPrompt& prompt);

    // At start: listens at the address given for this run, or else at the profile's when the
    // profile has the interface on.
    void Start(const QString& strAddressForThisRun);
    // The menu item: on at the profile's address, or off; the profile keeps the choice.
    void Toggle();
    bool IsOn() const { return m_service.IsListening(); }
    // The status bar's remote pane: where the interface listens, and its clients; empty when
    // off.
    QString StatusText() const { return m_service.StatusText(); }

    CRemoteService& Service() { return m_service; }

private:
    CProgramInstrument::SParts WithStatusDialogTest(CProgramInstrument::SParts parts);
    QString ProfileAddress() const;
    bool ListenOrTell(const QString& strAddress);

    CRemoteService m_service;
    CProfileStore& m_profile;
    CPrompt& m_prompt;
    int m_nStatusDialogRuns = 0;
};
