/*
 * Checks the simulator's command parser. A table-driven suite feeds each command form alone and
 * compares the code, channel, numeric argument and echoed text it yields. The other tests cover
 * commands written back to back, the same stream split at every point over two Feed calls, and
 * malformed input. The split test proves that the parser carries unfinished input from one Feed to
 * the next. The malformed cases show what ends up in the ignored list while parsing carries on.
 * Each case builds a fresh parser, so no leftover input can cross from one case into another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/CommandParser.h"

using kelvra::CCommand;
using kelvra::CCommandParser;
using kelvra::ECommand;

namespace {

// One expected parse: the raw text, and the code, channel and argument the parser must take from
// it. Commands that name no channel expect channel 0.
struct CParsedCase {
    const char* m_szInput;
    ECommand m_eCode;
    int m_nChannel;
    double m_dArgument;
};

class CommandGrammarTest : public testing::TestWithParam<CParsedCase> {};

TEST_P(CommandGrammarTest, ParsesTheCommandAndItsArgument)
{
    const CParsedCase& c = GetParam();
    CCommandParser parser;
    const CCommandParser::CResult result = parser.Feed(c.m_szInput);
    // Exactly one command and no ignored text are required. An input that splits into two
    // commands, or that leaves stray characters, fails here instead of matching by accident.
    ASSERT_EQ(result.m_commands.size(), 1u);
    EXPECT_TRUE(result.m_ignored.empty());
    const CCommand& command = result.m_commands[0];
    EXPECT_EQ(command.m_eCode, c.m_eCode);
    EXPECT_EQ(command.m_nChannel, c.m_nChannel);
    EXPECT_DOUBLE_EQ(command.m_dArgument, c.m_dArgument);
    // The parser keeps each command's full text; the sequence tests below compare these texts
    // rather than codes.
    EXPECT_EQ(command.m_strText, c.m_szInput);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandGrammarTest,
    testing::Values(
        CParsedCase{"*VER", ECommand::Version, 0, 0}, CParsedCase{"*RST", ECommand::Reset, 0, 0},
        CParsedCase{"*ST2", ECommand::Status, 2, 0}, CParsedCase{"*CM1", ECommand::Connector, 1, 0},
        CParsedCase{"*CA2", ECommand::StartStream, 2, 0},
        CParsedCase{"*CS1", ECommand::StopStream, 1, 0},
        CParsedCase{"*SU2", ECommand::ScaleUp, 2, 0},
        CParsedCase{"*SD1", ECommand::ScaleDown, 1, 0},
        CParsedCase{"*EM21", ECommand::EnergyMode, 2, 1},
        CParsedCase{"*SC105", ECommand::Scale, 1, 5}, CParsedCase{"*SC241", ECommand::Scale, 2, 41},
        CParsedCase{"*PW201064", ECommand::Wavelength, 2, 1064},
        CParsedCase{"*PW110600", ECommand::Wavelength, 1, 10600},
        CParsedCase{"*ET10", ECommand::ExternalTrigger, 1, 0},
        CParsedCase{"*AN21", ECommand::Anticipation, 2, 1},
        CParsedCase{"*AT11", ECommand::Attenuator, 1, 1},
        // Below 10 % the program puts a zero between channel and number.
        CParsedCase{"*TL105.0", ECommand::TriggerLevel, 1, 5.0},
        CParsedCase{"*TL1010.0", ECommand::TriggerLevel, 1, 10.0},
        CParsedCase{"*TL150.0", ECommand::TriggerLevel, 1, 50.0},
        CParsedCase{"*TL2100.0", ECommand::TriggerLevel, 2, 100.0}));

// Reduces parsed commands to their texts, so a whole sequence can be compared against one vector
// literal in order.
std::vector<std::string> Texts(const std::vector<CCommand>& commands)
{
    std::vector<std::string> texts;
    for (const CCommand& command : commands) {
        texts.push_back(command.m_strText);
    }
    return texts;
}

TEST(CommandParser, SeparatesCommandsWrittenBackToBack)
{
    CCommandParser parser;
    const auto result = parser.Feed("*CS1*CS2*EM10*SC121*PW101064*ET10*AN10*AT10*TL105.0*CA1");
    EXPECT_EQ(Texts(result.m_commands),
              (std::vector<std::string>{"*CS1", "*CS2", "*EM10", "*SC121", "*PW101064", "*ET10",
                                        "*AN10", "*AT10", "*TL105.0", "*CA1"}));
    EXPECT_TRUE(result.m_ignored.empty());
}

TEST(CommandParser, JoinsACommandSplitAcrossReads)
{
    // The three commands put split points inside a multi-digit wavelength, inside a decimal
    // trigger level and inside a bare command.
    const std::string stream = "*PW101064*TL150.0*VER";
    // Every split point, including inside the channel digit and the decimal.
    for (size_t split = 1; split < stream.size(); ++split) {
        CCommandParser parser;
        auto first = parser.Feed(stream.substr(0, split));
        const auto second = parser.Feed(stream.substr(split));
        // The second read's commands are appended to the first's. Whichever read completes a split
        // command, it must come out exactly once and in stream order.
        first.m_commands.insert(first.m_commands.end(), second.m_commands.begin(),
                                second.m_commands.end());
        EXPECT_EQ(Texts(first.m_commands),
                  (std::vector<std::string>{"*PW101064", "*TL150.0", "*VER"}))
            << "split at " << split;
    }
}

TEST(CommandParser, IgnoresWhatNoCommandStartsWithAndCarriesOn)
{
    struct CCase {
        const char* m_szInput;
        std::vector<std::string> m_commands;
        std::vector<std::string> m_ignored;
    };
    // Each case gives the input, the expected command texts and the expected ignored fragments.
    // For example, in "*TL15*CA1" the level has no decimal before the next '*', so "*TL15" is
    // ignored whole and "*CA1" still parses. A trailing "\r\n" after "*VER" is ignored text, not
    // part of the command.
    const CCase cases[] = {
        {"hello*VER", {"*VER"}, {"hello"}},
        {"*XY1*ST1", {"*ST1"}, {"*XY1"}},
        {"*ST3*ST2", {"*ST2"}, {"*ST3"}},      // no input 3
        {"*SC1x5*CA1", {"*CA1"}, {"*SC1x5"}},  // not a digit
        {"*TL15*CA1", {"*CA1"}, {"*TL15"}},    // a new command cuts a level short
        {"*TL110000.0*CA1", {"*CA1"}, {"*TL110000.0"}},
        {"*VER\r\n", {"*VER"}, {"\r\n"}},
    };
    for (const CCase& c : cases) {
        // A new parser for each case keeps an unfinished fragment of one input from joining the
        // next.
        CCommandParser parser;
        const auto result = parser.Feed(c.m_szInput);
        EXPECT_EQ(Texts(result.m_commands), c.m_commands) << c.m_szInput;
        EXPECT_EQ(result.m_ignored, c.m_ignored) << c.m_szInput;
    }
}

}  // namespace
