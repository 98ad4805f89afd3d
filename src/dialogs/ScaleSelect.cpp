/*
 * Lays out the graph scale dialog and moves its public values in and out of the fields through
 * CDialogExchange: into the fields on every show, back out on OK. Clicking an Auto box updates its
 * flag at once and reruns UpdateEnabling. accept keeps the dialog open while a field fails to
 * convert or a fixed range is not ascending.
 */
#include "dialogs/ScaleSelect.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Prompt.h"
#include "dialogs/DialogExchange.h"

namespace {

// Holds a non-ASCII character as UTF-8, which is why it is read with fromUtf8.
constexpr const char* kCaption = "Paramètres Graphiques";
constexpr int kFieldWidth = 180;

QLineEdit* NewField(const char* pszName, QWidget* pParent)
{
    auto* pField = new QLineEdit(pParent);
    pField->setObjectName(pszName);
    pField->setMinimumWidth(kFieldWidth);
    return pField;
}

QCheckBox* NewCheckBox(const char* pszText, const char* pszName, QWidget* pParent)
{
    auto* pBox = new QCheckBox(QString::fromUtf8(pszText), pParent);
    pBox->setObjectName(pszName);
    return pBox;
}

// A frame holding an "Auto" box above its minimum and maximum fields.
QGroupBox* NewRangeGroup(QCheckBox* pAuto, const char* pszMin, QLineEdit* pMin, const char* pszMax,
                         QLineEdit* pMax, QWidget* pParent)
{
    auto* pGroup = new QGroupBox(pParent);
    auto* pForm = new QFormLayout(pGroup);
    pForm->addRow(pAuto);
    pForm->addRow(QString::fromUtf8(pszMin), pMin);
    pForm->addRow(QString::fromUtf8(pszMax), pMax);
    return pGroup;
}

}  // namespace

CScaleSelect::CScaleSelect(CPrompt& prompt, QWidget* pParent)
    : QDialog(pParent),
      m_prompt(prompt),
      m_pAutoX(NewCheckBox("Auto X", "autoX", this)),
      m_pAutoY(NewCheckBox("Auto Y", "autoY", this)),
      m_pMinX(NewField("minimumX", this)),
      m_pMaxX(NewField("maximumX", this)),
      m_pMinY(NewField("minimumY", this)),
      m_pMaxY(NewField("maximumY", this)),
      m_pTimeWindow(NewField("timeWindow", this))
{
    setWindowTitle(QString::fromUtf8(kCaption));

    auto* pTimeRow = new QHBoxLayout;
    pTimeRow->addWidget(m_pTimeWindow);
    pTimeRow->addWidget(new QLabel("Sec", this));
    auto* pTimeForm = new QFormLayout;
    pTimeForm->addRow("Temps", pTimeRow);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CScaleSelect::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CScaleSelect::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(NewRangeGroup(m_pAutoX, "Minimum X", m_pMinX, "Maximum X", m_pMaxX, this));
    pLayout->addWidget(NewRangeGroup(m_pAutoY, "Minimum Y", m_pMinY, "Maximum Y", m_pMaxY, this));
    pLayout->addLayout(pTimeForm);
    pLayout->addWidget(pButtons);
    // The dialog takes its layout's size and cannot be resized.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    // A click flips the flag at once, so the fields it governs follow before OK.
    connect(m_pAutoX, &QCheckBox::clicked, this, [this](bool bChecked) {
        m_bAutoX = bChecked ? 1 : 0;
        UpdateEnabling();
    });
    connect(m_pAutoY, &QCheckBox::clicked, this, [this](bool bChecked) {
        m_bAutoY = bChecked ? 1 : 0;
        UpdateEnabling();
    });
}

void CScaleSelect::showEvent(QShowEvent* pEvent)
{
    // Values go out before UpdateEnabling runs, so the enabling follows the flags just shown
    // rather than the fields' earlier state.
    CDialogExchange dx(m_prompt, CDialogExchange::EDirection::Show);
    Exchange(dx);
    UpdateEnabling();
    QDialog::showEvent(pEvent);
}

void CScaleSelect::Exchange(CDialogExchange& dx)
{
    // The Y fields, then the time window, then the X fields: this is the order in which taking in
    // meets, and reports, the first failure.
    dx.Float(m_pMinY, m_fMinY);
    dx.Float(m_pMaxY, m_fMaxY);
    dx.Check(m_pAutoY, m_bAutoY);
    dx.FloatWithin(m_pTimeWindow, m_fTimeWindow, kMinTimeWindow, kMaxTimeWindow);
    dx.Float(m_pMinX, m_fMinX);
    dx.Float(m_pMaxX, m_fMaxX);
    dx.Check(m_pAutoX, m_bAutoX);
}

void CScaleSelect::UpdateEnabling()
{
    m_pMinY->setEnabled(m_bAutoY == 0);
    m_pMaxY->setEnabled(m_bAutoY == 0);
    m_pMinX->setEnabled(m_bAutoX == 0);
    m_pMaxX->setEnabled(m_bAutoX == 0);
    // X locked greys only the Auto X box; the X fields still follow m_bAutoX.
    m_pAutoX->setEnabled(m_bXLocked == 0);
}

void CScaleSelect::accept()
{
    CDialogExchange dx(m_prompt, CDialogExchange::EDirection::TakeIn);
    Exchange(dx);
    // A failed conversion leaves the dialog open, and the exchange has already reported it.
    if (dx.Failed()) {
        return;
    }
    // The float values are compared, so equal limits are refused.
    if (m_bAutoY == 0 && m_fMinY >= m_fMaxY) {
        m_prompt.Warning(kYOrderText);
        return;
    }
    // A fixed range is checked only when its Auto flag is off, so the limits of an automatic range
    // may be in any order.
    if (m_bAutoX == 0 && m_fMinX >= m_fMaxX) {
        m_prompt.Warning(kXOrderText);
        return;
    }
    // The dialog ends with OK only here, after both order checks pass.
    QDialog::accept();
}
