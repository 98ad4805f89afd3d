#pragma once

#include <QFile>
#include <QMessageBox>
#include <QObject>

#include <algorithm>
#include <memory>
#include <string>

#include "FrameHarness.h"
#include "channel/DetectorChannel.h"
#include "link/ComAccess.h"
#include "resources/DisplayText.h"
#include "sim/SimulatedUnit.h"

// Common ground of the window tests that run the main window against the simulated unit:
// the unit, the window, and the recordings, which go to ch1.txt and ch2.txt in the window's
// folder.
class CUnitFrameTest : public QObject {
protected:
    CMainFrame& Frame() { return m_pHarness->m_frame; }
    CRecordingPrompt& Prompt() { return m_pHarness->m_prompt; }
    std::string FileOf(int nChannel) const
    {
        return m_pHarness->m_folder.filePath(QString("ch%1.txt").arg(nChannel)).toStdString();
    }
    QByteArray ContentsOf(int nChannel) const
    {
        QFile file(QString::fromStdString(FileOf(nChannel)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A box with the text that is still open on the screen.
    bool IsOpenBox(const std::string& text)
    {
        const QList<QMessageBox*> boxes = Frame().findChildren<QMessageBox*>();
        return std::any_of(boxes.begin(), boxes.end(), [&](const QMessageBox* pBox) {
            return pBox->isVisible() && pBox->text() == DisplayText(text);
        });
    }
    // The recordings ended, the window gone and the port let go before the unit goes.
    void EndTheRun()
    {
        theChannel1.StopAcquisition();
        theChannel2.StopAcquisition();
        m_pHarness.reset();
        theComPort.Close();
        m_pUnit.reset();
    }

    std::unique_ptr<kelvra::CSimulatedUnit> m_pUnit;
    std::unique_ptr<CFrameHarness> m_pHarness;
};
