/*
 * Runs a modal dialog that shows the settings of two detector channels side by side, one frame per
 * channel, with a menu bar from CStatusMenu and file commands from CStatusFileCommands. Each side
 * keeps its values in an SStatusChannelValues. Exchange copies them between the controls and those
 * values, in the direction the CDialogExchange was made for. Apply takes the values in, checks
 * both channels together and passes Changes() to CStatusApply. A run calls OnInitDialog, then
 * exec, then Choice, and every menu command ends in UpdateControls, so the enabling and the menu
 * marks follow each command.
 */
#include "dialogs/StatusDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Prompt.h"
#include "dialogs/DialogExchange.h"
#include "dialogs/FilePrompt.h"
#include "dialogs/ScaleCombo.h"
#include "dialogs/StatusChannelFrame.h"
#include "dialogs/StatusMenu.h"
#include "resources/Resource.h"
#include "resources/StatusDlgResource.h"
#include "settings/FieldText.h"
#include "settings/HeadFeatures.h"
#include "settings/StatusApply.h"
#include "settings/TriggerLevelText.h"

using namespace Resource;

// The frames are children of the dialog, so Qt deletes them with it. m_fileCommands holds a
// reference to m_recent and is declared after it, so m_recent is already built when it is passed.
// The hooks call back into this dialog only later, when a file is saved or loaded.
CStatusDlg::CStatusDlg(CDetectorChannel& channel1, CDetectorChannel& channel2,
                       const SStatusDlgServices& services, QWidget* parent)
    : QDialog(parent),
      m_services(services),
      m_sides{
          SChannel{channel1, new CStatusChannelFrame("Channel 1", kStatusChannel1Ids, this), {}},
          SChannel{channel2, new CStatusChannelFrame("Channel 2", kStatusChannel2Ids, this), {}}},
      m_recent(services.profile, kRecentStatusSection, "", kRecentStatusCount,
               kRecentStatusDisplayLength),
      m_fileCommands(services.prompt, services.files, m_recent,
                     {[this] { return StatusFileFromDialog(); },
                      [this](const CStatusFile& file) { ShowStatusFile(file); }}),
      m_pMenu(nullptr)
{
    setWindowTitle(kStatusCaption);

    auto* pMenuBar = new QMenuBar(this);
    // The dialog's own menu stays in the dialog, also on desktops with a global menu bar.
    pMenuBar->setNativeMenuBar(false);
    // The menu object is parented to the bar. Before any popup opens, it refreshes the check marks
    // so they show the current values.
    m_pMenu = new CStatusMenu(
        pMenuBar, [this](int nId) { OnCommand(nId); }, [this] { UpdateMenuMarks(); });

    auto* pApply = new QPushButton(tr("Apply"), this);
    pApply->setObjectName(QString::number(ID_STATUS_APPLY));
    pApply->setDefault(true);
    connect(pApply, &QPushButton::clicked, this, &CStatusDlg::OnApply);

    auto* pFrames = new QHBoxLayout;
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setMenuBar(pMenuBar);
    pLayout->addLayout(pFrames);
    pLayout->addWidget(pApply);
    // Frames are added in index order, so channel 1 sits on the left.
    for (int index : {0, 1}) {
        pFrames->addWidget(m_sides[index].pFrame);
        ConnectFrame(index);
    }
}

CStatusDlg::~CStatusDlg() = default;

void CStatusDlg::ConnectFrame(int index)
{
    CStatusChannelFrame* pFrame = m_sides[index].pFrame;
    connect(pFrame->m_pCheck, &QCheckBox::clicked, this,
            [this, index](bool bChecked) { OnChannelCheck(index, bChecked); });
    connect(pFrame->m_pBrowse, &QPushButton::clicked, this, [this, index] { OnBrowse(index); });
    connect(pFrame->m_pTotalDurationUnit, &QComboBox::currentIndexChanged, this,
            &CStatusDlg::UpdateControls);
}

