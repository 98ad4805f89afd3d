#include "RecordingPrompt.h"

#include <QTest>

bool CRecordingPrompt::Take(const std::string& text, EKind eKind)
{
    if (m_expected.empty() || m_expected.front().text != text ||
        m_expected.front().eKind != eKind) {
        const std::string failure = "unexpected prompt: " + text;
        QTest::qFail(failure.c_str(), __FILE__, __LINE__);
        return false;
    }
    const bool bAnswer = m_expected.front().bAnswer;
    m_expected.pop_front();
    return bAnswer;
}
