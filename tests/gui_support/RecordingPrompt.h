#pragma once

#include <QMessageBox>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Prompt.h"
#include "shell/MessageBoxPrompt.h"

class QWidget;

// A prompt that expects exactly the texts a test lists, in order, and of the listed kind
// (message, question or notice), and gives the listed answers. An expected message or notice
// may be a warning or an error as well; one expected as a warning or an error must be one. Any other text fails the running
// test; AllShown() tells whether every listed prompt came. An expected prompt may carry what
// happens while it is on the screen (a fault cleared, a stop signal); it is answered after that.
class CRecordingPrompt final : public CPrompt {
public:
    // A modal box nobody expected, shown by ShowBoxesOver, stays open this long, as nobody
    // answers it; then it closes, so a window that waits for it fails its test instead of
    // hanging it.
    static constexpr int kLongestModalBoxMs = 20000;

    using CWhileShown = std::function<void()>;

    void ExpectMessage(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, kMessage, true, std::move(whileShown), std::nullopt});
    }
    void ExpectQuestion(const std::string& text, bool bAnswer, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, kQuestion, bAnswer, std::move(whileShown), std::nullopt});
    }
    void ExpectNotice(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, kNotice, true, std::move(whileShown), std::nullopt});
    }
    void ExpectWarning(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, kMessage, true, std::move(whileShown), EAlert::Warning});
    }
    void ExpectError(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, kMessage, true, std::move(whileShown), EAlert::Error});
    }
    void ExpectErrorNotice(const std::string& text, CWhileShown whileShown = {})
    {
        m_expected.push_back({text, kNotice, true, std::move(whileShown), EAlert::Error});
    }

    // From now on every prompt is also shown as the program shows it, over the window: a
    // message or a question in a modal box, on the screen until it is answered (or the program
    // closes it itself), a notice in a box left open.
    void ShowBoxesOver(QWidget* pParent);

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;
    void Notice(const std::string& text) override;
    void Alert(const std::string& text, EAlert eAlert) override;
    void AlertNotice(const std::string& text, EAlert eAlert) override;

    bool AllShown() const { return m_expected.empty(); }

private:
    enum EKind { kMessage, kQuestion, kNotice };
    struct SExpected {
        std::string text;
        EKind eKind;
        bool bAnswer;
        CWhileShown whileShown;
        std::optional<EAlert> alert;  // none: any
    };

    // The expected prompt this one is; a prompt nobody expected fails the test, and is
    // answered No once its box has been open for kLongestModalBoxMs.
    std::optional<SExpected> Take(const std::string& text, EKind eKind,
                                  std::optional<EAlert> alert);
    // Answers a message or a question: in a modal box when boxes are shown.
    bool Answer(const std::string& text, EKind eKind, QMessageBox::StandardButtons buttons,
                std::optional<EAlert> alert = std::nullopt);
    void TakeNotice(const std::string& text, std::optional<EAlert> alert);

    std::deque<SExpected> m_expected;
    QWidget* m_pBoxParent = nullptr;
    std::unique_ptr<CMessageBoxPrompt> m_pNoticeBoxes;
};
