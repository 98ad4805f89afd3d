/*
 * Builds one channel's group of controls: a check box, a grid of labelled fields with optional
 * unit widgets, and a Data Acquisition group with the file name, a browse button, sampling fields
 * and fixed unit lists. Each control's object name is its resource id in decimal. UpdateEnabling
 * decides which controls accept input from the channel's state. Selections and Select move the
 * scale row and the list positions in and out as an SStatusSelections.
 */
#include "dialogs/StatusChannelFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>

#include "channel/AcquisitionRecorder.h"
#include "dialogs/ScaleCombo.h"
#include "settings/StatusLists.h"

namespace {

// About 40 dialog units: room for a number of eight digits.
constexpr int kNumberFieldChars = 9;

template <typename Widget>
Widget* Named(Widget* pWidget, int nId)
{
    // The id becomes the object name as decimal text.
    pWidget->setObjectName(QString::number(nId));
    return pWidget;
}

template <std::size_t N>
QComboBox* FixedList(QWidget* parent, int nId, const std::array<const char*, N>& items)
{
    auto* pList = Named(new QComboBox(parent), nId);
    for (const char* pszItem : items) {
        pList->addItem(pszItem);
    }
    return pList;
}

QLineEdit* NumberField(QWidget* parent, int nId)
{
    auto* pEdit = Named(new QLineEdit(parent), nId);
    // Sized by the field's own font, so the field grows with a larger font.
    pEdit->setMinimumWidth(pEdit->fontMetrics().horizontalAdvance('0') * kNumberFieldChars);
    return pEdit;
}

void SelectPosition(QComboBox* pList, int nPosition)
{
    // A position outside the list, such as -1 or one past the last item, clears the selection
    // rather than keeping the old one.
    pList->setCurrentIndex(nPosition >= 0 && nPosition < pList->count() ? nPosition : -1);
}

// Adds a labelled row below the others; the field spans the unit column when it has no unit.
// Returns the row.
int AddRow(QGridLayout* pGrid, const QString& strLabel, QWidget* pField, QWidget* pAfter = nullptr)
{
    // An empty grid still counts one row.
    const int nRow = pGrid->count() == 0 ? 0 : pGrid->rowCount();
    auto* pLabel = new QLabel(strLabel);
    pLabel->setBuddy(pField);
    pGrid->addWidget(pLabel, nRow, 0);
    if (pAfter == nullptr) {
        pGrid->addWidget(pField, nRow, 1, 1, 2);
    } else {
        pGrid->addWidget(pField, nRow, 1);
        pGrid->addWidget(pAfter, nRow, 2);
    }
    // The returned row lets a caller add another widget to it, as the File Name row does with the
    // browse button.
    return nRow;
}

}  // namespace

CStatusChannelFrame::CStatusChannelFrame(const QString& strCheckText,
                                         const Resource::SStatusChannelIds& ids, QWidget* parent)
    : QGroupBox(parent),
      m_pCheck(Named(new QCheckBox(strCheckText, this), ids.nCheck)),
      m_pName(Named(new QLineEdit(this), ids.nName)),
      m_pScale(Named(new CScaleCombo(this), ids.nScale)),
      m_pWavelength(NumberField(this, ids.nWavelength)),
      m_pTriggerLevel(NumberField(this, ids.nTriggerLevel)),
      m_pMultiplier(Named(new QLineEdit(this), ids.nMultiplier)),
      m_pOffset(Named(new QLineEdit(this), ids.nOffset)),
      m_pFileName(Named(new QLineEdit(this), ids.nFileName)),
      m_pBrowse(Named(new QPushButton("...", this), ids.nBrowse)),
      m_pSampleRate(NumberField(this, ids.nSampleRate)),
      m_pSampleRateUnit(FixedList(this, ids.nSampleRateUnit, StatusLists::kSampleRateUnits)),
      m_pSamplePeriod(NumberField(this, ids.nSamplePeriod)),
      m_pSamplePeriodUnit(FixedList(this, ids.nSamplePeriodUnit, StatusLists::kSamplePeriodUnits)),
      m_pTotalDuration(NumberField(this, ids.nTotalDuration)),
      m_pTotalDurationUnit(
          FixedList(this, ids.nTotalDurationUnit, StatusLists::kTotalDurationUnits)),
      m_pTimeStamp(FixedList(this, ids.nTimeStamp, StatusLists::kTimeStamps))
{
    // The detector name is shown but not edited here; UpdateEnabling never enables it.
    m_pName->setEnabled(false);
    // A file name is as long as the file system allows, and a status file may hold longer.
    m_pFileName->setMaxLength(std::numeric_limits<int>::max());
    // Not auto-default, so the button does not become the dialog's default button when it has
    // focus and Enter does not press it.
    m_pBrowse->setAutoDefault(false);
    // As narrow as its three dots allow.
    m_pBrowse->setMaximumWidth(m_pBrowse->fontMetrics().horizontalAdvance("...") * 3);

    auto* pGrid = new QGridLayout;
    // Only the field column stretches, so labels and units keep their natural width.
    pGrid->setColumnStretch(1, 1);
    AddRow(pGrid, tr("Detector Name"), m_pName);
    AddRow(pGrid, tr("Scales"), m_pScale);
    AddRow(pGrid, tr("Wavelength"), m_pWavelength, new QLabel("nm"));
    AddRow(pGrid, tr("Trigger Level"), m_pTriggerLevel, new QLabel("%"));
    AddRow(pGrid, tr("Multiplier Factor"), m_pMultiplier);
    AddRow(pGrid, tr("Offset Factor"), m_pOffset);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pCheck);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(BuildAcquisitionGroup());
    pLayout->addStretch();
}

