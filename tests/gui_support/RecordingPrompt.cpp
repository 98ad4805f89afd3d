#include "RecordingPrompt.h"

#include <QTest>
#include <QTimer>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

CRecordingPrompt::SExpected CRecordingPrompt::Take(const std::string& text, EKind eKind)
{
    if (m_expected.empty() || m_expected.front().text != text ||
        m_expected.front().eKind != eKind) {
        const std::string failure = "unexpected prompt: " + text;
        QTest::qFail(failure.c_str(), __FILE__, __LINE__);
        return {text, eKind, false, {}};
    }
    SExpected expected = std::move(m_expected.front());
    m_expected.pop_front();
    return expected;
}

void CRecordingPrompt::ShowBoxesOver(QWidget* pParent)
{
    m_pBoxParent = pParent;
    m_pNoticeBoxes = std::make_unique<CMessageBoxPrompt>();
    m_pNoticeBoxes->SetParent(pParent);
}

void CRecordingPrompt::message(const std::string& text)
{
    const SExpected expected = Take(text, Message);
    ShowModalBox(text, QMessageBox::Ok, expected.whileShown);
}

bool CRecordingPrompt::question(const std::string& text)
{
    const SExpected expected = Take(text, Question);
    ShowModalBox(text, QMessageBox::Yes | QMessageBox::No, expected.whileShown);
    return expected.bAnswer;
}

void CRecordingPrompt::notice(const std::string& text)
{
    const SExpected expected = Take(text, Notice);
    if (m_pNoticeBoxes) {
        m_pNoticeBoxes->notice(text);
    }
    if (expected.whileShown) {
        expected.whileShown();
    }
}

void CRecordingPrompt::ShowModalBox(const std::string& text, QMessageBox::StandardButtons buttons,
                                    const CWhileShown& whileShown)
{
    if (m_pNoticeBoxes == nullptr) {
        if (whileShown) {
            whileShown();
        }
        return;
    }
    QMessageBox box(QMessageBox::Information, Resource::kAppTitle, DisplayText(text), buttons,
                    m_pBoxParent);
    if (whileShown) {
        QTimer::singleShot(0, &box, whileShown);
    }
    QTimer::singleShot(kLongestModalBoxMs, &box, &QMessageBox::reject);
    box.exec();
}
