/*
 * Feeds text lines to a CScpiSession over a CFakeRemoteInstrument and checks the bytes it sends
 * back, the error queue read with SYST:ERR?, and the change and commit counters the fake keeps.
 * ScpiSessionFixture holds both objects and the Ask, Send and NextError helpers. The parameterised
 * suites list lines with their answers, lines that stop at a command error with its code, and
 * lines that go on past an execution error. The remaining tests cover instrument refusals, the
 * error queue's order and size, line framing and noise, float and locale formatting, missing
 * figures, statistics and the IEEE 488.2 status registers.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "remote/ScpiSession.h"
#include "support/FakeRemoteInstrument.h"

namespace {

using EMode = CRemoteInstrument::EMode;

class ScpiSessionFixture {
protected:
    // What the session sends back for one line.
    std::string Ask(const std::string& strLine) { return Send(strLine + "\n"); }
    // Passes bytes unchanged, so a test can split a line across calls or end it with CR LF; the
    // result holds the answers to every line these bytes complete.
    std::string Send(const std::string& strBytes)
    {
        return m_session.Feed(strBytes.data(), strBytes.size());
    }
    // Takes one entry off the error queue; an empty queue reads 0,"No error".
    std::string NextError() { return Ask("SYST:ERR?"); }

    CFakeRemoteInstrument m_instrument;
    // Constructed after m_instrument, because members are initialised in declaration order.
    CScpiSession m_session{m_instrument};
};

// One line and the answer to it, with no error left behind.
struct SAnswerCase {
    const char* pszName;
    std::string strLine;
    std::string strAnswer;
};

class ScpiAnswerTest : public ScpiSessionFixture, public testing::TestWithParam<SAnswerCase> {};

TEST_P(ScpiAnswerTest, AnswersTheLineAndQueuesNoError)
{
    // A line's answers are joined with ';' and the whole line gets one newline; the following
    // error check proves that no command on the line failed without showing it.
    EXPECT_EQ(Ask(GetParam().strLine), GetParam().strAnswer + "\n");
    EXPECT_EQ(NextError(), "0,\"No error\"\n");
}

// gtest uses the case name as the test name, so names must be unique and consist of letters,
// digits and underscores.
std::string NameOf(const testing::TestParamInfo<SAnswerCase>& info)
{
    return info.param.pszName;
}

// The rows rely on channel 1 reading 0.00125 J and channel 2 reading 2.5 W. Headers match in any
// case and in short or long form, an optional node may be left out, and a missing suffix selects
// channel 1.
INSTANTIATE_TEST_SUITE_P(
    HeaderForms, ScpiAnswerTest,
    testing::Values(
        SAnswerCase{"Identity", "*IDN?", "Zentrix,2.07,ZX-E10 E1234 ZX-T100 T5678,1.0.18.0"},
        SAnswerCase{"CommonInLowerCase", "*idn?",
                    "Zentrix,2.07,ZX-E10 E1234 ZX-T100 T5678,1.0.18.0"},
        SAnswerCase{"ShortFormWithoutSuffixIsChannel1", "FETC?", "0.00125"},
        SAnswerCase{"LongFormMixedCase", "fEtCh?", "0.00125"},
        SAnswerCase{"SuffixOnLongForm", "FETCh2?", "2.5"},
        SAnswerCase{"OptionalNodeWritten", "fetch2:scalar?", "2.5"},
        SAnswerCase{"OptionalNodeShort", "FETC1:SCAL?", "0.00125"},
        SAnswerCase{"LeadingColon", ":FETC2?", "2.5"},
        SAnswerCase{"WhiteSpaceAround", " \tFETC2?  ", "2.5"},
        SAnswerCase{"BothChannels", "FETC:ALL?", "0.00125,2.5"},
        SAnswerCase{"UnitEnergy", "FETC:UNIT?", "J"}, SAnswerCase{"UnitPower", "FETC2:UNIT?", "W"},
        SAnswerCase{"NoError", "SYST:ERR?", "0,\"No error\""},
        SAnswerCase{"ErrorNextLong", "SYSTEM:ERROR:NEXT?", "0,\"No error\""},
        SAnswerCase{"ErrorCount", "SYST:ERR:COUN?", "0"},
        SAnswerCase{"Connection", "SYST:CONN?", "CONN"},
        SAnswerCase{"OperationComplete", "*OPC?", "1"},
        SAnswerCase{"Head", "SENS2:HEAD?", "\"ZX-T100\",\"T5678\",POW"},
        SAnswerCase{"Wavelength", "SENSe:WAVelength?", "1064"},
        SAnswerCase{"Range", "SENS1:RANG?", "1"},
        SAnswerCase{"RangeUpper", "SENSE:RANGE:UPPER?", "1"},
        SAnswerCase{"RangeListCountFirst", "SENS:RANG:LIST?", "7,0.003,0.01,0.03,0.1,0.3,1,3"},
        SAnswerCase{"TriggerLevel", "SENS:TRIG:LEV?", "10"},
        SAnswerCase{"Mode", "SENS:MODE?", "ENER"}, SAnswerCase{"Recording", "REC?", "0"},
        SAnswerCase{"RecordingState", "RECORD1:STATE?", "0"},
        SAnswerCase{"RecordingFileEmpty", "REC:FILE?", "\"\""},
        SAnswerCase{"TwoQueriesJoined", "FETC?;FETC2?", "0.00125;2.5"},
        SAnswerCase{"RootAfterSemicolon", "FETC2:UNIT?;:FETC?", "W;0.00125"},
        SAnswerCase{"TrailingSemicolon", "FETC2?;", "2.5"}),
    NameOf);

// After ';' a command continues below the previous command's path; settings are read back.
INSTANTIATE_TEST_SUITE_P(
    ChainsAndSettings, ScpiAnswerTest,
    testing::Values(
        SAnswerCase{"ContinuesAtPreviousPath", "SENS2:WAV 532;WAV?", "532"},
        SAnswerCase{"ContinuesBelowOptionalNode", "SENS2:RANG:UPP 0.3;LIST?;UPP?",
                    "7,0.003,0.01,0.03,0.1,0.3,1,3;0.3"},
        SAnswerCase{"CommonKeepsThePath", "SENS2:WAV 532;*OPC?;WAV?", "1;532"},
        SAnswerCase{"ColonStartsAtRoot", "SENS2:WAV 532;:SENS2:WAV?;:FETC2?", "532;2.5"},
        SAnswerCase{"SuffixKeptOnPath", "FETC2:UNIT?;STAT?;UNIT?", "W;0,0,0,0,0,0,0,0;W"},
        SAnswerCase{"WavelengthNr2WithUnit", "SENS:WAV 1064.4NM;WAV?", "1064"},
        SAnswerCase{"WavelengthNr3UnitSpaced", "SENS:WAV +5.32E2 nm;WAV?", "532"},
        SAnswerCase{"WavelengthLeadingPoint", "SENS:WAV .532e3;WAV?", "532"},
        SAnswerCase{"RangeExact", "SENS:RANG 0.1;RANG?", "0.1"},
        SAnswerCase{"RangeWithinTolerance", "SENS:RANG 1.0004E-1;RANG?", "0.1"},
        SAnswerCase{"RangeMaximum", "SENS:RANG MAX;RANG?", "3"},
        SAnswerCase{"RangeMinimumLong", "SENS:RANG minimum;RANG?", "0.003"},
        SAnswerCase{"TriggerLevelPercent", "SENS:TRIG:LEV 25 PCT;LEV?", "25"},
        SAnswerCase{"ModeLong", "SENS2:MODE ENERGY;MODE?", "ENER"},
        SAnswerCase{"ModeShort", "SENS:MODE pow;MODE?", "POW"},
        SAnswerCase{"RecordingOn", "REC ON;REC?;REC:FILE?", "1;\"/data/run.txt\""},
        SAnswerCase{"RecordingNumbers", "REC2 1;REC2:STAT 0.4;:REC2?", "0"}),
    NameOf);

// One line, what it answers before it stops, and the error it queues.
struct SErrorCase {
    const char* pszName;
    std::string strLine;
    std::string strAnswer;  // before the failing command
    int nCode;
};

class ScpiErrorTest : public ScpiSessionFixture, public testing::TestWithParam<SErrorCase> {};

// A command error stops its line; an execution error ends the line's commands only here,
// where it comes last.
TEST_P(ScpiErrorTest, StopsTheLineAtTheFailingCommandAndQueuesItsCode)
{
    const SErrorCase& c = GetParam();
    const std::string strAnswer = Ask(c.strLine);
    // An empty expected answer means the line sends nothing, not even a newline; otherwise the
    // answers from before the failure still come back.
    EXPECT_EQ(strAnswer, c.strAnswer.empty() ? "" : c.strAnswer + "\n");
    const std::string strError = NextError();
    // Only the number before the first comma is compared, so the error text can vary.
    EXPECT_EQ(strError.substr(0, strError.find(',')), std::to_string(c.nCode)) << strError;
    // Each failing line queues exactly one error.
    EXPECT_EQ(NextError(), "0,\"No error\"\n");
    // Nothing after the failing command ran.
    EXPECT_EQ(m_instrument.nChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ScpiErrorTest,
    testing::Values(SErrorCase{"InvalidCharacterInHeader", "FETC$?", "", -101},
                    SErrorCase{"InvalidCharacterInParameter", "SENS:MODE PO$W", "", -101},
                    SErrorCase{"ControlByteInLine", "FETC?\x01", "", -101},
                    SErrorCase{"ByteAbove7Bit", "FETC?\xC3\xA9", "", -101},
                    SErrorCase{"EmptyCommandBetweenSemicolons", "FETC?;;SENS:WAV 5", "0.00125",
                               -102},
                    SErrorCase{"EmptyParameter", "SENS:WAV 5,", "", -102},
                    SErrorCase{"UnclosedString", "SENS:WAV \"5", "", -102},
                    SErrorCase{"DigitInsideNode", "FE1TC?", "", -102},
                    SErrorCase{"QuestionMarkInside", "FETC?:UNIT?", "", -102},
                    SErrorCase{"SuffixOnCommon", "*IDN1?", "", -102},
                    SErrorCase{"EmptyNode", "SENS::WAV 5", "", -102},
                    SErrorCase{"TwoCharacterWords", "SENS:MODE POW ENER", "", -103},
                    SErrorCase{"TwoNumbers", "SENS:WAV 500 600", "", -103},
                    SErrorCase{"TextAfterString", "FETC?;SENS:WAV \"5\" 6", "0.00125", -103},
                    SErrorCase{"WordForNumber", "SENS:WAV ABC", "", -104},
                    SErrorCase{"StringForNumber", "SENS:WAV \"532\"", "", -104},
                    SErrorCase{"NumberForWord", "SENS:MODE 1", "", -104},
                    SErrorCase{"ParameterToQuery", "FETC? 1", "", -108},
                    SErrorCase{"TwoParameters", "SENS:WAV 500,600", "", -108},
                    SErrorCase{"ParameterToCommon", "*CLS 1", "", -108},
                    SErrorCase{"NoParameter", "SENS:WAV", "", -109},
                    SErrorCase{"NoRecordingState", "FETC?;REC", "0.00125", -109},
                    SErrorCase{"NoSuchCommand", "FOO?", "", -113},
                    SErrorCase{"BetweenShortAndLong", "MEASU?", "", -113},
                    SErrorCase{"SetFormOfQuery", "FETC", "", -113},
                    SErrorCase{"QueryFormOfCommand", "*CLS?", "", -113},
                    SErrorCase{"SuffixWhereNoneIsTaken", "FETC:ALL2?", "", -113},
                    SErrorCase{"SuffixOnFetchAll", "FETC2:ALL?", "", -113},
                    SErrorCase{"ContinuationBelowLeaf", "SENS:WAV?;FETC?", "1064", -113},
                    SErrorCase{"ContinuationBelowOptionalLeaf", "REC2:STAT?;REC2?", "0", -113},
                    SErrorCase{"ChannelThree", "FETC3?", "", -114},
                    SErrorCase{"ChannelZero", "SENS0:WAV?", "", -114},
                    SErrorCase{"HugeSuffix", "FETC99999999999999999999?", "", -114},
                    SErrorCase{"TwoPoints", "SENS:WAV 1.2.3", "", -120},
                    SErrorCase{"SignWithoutDigits", "SENS:WAV -.", "", -120},
                    SErrorCase{"SymbolAfterNumber", "SENS:WAV 5#", "", -120},
                    SErrorCase{"WrongUnit", "SENS:WAV 500 W", "", -131},
                    SErrorCase{"UnitWhereNoneIsTaken", "SENS:RANG 1 W", "", -131},
                    SErrorCase{"NoScaleOfThatValue", "SENS:RANG 0.2", "", -222},
                    SErrorCase{"WavelengthZero", "SENS:WAV 0.4", "", -222},
                    SErrorCase{"WavelengthBeyondInt", "SENS:WAV 1E300", "", -222},
                    SErrorCase{"BeyondDouble", "SENS:TRIG:LEV 1E999", "", -222},
                    SErrorCase{"UnknownMode", "SENS:MODE VOLT", "", -224},
                    SErrorCase{"UnknownBoolean", "REC MAYBE", "", -224}),
    [](const testing::TestParamInfo<SErrorCase>& info) { return info.param.pszName; });

class ScpiSessionTest : public ScpiSessionFixture, public testing::Test {};

TEST_F(ScpiSessionTest, ARangeOnAChannelWithoutScalesConflicts)
{
    // With channel 2's full-scale list emptied, RANG MAX is a conflict (-221) and LIST? reads only
    // the count 0.
    m_instrument.Channel(2).fullScales.clear();
    EXPECT_EQ(Ask("SENS2:RANG MAX"), "");
    EXPECT_EQ(NextError(), "-221,\"Settings conflict;channel 2 has no full scales\"\n");
    EXPECT_EQ(Ask("SENS2:RANG:LIST?"), "0\n");
}

TEST_F(ScpiSessionTest, ARefusalCarriesTheInstrumentsTextAndTheLineGoesOn)
{
    struct SRefusalCase {
        std::string strLine;
        CRemoteInstrument::SRefusal refusal;
        std::string strError;
        std::string strAnswer;  // the query after the refused command is answered
    };
    // The refusal's code and text are queued after the code's own text and ';'. Quotes inside are
    // doubled and the line break becomes a space. The query after the refused setting still
    // answers with the unchanged value.
    const SRefusalCase cases[] = {
        {"SENS:WAV 300;WAV?",
         {-222, "Wavelength outside the head's 400 to 1100 nm"},
         "-222,\"Data out of range;Wavelength outside the head's 400 to 1100 nm\"",
         "1064"},
        {"REC ON;REC?",
         {-221, "No \"file\"\nchosen"},
         "-221,\"Settings conflict;No \"\"file\"\" chosen\"",
         "0"},
        {"SENS:MODE POW;MODE?", {-240, "Head busy"}, "-240,\"Execution error;Head busy\"", "ENER"},
    };
    for (const SRefusalCase& c : cases) {
        m_instrument.refusal = c.refusal;
        EXPECT_EQ(Ask(c.strLine), c.strAnswer + "\n") << c.strLine;
        EXPECT_EQ(NextError(), c.strError + "\n");
    }
    EXPECT_EQ(m_instrument.nChanges, 0);
}

TEST_F(ScpiSessionTest, AnErrorTextIsCutTo255Characters)
{
    // The text inside the quotes is cut to 255 characters: "Data out of range;" takes 18, which
    // leaves room for 237 of the 400 x's.
    m_instrument.refusal = CRemoteInstrument::SRefusal{-222, std::string(400, 'x')};
    Ask("SENS:WAV 300");
    const std::string strError = NextError();
    EXPECT_EQ(strError, "-222,\"Data out of range;" + std::string(255 - 18, 'x') + "\"\n");
}

TEST_F(ScpiSessionTest, SettingTheRecordingStateItIsInChangesNothing)
{
    // REC OFF while the channel is already off, then REC ON after the fake is marked as recording:
    // neither reaches the instrument or queues an error.
    Ask("REC OFF");
    m_instrument.Channel(1).bRecording = true;
    Ask("REC ON");
    EXPECT_EQ(m_instrument.nChanges, 0);
    EXPECT_EQ(NextError(), "0,\"No error\"\n");
}

TEST_F(ScpiSessionTest, ErrorsComeOutOldestFirstAndClearEmptiesThem)
{
    Ask("FOO?");
    Ask("FETC3?");
    // Two failing lines queue two entries; three reads return both, oldest first, and then the
    // empty-queue answer.
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "2\n");
    EXPECT_EQ(Ask("SYST:ERR?;ERR?;ERR?"),
              "-113,\"Undefined header\";-114,\"Header suffix out of range;channel 3\";"
              "0,\"No error\"\n");
    Ask("FOO?");
    // *CLS empties the queue before the count on the same line is taken.
    EXPECT_EQ(Ask("*CLS;SYST:ERR:COUN?"), "0\n");
}

TEST_F(ScpiSessionTest, AFullErrorQueueEndsWithOverflowAndKeepsTheOldest)
{
    // 25 errors into a queue of 20: the first 19 are kept, the last place holds a bare -350, and
    // the later 6 are lost.
    for (int n = 0; n < 25; ++n) {
        Ask("FOO?");
    }
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "20\n");
    for (int n = 0; n < 19; ++n) {
        EXPECT_EQ(NextError(), "-113,\"Undefined header\"\n");
    }
    EXPECT_EQ(NextError(), "-350,\"Queue overflow\"\n");
    EXPECT_EQ(NextError(), "0,\"No error\"\n");
}

TEST_F(ScpiSessionTest, IdentityFieldsHoldNoSeparatorsAndUnknownReadsZero)
{
    // ',' and ';' inside a field become spaces and an empty field reads 0, so the answer still
    // splits into four comma-separated fields; identity's first member is printed last.
    m_instrument.identity = {"1.0.18.0", "2,07;b", ""};
    EXPECT_EQ(Ask("*IDN?"), "Zentrix,2 07 b,0,1.0.18.0\n");
}

TEST_F(ScpiSessionTest, ReadingsAndHeadsAsTheyStand)
{
    // An over-range reading gives 9.9e+37, and a missing head reads as two empty strings and NONE.
    // With the statistics' last member true, FETC:STAT? gives their first ten figures.
    m_instrument.Channel(2).reading.bOutOfRange = true;
    m_instrument.Channel(1).head.bPresent = false;
    m_instrument.Channel(1).statistics = {1.5e-3, 2e-3, 1e-3,   1.25e-3, 12.5,
                                          3.25,   1e-4, 0.0125, 10,      1234, 0, true};
    // Connection states come back as four-letter words: Searching gives SEAR and Closed gives
    // CLOS.
    m_instrument.connection = CRemoteInstrument::EConnection::Searching;
    EXPECT_EQ(Ask("FETC2?;:SENS:HEAD?;:FETC:STAT?;:SYST:CONN?"),
              "9.9e+37;\"\",\"\",NONE;0.0015,0.002,0.001,0.00125,12.5,3.25,0.0001,0.0125,10,1234;"
              "SEAR\n");
    m_instrument.connection = CRemoteInstrument::EConnection::Closed;
    EXPECT_EQ(Ask("SYST:CONN?"), "CLOS\n");
}

// The desktop's language must not turn a decimal point into a comma, which separates data.
TEST_F(ScpiSessionTest, NumbersUseADecimalPointInADecimalCommaLocale)
{
    // Kept as a copy because setlocale's returned pointer may be overwritten by the next call; the
    // locale is restored straight after the Ask so that later tests are not affected.
    const std::string strPrevious = std::setlocale(LC_ALL, nullptr);
    // Skipped, not failed, where the locale is not installed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    const std::string strAnswer = Ask("SENS:RANG 0.3;RANG?;:FETC?");
    std::setlocale(LC_ALL, strPrevious.c_str());
    EXPECT_EQ(strAnswer, "0.3;0.00125\n");
}

TEST_F(ScpiSessionTest, LinesArriveInPiecesAndEndWithLfOrCrLf)
{
    // Nothing is answered until a line ends: FE, then TC2? and a CR, wait for the LF. FETC2? and
    // FETC? then answer together, and the trailing empty line answers nothing.
    EXPECT_EQ(Send("FE"), "");
    EXPECT_EQ(Send("TC2?\r"), "");
    EXPECT_EQ(Send("\nFETC?\nFETC"), "2.5\n0.00125\n");
    EXPECT_EQ(Send("2?\r\n\n"), "2.5\n");
}

TEST_F(ScpiSessionTest, ALineAtTheLimitIsRunAndALongerOneClosesTheSession)
{
    std::string strLine = "FETC?";
    // Padding spaces bring the line to exactly kMaxLineBytes before its newline, and it still
    // runs.
    strLine.resize(CScpiSession::kMaxLineBytes, ' ');
    EXPECT_EQ(Ask(strLine), "0.00125\n");
    EXPECT_FALSE(m_session.MustClose());

    // The answers to the lines before the overrun are still sent.
    EXPECT_EQ(Send("FETC2?\n" + strLine + " "), "2.5\n");
    EXPECT_TRUE(m_session.MustClose());
    // Once closing, the session answers nothing more.
    EXPECT_EQ(Ask("FETC?"), "");
}

TEST_F(ScpiSessionTest, NoiseIsAnErrorAndThreeNoisyLinesInARowCloseTheSession)
{
    // Each noisy line queues -101 with "binary data". Two noisy lines, a good one, then two more
    // give four errors, and the session stays open because the good line reset the run; three
    // noisy lines in a row then close it.
    Send("\x16\x03\x01\n");
    Send("\xFF\xFE\n");
    EXPECT_EQ(Ask("FETC?"), "0.00125\n");  // a good line in between starts the count again
    Send("\x01\n");
    Send("\x02\n");
    EXPECT_FALSE(m_session.MustClose());
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "4\n");
    EXPECT_EQ(NextError(), "-101,\"Invalid character;binary data\"\n");
    Send("\x7F\n");
    Send("\x7F\n");
    Send("\x7F\n");
    EXPECT_TRUE(m_session.MustClose());
}

TEST_F(ScpiSessionTest, ANulByteClosesTheSessionAtOnce)
{
    // A NUL closes the session without waiting for its line to end; the line before it in the same
    // bytes is answered.
    EXPECT_EQ(Send(std::string("FETC?\n\0\n", 8)), "0.00125\n");
    EXPECT_TRUE(m_session.MustClose());
}

// After an execution error the line goes on and every query of it is answered, so that
// "SET;*OPC?" never leaves a script waiting; after a command error the rest is skipped.
struct SLineGoesOnCase {
    const char* pszName;
    std::string strLine;
    std::string strAnswer;
    int nCode;
};

class ScpiLineGoesOnTest : public ScpiSessionFixture,
                           public testing::TestWithParam<SLineGoesOnCase> {};

TEST_P(ScpiLineGoesOnTest, AnswersEveryQueryAfterAnExecutionError)
{
    const SLineGoesOnCase& c = GetParam();
    // Each row fails with an execution error, yet the later queries on its line are answered,
    // including one that counts that very error as 1.
    EXPECT_EQ(Ask(c.strLine), c.strAnswer + "\n");
    const std::string strError = NextError();
    EXPECT_EQ(strError.substr(0, strError.find(',')), std::to_string(c.nCode)) << strError;
}

INSTANTIATE_TEST_SUITE_P(
    ExecutionErrors, ScpiLineGoesOnTest,
    testing::Values(
        SLineGoesOnCase{"OperationCompleteAfterARefusedRange", "SENS:RANG 0.2;*OPC?", "1", -222},
        SLineGoesOnCase{"ErrorQueryOnTheSameLine", "SENS1:WAV 0.4;:SYST:ERR:COUN?", "1", -222},
        SLineGoesOnCase{"ReadingAfterAnUnknownChoice", "SENS2:MODE VOLT;:FETC2?", "2.5", -224},
        SLineGoesOnCase{"SettingAfterAnExecutionError", "SENS:RANG 0.2;:SENS:WAV 532;WAV?", "532",
                        -222}),
    [](const testing::TestParamInfo<SLineGoesOnCase>& info) { return info.param.pszName; });

TEST_F(ScpiSessionTest, ACommandErrorStillSkipsTheRestOfItsLine)
{
    // An unknown header (-113) and a malformed number (-120) each drop the *OPC? after them, so
    // neither line sends anything.
    EXPECT_EQ(Ask("FOO;*OPC?"), "");
    EXPECT_EQ(Ask("SENS:WAV 1.2.3;*OPC?"), "");
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "2\n");
}

// The settings of a line are held and go to the unit together: before anything else of the
// line runs, and at its end.
TEST_F(ScpiSessionTest, SettingsAreCommittedBeforeOtherCommandsAndAtTheLinesEnd)
{
    // Three settings and nothing else commit once, at the line's end. The next line commits its
    // setting before WAV? runs and again at its end, which brings the count to 3.
    Ask("SENS2:WAV 532;TRIG:LEV 5;RANG 0.3");
    EXPECT_EQ(m_instrument.nCommits, 1);
    EXPECT_EQ(Ask("SENS2:WAV 532;WAV?"), "532\n");
    EXPECT_EQ(m_instrument.nCommits, 3);
}

// Readings and levels are floats: their own shortest text, not the widened double's digits.
TEST_F(ScpiSessionTest, FloatsReadAsTheShortestTextOfTheFloat)
{
    // Each float prints as its own shortest text, not as the longer digits of the widened double:
    // 0.004f reads 0.004 and 1.0e-5f reads 1e-05.
    m_instrument.Channel(1).reading.dValue = static_cast<double>(0.004f);
    m_instrument.Channel(1).dTriggerLevel = static_cast<double>(0.1f);
    m_instrument.Channel(2).reading.dValue = static_cast<double>(1.0e-5f);
    m_instrument.Channel(1).dFullScale = 0.03;  // a double: nine digits at most, as before
    EXPECT_EQ(Ask("FETC?;:SENS:TRIG:LEV?;:FETC2?;:SENS:RANG?"), "0.004;0.1;1e-05;0.03\n");
}

// Where there is no figure, SCPI's not-a-number, and why in the error queue.
TEST_F(ScpiSessionTest, AMissingFigureIsNotANumberWithItsReasonQueued)
{
    using EAbsence = CRemoteInstrument::EAbsence;
    struct SAbsenceCase {
        EAbsence absence;
        std::string strError;
    };
    const SAbsenceCase cases[] = {
        {EAbsence::NoHead, "-241,\"Hardware missing;channel 1 has no head\""},
        {EAbsence::Stale, "-230,\"Data stale;the link to the unit is down\""},
        {EAbsence::NoValue, "-230,\"Data stale;channel 1 has no value yet\""},
    };
    for (const SAbsenceCase& c : cases) {
        // The same absence goes on channel 1's reading and statistics. Every figure then reads
        // 9.91e+37, and each of the three queries queues the reason once, while channel 2's 2.5 in
        // FETC:ALL? is unaffected.
        m_instrument.Channel(1).reading.absence = c.absence;
        m_instrument.Channel(1).statistics.absence = c.absence;
        EXPECT_EQ(Ask("FETC?;:FETC:STAT?;:FETC:ALL?"),
                  "9.91e+37;9.91e+37,9.91e+37,9.91e+37,9.91e+37,9.91e+37,9.91e+37,9.91e+37,"
                  "9.91e+37,9.91e+37,9.91e+37;9.91e+37,2.5\n");
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(NextError(), c.strError + "\n");
        }
        EXPECT_EQ(NextError(), "0,\"No error\"\n");
    }
    m_instrument.Channel(2).head.bPresent = false;
    // A missing head also makes the range read 9.91e+37, with the reason queued.
    EXPECT_EQ(Ask("SENS2:RANG?"), "9.91e+37\n");
    EXPECT_EQ(NextError(), "-241,\"Hardware missing;channel 2 has no head\"\n");
}

// What the statistics pane shows: a power head's figures end with the seconds into the sample
// period, an energy head's with average power, frequency and pulses.
TEST_F(ScpiSessionTest, StatisticsFollowTheHeadsMode)
{
    m_instrument.Channel(2).statistics = {2.5, 2.6, 2.4, 2.5, 8, 2, 0.05, 926, 50, 0, 17, false};
    m_instrument.Channel(1).statistics = {1e-3, 2e-3, 1e-3, 1.5e-3, 66, 20, 3e-4, 0.015,
                                          10,   42,   0,    true};
    // With the last member false, the answer holds the first seven figures and the eleventh (17);
    // with it true, as on channel 1, it holds the first ten.
    EXPECT_EQ(Ask("FETC2:STAT?"), "2.5,2.6,2.4,2.5,8,2,0.05,17\n");
    EXPECT_EQ(Ask("FETC1:STAT?"), "0.001,0.002,0.001,0.0015,66,20,0.0003,0.015,10,42\n");
}

TEST_F(ScpiSessionTest, StatusRegistersFollowIeee4882)
{
    // *SRE 255 reads back 191 because bit 6 (64) cannot be set, so 255 - 64 remains; *ESE 36
    // enables bits 5 (32) and 2 (4).
    EXPECT_EQ(Ask("*ESE 36;*ESE?;*SRE 255;*SRE?"), "36;191\n");
    EXPECT_EQ(Ask("*STB?;*ESR?"), "0;0\n");
    Ask("FOO?");          // a command error
    Ask("SENS:RANG 0.2");  // an execution error
    // An error queued (4) and an enabled event (32), summed up in bit 6.
    EXPECT_EQ(Ask("*STB?"), "100\n");
    // The command error set bit 5 (32) and the execution error bit 4 (16), 48 in all; reading
    // *ESR? clears the register, so the second read gives 0.
    EXPECT_EQ(Ask("*ESR?;*ESR?"), "48;0\n");
    // *OPC sets bit 0 at once.
    EXPECT_EQ(Ask("*OPC;*ESR?"), "1\n");
    EXPECT_EQ(Ask("*TST?;:SYST:VERS?"), "0;1999.0\n");
    // A register value above 255 is refused with -222 and sends no answer.
    EXPECT_EQ(Ask("*ESE 256"), "");
    // SYST:ERR:ALL? returns the whole queue in one answer, oldest first and joined by commas, and
    // leaves the queue empty.
    EXPECT_EQ(Ask("SYST:ERR:ALL?"),
              "-113,\"Undefined header\",-222,\"Data out of range;no full scale of 0.2 on channel "
              "1\",-222,\"Data out of range;a register holds 0 to 255\"\n");
    EXPECT_EQ(Ask("SYST:ERR:ALL?"), "0,\"No error\"\n");
    Ask("FOO?");
    // *CLS clears the event register and the error queue together.
    EXPECT_EQ(Ask("*CLS;*ESR?;:SYST:ERR:COUN?"), "0;0\n");
}

}  // namespace
