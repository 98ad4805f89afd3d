#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

#include "archive/StatusFile.h"
#include "channel/DetectorChannel.h"
#include "dialogs/RecentFileList.h"
#include "dialogs/StatusFileCommands.h"
#include "link/LinkSequences.h"
#include "link/UnitSettingTable.h"
#include "settings/StatusApply.h"
#include "settings/StatusChannelValues.h"

class CDialogExchange;
class CFilePrompt;
class CPause;
class CProfileStore;
class CPrompt;
class CStatusChannelFrame;
class CStatusMenu;
class CUnitPort;
class QComboBox;

// What the Status dialog works with; all of it outlives the dialog.
struct SStatusDlgServices {
    CPrompt& prompt;
    CFilePrompt& files;
    CPause& pause;
    CUnitPort& port;
    CProfileStore& profile;
};

// "Status": both channels' settings side by side. The user changes them, "Apply" checks
// them, copies them into the channels and sends the unit's part to the unit. The menu bar
// switches the heads' features and saves and loads status files. The channel checks switch a
// channel on or off at once, even when the dialog is then closed without "Apply".
//
// The main window keeps one dialog for the whole run; only the channel checks and the
// synchronous flag carry over from one run to the next, everything else is read from the
// channels each time it opens.
class CStatusDlg final : public QDialog {
    Q_OBJECT

public:
    CStatusDlg(CDetectorChannel& channel1, CDetectorChannel& channel2,
               const SStatusDlgServices& services, QWidget* parent = nullptr);
    ~CStatusDlg() override;

    // Runs the dialog modally. After a connection it runs once in its after-connect mode,
    // which ticks the check of every channel with a supported head.
    CLinkSequences::SStatusChoice Run(int bSynchronous, bool bAfterConnect);
    // The after-connect run for an unattended start: the status file at the path is loaded
    // and applied without showing the dialog. The dialog shows as usual when the file cannot
    // be loaded or its values fail the checks of "Apply", so the user can put them right.
    CLinkSequences::SStatusChoice RunWithStatusFile(int bSynchronous, const QString& strPath);

    // The steps of a run around the modal loop, so that a test can drive a shown dialog.
    void OnInitDialog(int bSynchronous, bool bAfterConnect);
    CLinkSequences::SStatusChoice Choice() const;

    // A command of the menu bar, by id.
    void OnCommand(int nId);
    void OnApply();
    const CStatusMenu& Menu() const { return *m_pMenu; }
    const CRecentFileList& RecentFiles() const { return m_recent; }

private:
    struct SChannel {
        CDetectorChannel& channel;
        CStatusChannelFrame* pFrame;
        SStatusChannelValues values;
    };

    void ConnectFrame(int index);
    void FillScaleList(int index);
    void FillScaleListForModeSwitch(int index);
    void LoadFromChannel(int index);

    // Takes the values in from the controls; with bRangeChecks the checks of "Apply" follow.
    // False at the first failure, which has been shown.
    bool TakeIn(bool bRangeChecks);
    // "Apply" without closing the dialog; false when a check failed, which has been shown.
    bool Apply();
    void ShowValues();
    void Exchange(CDialogExchange& dx);
    bool RangeChecksPass();
    // Both channels' values with what their lists have selected, as "Apply" takes them.
    std::array<SStatusChange, 2> Changes() const;
    void UpdateControls();
    void UpdateMenuMarks();

    void OnChannelCheck(int index, bool bChecked);
    void OnBrowse(int index);
    // A switch of a channel menu (Resource::kStatusSwitches), by its id; nothing for another id.
    void OnSwitchCommand(int nId);
    // Flips the setting when the head has it, says "Not available" otherwise.
    void OnSwitch(EUnitSetting eSetting, int index);
    void OnEnergyModeSwitched(int index);
    void SetAcquisitionDefaultsOfMode(SChannel& side);
    void OnAttenuatorSwitched(int index);
    void OnSynchronous(bool bClearWhenRefused);

    CStatusFile StatusFileFromDialog();
    void ShowStatusFile(const CStatusFile& file);

    SStatusDlgServices m_services;
    std::array<SChannel, 2> m_sides;
    int32_t m_bAfterConnect = 0;
    int32_t m_bSynchronous = 0;
    CRecentFileList m_recent;
    CStatusFileCommands m_fileCommands;
    CStatusMenu* m_pMenu;
};