CLinkSequences::SStatusChoice CStatusDlg::Run(int bSynchronous, bool bAfterConnect)
{
    OnInitDialog(bSynchronous, bAfterConnect);
    exec();
    // The after-connect flag matters only for the OnInitDialog of this run, so it is cleared
    // before returning.
    m_bAfterConnect = 0;
    return Choice();
}

CLinkSequences::SStatusChoice CStatusDlg::RunWithStatusFile(int bSynchronous,
                                                            const QString& strPath)
{
    OnInitDialog(bSynchronous, true);
    // If loading fails, Apply is not tried. If loading works and Apply passes, exec is skipped and
    // the dialog never shows.
    if (!m_fileCommands.LoadFile(strPath) || !Apply()) {
        exec();
    }
    m_bAfterConnect = 0;
    return Choice();
}

void CStatusDlg::OnInitDialog(int bSynchronous, bool bAfterConnect)
{
    m_bSynchronous = bSynchronous;
    m_bAfterConnect = bAfterConnect ? 1 : 0;
    m_recent.ReadList();
    m_pMenu->ShowRecentFiles(m_recent);
    // Both scale lists are filled before either channel is loaded, so the selections that
    // LoadFromChannel passes to Select meet lists that already hold the channel's scales.
    for (int index : {0, 1}) {
        FillScaleList(index);
    }
    for (int index : {0, 1}) {
        LoadFromChannel(index);
    }
    ShowValues();
    UpdateControls();
}

CLinkSequences::SStatusChoice CStatusDlg::Choice() const
{
    // Reads the checks from the values, not from the widgets. A check changed by OnChannelCheck is
    // therefore reported even when the dialog was closed without "Apply".
    return {m_bSynchronous, m_sides[0].values.bChecked != 0, m_sides[1].values.bChecked != 0};
}

void CStatusDlg::FillScaleList(int index)
{
    const CDetectorChannel& channel = m_sides[index].channel;
    // For an unsupported head the list is only emptied. Otherwise the list runs from the channel's
    // minimum scale to its maximum, with channel.m_nScale selected.
    if (!HeadType::IsSupported(channel.DetectorType())) {
        // The scales of a head that was there at an earlier opening are no choice now.
        m_sides[index].pFrame->m_pScale->clear();
        return;
    }
    int nFirst = -1;
    int nLast = -1;
    std::string strUnit;
    channel.GetMinScale(nFirst);
    channel.GetMaxScale(nLast);
    channel.GetUnit(strUnit);
    m_sides[index].pFrame->m_pScale->Fill(nFirst, nLast, strUnit, channel.m_nScale);
}

void CStatusDlg::FillScaleListForModeSwitch(int index)
{
    const SChannel& side = m_sides[index];
    if (!HeadType::IsSupported(side.channel.DetectorType())) {
        return;
    }
    // By the time this runs, OnSwitch has already flipped the mode flag. The list is therefore
    // refilled for the new mode, in joules for energy mode and watts otherwise. With an
    // unsupported head the list is left as it is.
    const bool bEnergy = side.values.unit.m_bEnergyMode != 0;
    const CHeadFeatures::SScaleRows rows = CHeadFeatures(side.channel).ScaleRowsOfMode(bEnergy);
    side.pFrame->m_pScale->Fill(rows.nFirst, rows.nLast, bEnergy ? "J" : "W", rows.nCurrent);
}

void CStatusDlg::LoadFromChannel(int index)
{
    SChannel& side = m_sides[index];
    const SStatusSelections selections = side.values.LoadFrom(side.channel);
    // In the after-connect run the check is ticked only when the head is supported. In other runs
    // bChecked stays as LoadFrom leaves it.
    if (m_bAfterConnect != 0) {
        side.values.bChecked = HeadType::IsSupported(side.channel.DetectorType()) ? 1 : 0;
    }
    side.pFrame->Select(selections);
}

