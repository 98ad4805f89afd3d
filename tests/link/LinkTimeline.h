#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/Pause.h"
#include "common/Prompt.h"

// One ordered record of everything a link sequence does to the port, the user and the
// window, so a test states the whole sequence as one list.
using CLinkTimeline = std::vector<std::string>;

// Pauses are instant; each one is recorded as "pause <ms>".
class CRecordingPause final : public CPause {
public:
    explicit CRecordingPause(CLinkTimeline& timeline) : m_timeline(timeline) {}
    void Pause(int nMilliseconds) override
    {
        m_timeline.push_back("pause " + std::to_string(nMilliseconds));
    }

private:
    CLinkTimeline& m_timeline;
};

// Records "message <text>" and "question <text>"; answers questions from a script. A question
// the test did not expect fails it and is answered No, so no sequence can loop for ever.
class CScriptedPrompt final : public CPrompt {
public:
    explicit CScriptedPrompt(CLinkTimeline& timeline) : m_timeline(timeline) {}

    void Message(const std::string& text) override { m_timeline.push_back("message " + text); }
    bool Question(const std::string& text) override
    {
        m_timeline.push_back("question " + text);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool bYes = m_answers.front();
        m_answers.pop_front();
        return bYes;
    }

    std::deque<bool> m_answers;

private:
    CLinkTimeline& m_timeline;
};
