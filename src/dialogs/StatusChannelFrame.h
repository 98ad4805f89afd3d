#pragma once

#include <QGroupBox>

#include "resources/StatusDlgResource.h"

class CScaleCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// One channel's side of the Status dialog: the channel check on top, then the head's name,
// scale, wavelength, trigger level, multiplier and offset, and the "Data Acquisition" group.
// Every control carries its id as its object name. The fixed lists are filled here; what
// they show and when they are enabled is the dialog's business.
class CStatusChannelFrame final : public QGroupBox {
    Q_OBJECT

public:
    // The positions of the fixed lists, which are also the channel's unit values.
    static constexpr int kContinuousPosition = 6;

    CStatusChannelFrame(const QString& strCheckText, const Resource::SStatusChannelIds& ids,
                        QWidget* parent = nullptr);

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
