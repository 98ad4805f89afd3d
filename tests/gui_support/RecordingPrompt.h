#pragma once

#include <QMessageBox>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "link/Prompt.h"
#include "shell/MessageBoxPrompt.h"

class QWidget;

// A prompt that expects exactly the texts a test lists, in order, and of the listed kind
// (message, question or notice), and gives the listed answers. Any other text fails the running
// test; AllShown() tells whether every listed prompt came. An expected prompt may carry what
// happens while it is on the screen (the unit coming back, a stop signal).
class CRecordingPrompt final : public CPrompt {
public:
    // A modal box shown by ShowBoxesOver closes by itself after this long, so a window that
    // waits for one fails its test instead of hanging it.
    static constexpr int kLongestModalBoxMs = 20000;

    using CWhileShown = std::function<void()>;

    void ExpectMessage(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, Message, true, std::move(whileShown)});
    }
    void ExpectQuestion(const std::string& text, bool bAnswer, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, Question, bAnswer, std::move(whileShown)});
    }
    void ExpectNotice(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, Notice, true, std::move(whileShown)});
    }

    // From now on every prompt is also shown as the program shows it, over the window: a
    // message or a question in a modal box, which is on the screen until the test's answer
    // closes it (or the program closes it itself), a notice in a box left open.
    void ShowBoxesOver(QWidget* pParent);

    void message(const std::string& text) override;
    bool question(const std::string& text) override;
    void notice(const std::string& text) override;

    bool AllShown() const { return m_expected.empty(); }

private:
    enum EKind { Message, Question, Notice };
    struct SExpected {
        std::string text;
        EKind eKind;
        bool bAnswer;
        CWhileShown whileShown;
    };

    // The expected prompt this one is; a prompt nobody expected fails the test and is answered
    // No.
    SExpected Take(const std::string& text, EKind eKind);
    void ShowModalBox(const std::string& text, QMessageBox::StandardButtons buttons,
                      const CWhileShown& whileShown);

    std::deque<SExpected> m_expected;
    QWidget* m_pBoxParent = nullptr;
    std::unique_ptr<CMessageBoxPrompt> m_pNoticeBoxes;
};
