/*
 * Builds a fixed-size dialog that lists at most kMaxPorts of the given port names, preselects the
 * one matching the port's current name, and opens the chosen port when OK is pressed. The port and
 * prompt are held by reference, so both must outlive the dialog. SystemPortNames supplies a list
 * for the constructor in the system's order.
 */
#include "link/gui/ComAccessDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "resources/Resource.h"

CComAccessDlg::CComAccessDlg(CUnitPort& port, CPrompt& prompt, const QStringList& portNames,
                             QWidget* parent)
    : QDialog(parent), m_port(port), m_prompt(prompt), m_comboPorts(new QComboBox(this))
{
    setWindowTitle(Resource::kPortDialogCaption);

    // Kept in the given order: the system's order is the one users know their ports by.
    m_comboPorts->addItems(portNames.mid(0, kMaxPorts));
    // No match gives -1, as when the port was never opened or its name is gone from the list; the
    // first entry is then selected.
    const int nLast = m_comboPorts->findText(QString::fromStdString(m_port.PortName()),
                                             Qt::MatchFixedString);  // letter case ignored
    m_comboPorts->setCurrentIndex(nLast >= 0 ? nLast : 0);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CComAccessDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CComAccessDlg::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_comboPorts);
    pLayout->addWidget(pButtons);
    // The dialog takes the layout's size and cannot be resized.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}

QStringList CComAccessDlg::SystemPortNames()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        names.append(info.portName());
    }
    return names;
}

void CComAccessDlg::accept()
{
    // Index -1 means the list was empty, so OK leaves the dialog open.
    if (m_comboPorts->currentIndex() < 0) {
        return;
    }
    if (m_port.OpenNamed(m_comboPorts->currentText().toStdString())) {
        QDialog::accept();
        return;
    }
    // The port's error is shown first. The port is then closed and the dialog ends as rejected, so
    // the caller sees this failure the same way as Cancel.
    m_prompt.Error(m_port.ErrorText());
    m_port.Close();
    reject();
}
