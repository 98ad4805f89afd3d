/*
 * Shows a modal dialog with only the two channel checks and an Apply button. Run ticks each check
 * from the channel's m_bActive and runs the dialog. Then, however the dialog was closed, it writes
 * both checks back to their channels under each channel's mutex and returns them with the
 * synchronous flag unchanged.
 */
#include "dialogs/StatusDlgStandIn.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>

namespace {

// The reader thread reads m_bActive on every sample.
void SetActive(CDetectorChannel& channel, bool bActive)
{
    std::lock_guard lock(channel.Mutex());
    channel.m_bActive = bActive ? 1 : 0;
}

}  // namespace

CStatusDlgStandIn::CStatusDlgStandIn(CDetectorChannel& channel1, CDetectorChannel& channel2,
                                     QWidget* parent)
    : QDialog(parent),
      m_channel1(channel1),
      m_channel2(channel2),
      m_pCheck1(new QCheckBox(tr("Channel 1"), this)),
      m_pCheck2(new QCheckBox(tr("Channel 2"), this))
{
    setWindowTitle(tr("Status"));
    auto* pApply = new QPushButton(tr("Apply"), this);
    pApply->setDefault(true);
    connect(pApply, &QPushButton::clicked, this, &QDialog::accept);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pCheck1);
    pLayout->addWidget(m_pCheck2);
    pLayout->addWidget(pApply);
    // The dialog keeps the size its three widgets need.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}

CLinkSequences::SStatusChoice CStatusDlgStandIn::Run(int bSynchronous)
{
    m_pCheck1->setChecked(m_channel1.m_bActive != 0);
    m_pCheck2->setChecked(m_channel2.m_bActive != 0);
    exec();
    SetActive(m_channel1, m_pCheck1->isChecked());
    SetActive(m_channel2, m_pCheck2->isChecked());
    return {bSynchronous, m_pCheck1->isChecked(), m_pCheck2->isChecked()};
}
