#pragma once

#include <QDialog>
#include <QStringList>

#include "common/Prompt.h"
#include "link/UnitPort.h"

class QComboBox;

// "Select Com Port": the user picks the unit's serial port and OK opens it. The port list is
// given in the system's order; the port chosen last is preselected.
class CComAccessDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxPorts = 20;

    CComAccessDlg(CUnitPort& port, CPrompt& prompt, const QStringList& portNames,
                  QWidget* parent = nullptr);

    // The names of the system's serial ports ("ttyUSB0"), in the order the system lists them.
    static QStringList SystemPortNames();

    // OK: opens the selected port; on failure tells why and ends as cancelled. With no port
    // to select it does nothing, and Cancel is the way out.
    void accept() override;

private:
    CUnitPort& m_port;
    CPrompt& m_prompt;
    QComboBox* m_comboPorts;
};
