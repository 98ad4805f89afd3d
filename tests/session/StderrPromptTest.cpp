#include <gtest/gtest.h>

#include <sstream>

#include "session/StderrPrompt.h"

// Each text is one line of the journal, whatever line breaks the program's texts carry.
TEST(StderrPromptTest, WritesEachTextAsOnePrefixedLine)
{
    const struct {
        const char* pszText;
        const char* pszLine;
    } cases[] = {
        {"No file selected", "zentrix: No file selected\n"},
        {"Error : Reading Status\r\n", "zentrix: Error : Reading Status\n"},
        {"Error : Reading Connector of channel 2\r\nThe channel keeps its head.",
         "zentrix: Error : Reading Connector of channel 2 The channel keeps its head.\n"},
        {"\nfirst\n\nsecond", "zentrix: first second\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream stream;
        CStderrPrompt prompt(stream);
        prompt.Notice(c.pszText);
        EXPECT_EQ(stream.str(), c.pszLine) << c.pszText;
    }
}

// Nobody answers: a question is logged and answered No, which starts or ends nothing.
TEST(StderrPromptTest, AnswersQuestionsNoAndSaysSo)
{
    std::ostringstream stream;
    CStderrPrompt prompt(stream);
    EXPECT_FALSE(
        prompt.Question("You are currently connected.\r\nAre you sure you want to reset now?"));
    EXPECT_EQ(stream.str(),
              "zentrix: You are currently connected. Are you sure you want to reset now? [answered "
              "No: nobody is at a window]\n");
}
