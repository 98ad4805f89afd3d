#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "settings/ProfileStore.h"
#include "dialogs/StatusDlg.h"
#include "gui_support/FakeUnitPort.h"
#include "gui_support/NoPause.h"
#include "gui_support/RecordingPrompt.h"
#include "gui_support/ScriptedDialogs.h"
#include "sim/HeadCatalog.h"
#include "sim/HeadRecordBuilder.h"
#include "support/TestHead.h"

// The simulated unit's catalogue head of the type as a connection leaves it: its whole record,
// identified, the channel on the head's lowest scale and first calibrated wavelength. No head
// leaves the input empty.
inline CTestHead CatalogueHead(int32_t nType)
{
    CTestHead head(nType);
    if (nType != kNoHead) {
        head.Record(kelvra::CHeadRecordBuilder::Build(kelvra::CHeadCatalog::Head(nType)));
    }
    return head.Identified();
}

// A Status dialog over two channels of its own, a port that records the commands, and every
// prompt and file dialog answered by the test; the profile lives in a folder of its own.
class CStatusDlgFixture {
public:
    CStatusDlgFixture() : m_profile(m_folder.filePath("Zentrix.ini")) { m_port.m_bOpen = true; }

    void Create()
    {
        m_pDialog = std::make_unique<CStatusDlg>(
            m_channel1, m_channel2,
            SStatusDlgServices{m_prompt, m_files, m_pause, m_port, m_profile});
    }
    // Creates the dialog and opens it as the frame does after a connection.
    CStatusDlg& Open(bool bAfterConnect = true, int bSynchronous = 0)
    {
        if (!m_pDialog) {
            Create();
        }
        m_pDialog->OnInitDialog(bSynchronous, bAfterConnect);
        m_pDialog->show();
        return *m_pDialog;
    }

    CStatusDlg& Dialog() { return *m_pDialog; }
    template <typename Widget = QWidget>
    Widget* Control(int nId)
    {
        auto* pWidget = m_pDialog->findChild<Widget*>(QString::number(nId));
        Q_ASSERT(pWidget != nullptr);
        return pWidget;
    }
    QLineEdit* Edit(int nId) { return Control<QLineEdit>(nId); }
    QComboBox* Combo(int nId) { return Control<QComboBox>(nId); }
    QCheckBox* Check(int nId) { return Control<QCheckBox>(nId); }
    void SetText(int nId, const QString& strText) { Edit(nId)->setText(strText); }
    void Apply() { Control<QPushButton>(1)->click(); }
    QStringList Items(int nId)
    {
        QStringList items;
        for (int i = 0; i < Combo(nId)->count(); ++i) {
            items.append(Combo(nId)->itemText(i));
        }
        return items;
    }
    // Every field's text, every list's selection and every check, by control id.
    QMap<QString, QString> Snapshot()
    {
        QMap<QString, QString> controls;
        for (QLineEdit* pEdit : m_pDialog->findChildren<QLineEdit*>()) {
            controls[pEdit->objectName()] = pEdit->text();
        }
        for (QComboBox* pList : m_pDialog->findChildren<QComboBox*>()) {
            controls[pList->objectName()] = QString::number(pList->currentIndex());
        }
        for (QCheckBox* pBox : m_pDialog->findChildren<QCheckBox*>()) {
            controls[pBox->objectName()] = pBox->isChecked() ? "1" : "0";
        }
        return controls;
    }
    QString FilePath(const QString& strName) const { return m_folder.filePath(strName); }

    QTemporaryDir m_folder;
    CDetectorChannel m_channel1{1};
    CDetectorChannel m_channel2{2};
    CRecordingPrompt m_prompt;
    CScriptedFilePrompt m_files;
    CNoPause m_pause;
    CFakeUnitPort m_port;
    CProfileStore m_profile;
    std::unique_ptr<CStatusDlg> m_pDialog;
};
