#pragma once

#include <QDialog>

#include "channel/DetectorChannel.h"
#include "link/LinkSequences.h"

class QCheckBox;

// A placeholder for the Status dialog until it is built: only the two channel checks, which
// switch the channels on or off as the real dialog's do. It changes no other setting and
// hands the synchronous flag back as it got it.
class CStatusDlgStandIn final : public QDialog {
    Q_OBJECT

public:
    CStatusDlgStandIn(CDetectorChannel& channel1, CDetectorChannel& channel2,
                      QWidget* parent = nullptr);

    // Runs the dialog modally; the checks and the flag as they are when it closes.
    CLinkSequences::SStatusChoice Run(int bSynchronous);

private:
    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    QCheckBox* m_pCheck1;
    QCheckBox* m_pCheck2;
};