QWidget* CStatusChannelFrame::BuildAcquisitionGroup()
{
    auto* pGroup = new QGroupBox(tr("Data Acquisition"), this);
    auto* pGrid = new QGridLayout(pGroup);
    // In this grid, column 2, which holds the unit lists, takes the spare width.
    pGrid->setColumnStretch(2, 1);
    // "..." sits after the name, beyond the unit lists' column.
    pGrid->addWidget(m_pBrowse, AddRow(pGrid, tr("File Name"), m_pFileName), 3);
    AddRow(pGrid, tr("Sampling Rate"), m_pSampleRate, m_pSampleRateUnit);
    AddRow(pGrid, tr("Sample Period"), m_pSamplePeriod, m_pSamplePeriodUnit);
    AddRow(pGrid, tr("Total Duration"), m_pTotalDuration, m_pTotalDurationUnit);
    // Time Stamp has no unit widget, so its list spans columns 1 and 2.
    AddRow(pGrid, tr("Time Stamp"), m_pTimeStamp);
    return pGroup;
}

void CStatusChannelFrame::UpdateEnabling(bool bChecked, bool bUsesTriggerLevel, bool bCheckable,
                                         bool bRecording)
{
    for (QWidget* pControl : std::initializer_list<QWidget*>{m_pScale, m_pMultiplier, m_pOffset}) {
        pControl->setEnabled(bChecked);
    }
    // Recording settings accept input only for a checked channel that is not recording.
    const bool bRecordingSettings = bChecked && !bRecording;
    for (QWidget* pControl : std::initializer_list<QWidget*>{
             m_pFileName, m_pBrowse, m_pSampleRate, m_pSampleRateUnit, m_pSamplePeriod,
             m_pSamplePeriodUnit, m_pTotalDurationUnit}) {
        pControl->setEnabled(bRecordingSettings);
    }
    m_pTriggerLevel->setEnabled(bChecked && bUsesTriggerLevel);
    // Depends on the duration unit's current position, so this must run again when that list
    // changes to or from Continuous.
    m_pTotalDuration->setEnabled(bRecordingSettings && m_pTotalDurationUnit->currentIndex() !=
                                                           CAcquisitionRecorder::kContinuous);
    m_pTimeStamp->setEnabled(false);
    // The check box follows bCheckable alone, whatever bChecked is.
    m_pCheck->setEnabled(bCheckable);
}

SStatusSelections CStatusChannelFrame::Selections() const
{
    // The scale comes back as a table row, not a list position; each entry is -1 when its list has
    // no selection.
    return {m_pScale->SelectedRow(), m_pSampleRateUnit->currentIndex(),
            m_pSamplePeriodUnit->currentIndex(), m_pTotalDurationUnit->currentIndex(),
            m_pTimeStamp->currentIndex()};
}

void CStatusChannelFrame::Select(const SStatusSelections& selections)
{
    // The scale is selected by row through CScaleCombo, and the unit lists by position.
    m_pScale->SelectRow(selections.nScaleRow);
    SelectPosition(m_pSampleRateUnit, selections.nSampleRateUnit);
    SelectPosition(m_pSamplePeriodUnit, selections.nSamplePeriodUnit);
    SelectPosition(m_pTotalDurationUnit, selections.nTotalDurationUnit);
    SelectPosition(m_pTimeStamp, selections.nTimeStamp);
}
