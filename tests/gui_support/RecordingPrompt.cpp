/*
 * Checks each prompt the program raises against the front of the test's queue and answers it. Take
 * removes a matching entry or fails the running test. Message, Question and Alert go through
 * Answer, and notices go through TakeNotice. Before ShowBoxesOver, the answer and any whileShown
 * action come straight from the queue entry. After it, a message or question opens a modal
 * QMessageBox, and a zero-delay timer runs the action and then closes the box; notices are also
 * handed to a CMessageBoxPrompt.
 */
#include "RecordingPrompt.h"

#include <QTest>
#include <QTimer>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

std::optional<CRecordingPrompt::SExpected> CRecordingPrompt::Take(const std::string& text,
                                                                  EKind eKind,
                                                                  std::optional<EAlert> alert)
{
    // An entry listed without an alert accepts any alert or none. One listed with an alert needs
    // that same alert, so an ExpectWarning entry fails against a plain Message.
    if (m_expected.empty() || m_expected.front().text != text ||
        m_expected.front().eKind != eKind ||
        (m_expected.front().alert && m_expected.front().alert != alert)) {
        const std::string failure = "unexpected prompt: " + text;
        // qFail marks the test failed but returns here. The prompt still goes on to its box or
        // answer, and nothing is taken from the queue.
        QTest::qFail(failure.c_str(), __FILE__, __LINE__);
        return std::nullopt;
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

void CRecordingPrompt::Message(const std::string& text)
{
    Answer(text, kMessage, QMessageBox::Ok);
}

bool CRecordingPrompt::Question(const std::string& text)
{
    return Answer(text, kQuestion, QMessageBox::Yes | QMessageBox::No);
}

void CRecordingPrompt::Alert(const std::string& text, EAlert eAlert)
{
    Answer(text, kMessage, QMessageBox::Ok, eAlert);
}

void CRecordingPrompt::Notice(const std::string& text)
{
    TakeNotice(text, std::nullopt);
}

void CRecordingPrompt::AlertNotice(const std::string& text, EAlert eAlert)
{
    TakeNotice(text, eAlert);
}

void CRecordingPrompt::TakeNotice(const std::string& text, std::optional<EAlert> alert)
{
    const std::optional<SExpected> expected = Take(text, kNotice, alert);
    // The notice box is opened before the whileShown action runs, so the action sees it on the
    // screen; an unexpected notice is still shown.
    if (m_pNoticeBoxes) {
        if (alert) {
            m_pNoticeBoxes->AlertNotice(text, *alert);
        } else {
            m_pNoticeBoxes->Notice(text);
        }
    }
    if (expected && expected->whileShown) {
        expected->whileShown();
    }
}

bool CRecordingPrompt::Answer(const std::string& text, EKind eKind,
                              QMessageBox::StandardButtons buttons, std::optional<EAlert> alert)
{
    const std::optional<SExpected> expected = Take(text, eKind, alert);
    if (m_pNoticeBoxes == nullptr) {
        if (expected && expected->whileShown) {
            expected->whileShown();
        }
        // An unexpected prompt yields false, so an unexpected question is answered No.
        return expected && expected->bAnswer;
    }
    const QMessageBox::Icon eIcon = alert ? CMessageBoxPrompt::IconOf(*alert)
                                          : eKind == kQuestion ? QMessageBox::Question
                                                               : QMessageBox::Information;
    QMessageBox box(eIcon, Resource::kAppTitle, DisplayText(text), buttons, m_pBoxParent);
    if (expected) {
        // The timer fires inside box.exec()'s event loop, so the action runs while the box is
        // open, and the by-reference captures stay valid. The box is accepted only if the action
        // has not already closed it.
        QTimer::singleShot(0, &box, [&] {
            if (expected->whileShown) {
                expected->whileShown();
            }
            if (box.isVisible()) {
                box.accept();
            }
        });
    } else {
        // An unexpected box is rejected after kLongestModalBoxMs, so exec returns instead of
        // hanging the test.
        QTimer::singleShot(kLongestModalBoxMs, &box, &QMessageBox::reject);
    }
    box.exec();
    // The result comes from the listed answer, not from the button that closed the box.
    return expected && expected->bAnswer;
}