bool CStatusDlg::TakeIn(bool bRangeChecks)
{
    CDialogExchange dx(m_services.prompt, CDialogExchange::EDirection::TakeIn);
    Exchange(dx);
    // A field that fails to convert stops here, before any range check runs. Without bRangeChecks,
    // a clean exchange is enough to return true.
    if (dx.Failed()) {
        return false;
    }
    return !bRangeChecks || RangeChecksPass();
}

void CStatusDlg::ShowValues()
{
    CDialogExchange dx(m_services.prompt, CDialogExchange::EDirection::Show);
    Exchange(dx);
}

// The order in which fields are read decides which failure the user hears of first.
void CStatusDlg::Exchange(CDialogExchange& dx)
{
    // Both directions walk the fields in the same order. For example, a bad sample rate in channel
    // 1 is met before any field of channel 2, while a bad wavelength in channel 1 comes after
    // every other field of both channels.
    for (SChannel& side : m_sides) {
        CStatusChannelFrame* pFrame = side.pFrame;
        SStatusChannelValues& values = side.values;
        dx.Text(pFrame->m_pName, values.strName);
        dx.Text(pFrame->m_pTriggerLevel, values.strTriggerLevel);
        dx.Float(pFrame->m_pMultiplier, values.fMultiplier);
        dx.Float(pFrame->m_pOffset, values.fOffset);
        dx.Text(pFrame->m_pFileName, values.strFileName);
        dx.Int(pFrame->m_pSampleRate, values.nSampleRate);
        dx.Int(pFrame->m_pSamplePeriod, values.nSamplePeriod);
        dx.Int(pFrame->m_pTotalDuration, values.nTotalDuration);
    }
    for (SChannel& side : m_sides) {
        dx.Check(side.pFrame->m_pCheck, side.values.bChecked);
    }
    for (SChannel& side : m_sides) {
        dx.Int(side.pFrame->m_pWavelength, side.values.unit.m_nWavelength);
    }
}

bool CStatusDlg::RangeChecksPass()
{
    // The range checks look at both channels at once, using the values and the selections the
    // lists have now.
    const std::array<SStatusChange, 2> changes = Changes();
    const auto failure = CStatusApply::FirstFailure(changes[0], changes[1]);
    if (!failure) {
        return true;
    }
    m_services.prompt.Warning(failure->strMessage);
    CStatusChannelFrame* pFrame = m_sides[failure->nChannelIndex].pFrame;
    // The failed channel's field gets the focus with its text selected, so the user can retype it.
    // Any field other than the trigger level or the wavelength lands on the sample rate field.
    QLineEdit* pField =
        failure->field == CStatusRangeChecks::EField::TriggerLevel ? pFrame->m_pTriggerLevel
        : failure->field == CStatusRangeChecks::EField::Wavelength ? pFrame->m_pWavelength
                                                                   : pFrame->m_pSampleRate;
    pField->setFocus();
    pField->selectAll();
    return false;
}

std::array<SStatusChange, 2> CStatusDlg::Changes() const
{
    auto change = [this](int index) {
        const SChannel& side = m_sides[index];
        return SStatusChange{side.channel, side.values, side.pFrame->Selections()};
    };
    return {change(0), change(1)};
}

void CStatusDlg::OnApply()
{
    // The dialog closes only when Apply passes. After a failure it stays open, with the warning
    // already shown.
    if (Apply()) {
        accept();
    }
}

bool CStatusDlg::Apply()
{
    if (!TakeIn(true)) {
        return false;
    }
    // Changes() is built after TakeIn, so it carries the values that were just taken in.
    CStatusApply::Apply(Changes(), m_services.port, m_services.pause);
    return true;
}

