#pragma once

#include <QGroupBox>

#include "resources/StatusDlgResource.h"
#include "settings/StatusChannelValues.h"

class CScaleCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// One channel's side of the Status dialog: the channel check on top, then the head's name,
// scale, wavelength, trigger level, multiplier and offset, and the "Data Acquisition" group.
// Every control carries its id as its object name. The fixed lists are filled here; what
// they show and when they are enabled is the dialog's business. The positions in the lists
// are the channel's unit values.
class CStatusChannelFrame final : public QGroupBox {
    Q_OBJECT

public:
    CStatusChannelFrame(const QString& strCheckText, const Resource::SStatusChannelIds& ids,
                        QWidget* parent = nullptr);

    // An unchecked channel's settings are greyed, all but its wavelength; the trigger level
    // only where it counts, the duration unless it is "Continuous", the time stamp always.
    // A recording's settings are greyed while it runs: they cannot change under it.
    // bCheckable: the channel has a head the dialog knows.
    void UpdateEnabling(bool bChecked, bool bUsesTriggerLevel, bool bCheckable, bool bRecording);

    SStatusSelections Selections() const;
    // A row or position the list does not offer leaves it without a selection.
    void Select(const SStatusSelections& selections);

    QCheckBox* m_pCheck;
    QLineEdit* m_pName;
    CScaleCombo* m_pScale;
    QLineEdit* m_pWavelength;
    QLineEdit* m_pTriggerLevel;
    QLineEdit* m_pMultiplier;
    QLineEdit* m_pOffset;
    QLineEdit* m_pFileName;
    QPushButton* m_pBrowse;
    QLineEdit* m_pSampleRate;
    QComboBox* m_pSampleRateUnit;
    QLineEdit* m_pSamplePeriod;
    QComboBox* m_pSamplePeriodUnit;
    QLineEdit* m_pTotalDuration;
    QComboBox* m_pTotalDurationUnit;
    QComboBox* m_pTimeStamp;

private:
    QWidget* BuildAcquisitionGroup();
};