void CStatusDlg::UpdateControls()
{
    for (const SChannel& side : m_sides) {
        // Each frame's enabling comes from four things: its check, whether the head uses a trigger
        // level in the current mode, whether the head is supported, and whether the channel is
        // recording.
        side.pFrame->UpdateEnabling(
            side.values.bChecked != 0,
            CHeadFeatures(side.channel).UsesTriggerLevel(side.values.unit.m_bEnergyMode != 0),
            HeadType::IsSupported(side.channel.DetectorType()), side.channel.IsAcquiring());
    }
    UpdateMenuMarks();
}

void CStatusDlg::UpdateMenuMarks()
{
    for (const SStatusSwitch& item : kStatusSwitches) {
        const SUnitSettingRow& row = UnitSettingTable::Row(item.eSetting);
        for (int index : {0, 1}) {
            // The table row's member pointer picks this switch's flag from the side's unit
            // settings.
            m_pMenu->SetChecked(item.menuIds[index], m_sides[index].values.unit.*row.pField != 0);
        }
    }
    // Both synchronous items show the one shared flag.
    m_pMenu->SetChecked(ID_SYNCHRONISED_1, m_bSynchronous != 0);
    m_pMenu->SetChecked(ID_SYNCHRONOUS_2, m_bSynchronous != 0);
    // The recent list is shown again because a save, a load or a failed recent entry may have
    // changed it.
    m_pMenu->ShowRecentFiles(m_recent);
}

void CStatusDlg::OnCommand(int nId)
{
    switch (nId) {
        case ID_SAVE_STATUS:
            m_fileCommands.OnSaveStatus();
            break;
        case ID_LOAD_STATUS:
            m_fileCommands.OnLoadStatus();
            break;
        case ID_SYNCHRONISED_1:
            OnSynchronous(true);
            break;
        case ID_SYNCHRONOUS_2:
            OnSynchronous(false);
            break;
        default:
            // Ids from ID_RECENT_STATUS up to just below ID_RECENT_STATUS + kRecentStatusCount
            // pick an entry by offset, so ID_RECENT_STATUS + 2 loads entry 2. Any other id goes to
            // OnSwitchCommand, which ignores ids it does not know.
            if (nId >= ID_RECENT_STATUS && nId < ID_RECENT_STATUS + kRecentStatusCount) {
                m_fileCommands.OnRecentStatus(nId - ID_RECENT_STATUS);
            } else {
                OnSwitchCommand(nId);
            }
            break;
    }
    // This runs after every command, including saves and refused switches.
    UpdateControls();
}

void CStatusDlg::OnSwitchCommand(int nId)
{
    for (const SStatusSwitch& item : kStatusSwitches) {
        for (int index : {0, 1}) {
            if (item.menuIds[index] == nId) {
                OnSwitch(item.eSetting, index);
                return;
            }
        }
    }
}

void CStatusDlg::OnSwitch(EUnitSetting eSetting, int index)
{
    SChannel& side = m_sides[index];
    const SUnitSettingRow& row = UnitSettingTable::Row(eSetting);
    // The row decides whether this head offers the setting. If not, the flag is left untouched.
    if (!row.isOffered(side.channel)) {
        m_services.prompt.Warning(kNotAvailableText);
        return;
    }
    int32_t& bFlag = side.values.unit.*row.pField;
    // Any nonzero value becomes 0, and 0 becomes 1. The other switches only flip their flag, which
    // UpdateMenuMarks then shows.
    bFlag = bFlag != 0 ? 0 : 1;
    if (eSetting == EUnitSetting::EnergyMode) {
        OnEnergyModeSwitched(index);
    } else if (eSetting == EUnitSetting::Attenuator) {
        OnAttenuatorSwitched(index);
    }
}

void CStatusDlg::OnChannelCheck(int index, bool bChecked)
{
    SChannel& side = m_sides[index];
    // With an unsupported head, neither the value nor the channel changes.
    if (!HeadType::IsSupported(side.channel.DetectorType())) {
        return;
    }
    side.values.bChecked = bChecked ? 1 : 0;
    // The channel is switched at once, without waiting for "Apply".
    side.channel.SetActive(bChecked);
    UpdateControls();
}

void CStatusDlg::OnBrowse(int index)
{
    // Taking in first keeps what the user typed, since ShowValues rewrites every field from the
    // values. If the file prompt is cancelled, nothing changes.
    TakeIn(false);
    const QString strPath = m_services.files.saveFile({});
    if (!strPath.isEmpty()) {
        m_sides[index].values.strFileName = strPath.toStdString();
        ShowValues();
    }
}

// The scales and the acquisition defaults follow the mode; what the user typed elsewhere in
// the dialog is kept. A recording keeps its rates: the dialog goes on showing those.
void CStatusDlg::OnEnergyModeSwitched(int index)
{
    SChannel& side = m_sides[index];
    // Takes in the typed values before the frame is refilled and shown again.
    TakeIn(false);
    FillScaleListForModeSwitch(index);
    if (!side.channel.IsAcquiring()) {
        SetAcquisitionDefaultsOfMode(side);
    }
    ShowValues();
}

void CStatusDlg::SetAcquisitionDefaultsOfMode(SChannel& side)
{
    // The frame's current selections are changed to the mode's defaults, then selected again in
    // the frame.
    SStatusSelections selections = side.pFrame->Selections();
    side.values.SetAcquisitionDefaultsOfMode(selections);
    side.pFrame->Select(selections);
}

// The power head's calibrated wavelengths start elsewhere with the attenuator in: its
// wavelength moves to the first calibrated one of the new state.
void CStatusDlg::OnAttenuatorSwitched(int index)
{
    SChannel& side = m_sides[index];
    TakeIn(false);
    // Only the wavelength text is replaced, with the first calibrated wavelength for the new
    // attenuator state. The value itself is read from the field at the next TakeIn. In the other
    // branch, every field is rewritten from the values just taken in.
    if (CHeadFeatures(side.channel).AttenuatorMovesWavelength()) {
        side.pFrame->m_pWavelength->setText(CFieldText::FormatInt(
            side.channel.GetMinWavelength(side.values.unit.m_bAttenuator != 0)));
    } else {
        ShowValues();
    }
}

void CStatusDlg::OnSynchronous(bool bClearWhenRefused)
{
    // Both channels must be active. When they are not, only channel 1's item (true) clears the
    // flag; channel 2's item leaves it as it was. When both are active, the flag toggles.
    if (!m_sides[0].channel.IsActive() || !m_sides[1].channel.IsActive()) {
        m_services.prompt.Warning(kBothConnectedText);
        if (bClearWhenRefused) {
            m_bSynchronous = 0;
        }
        return;
    }
    m_bSynchronous = m_bSynchronous != 0 ? 0 : 1;
}

CStatusFile CStatusDlg::StatusFileFromDialog()
{
    // A failed check has been shown; the file holds what the dialog has.
    TakeIn(true);
    CStatusFile file;
    for (int index : {0, 1}) {
        const SChannel& side = m_sides[index];
        // Each block combines the side's values with what its frame's lists have selected.
        file.m_blocks[index] = side.values.ToBlock(side.pFrame->Selections());
    }
    return file;
}

void CStatusDlg::ShowStatusFile(const CStatusFile& file)
{
    for (int index : {0, 1}) {
        SChannel& side = m_sides[index];
        // FromBlock replaces the side's values and returns the selections the frame should show.
        SStatusSelections selections = side.values.FromBlock(file.m_blocks[index]);
        // A recording goes on with the settings it began with, whatever the file says.
        if (side.channel.IsAcquiring()) {
            side.values.LoadRecordingSettingsFrom(side.channel, selections);
        }
        side.pFrame->Select(selections);
    }
    // The fields are shown once, after both sides are set. The enabling is updated afterwards by
    // OnCommand.
    ShowValues();
}
