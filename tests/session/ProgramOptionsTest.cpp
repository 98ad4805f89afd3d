#include <gtest/gtest.h>

#include "session/ProgramOptions.h"

// The options only a window can do are named when given, so a run without a window refuses
// them instead of ignoring them; the options of such a run pass.
TEST(ProgramOptionsTest, NamesTheWindowOnlyOptionsGiven)
{
    const struct {
        QStringList arguments;
        QString strRefused;
    } cases[] = {
        {{"--no-window", "--record", "--status-file", "a.sta", "ttyUSB0"}, ""},
        {{"--no-window", "--simulate"}, ""},
        {{"--no-window", "--layout", "a.lay", "ttyUSB0"}, "--layout"},
        {{"--no-window", "--plot", "a.txt", "--plot-picture", "a.png"}, "--plot, --plot-picture"},
        {{"--no-window", "--startup-time"}, "--startup-time"},
        {{"--no-window", "--replay-capture", "ttyUSB0"}, "--replay-capture"},
        {{"--no-window", "--report", "r.txt", "ttyUSB0"}, "--report"},
    };
    for (const auto& c : cases) {
        const SProgramOptions options =
            CProgramOptions::Parse(QStringList{"zentrix"} + c.arguments);
        EXPECT_TRUE(options.bNoWindow);
        EXPECT_EQ(options.WindowOnlyOptionsGiven(), c.strRefused)
            << qPrintable(c.arguments.join(' '));
    }
}

TEST(ProgramOptionsTest, ReadsTheRunWithoutAWindow)
{
    const SProgramOptions options =
        CProgramOptions::Parse({"zentrix", "--no-window", "--record", "--status-file",
                                "/etc/zentrix/a.sta", "/dev/ttyUSB0"});
    EXPECT_TRUE(options.bRecord);
    EXPECT_EQ(options.strStatusFile, "/etc/zentrix/a.sta");
    EXPECT_EQ(options.strPort, "/dev/ttyUSB0");
    EXPECT_FALSE(CProgramOptions::Parse({"zentrix", "ttyUSB0"}).bNoWindow);
}

TEST(ProgramOptionsTest, TakesAnMqttPrefixForTheRunAndRefusesWhatCannotBeUsed)
{
    EXPECT_EQ(CProgramOptions::Parse({"zentrix", "--mqtt", "mqtt://broker.lab", "--mqtt-prefix",
                                      "lab/station-7", "/dev/ttyUSB1"})
                  .strMqttPrefix,
              "lab/station-7");
    // Usage errors, as a wrong option is: a service does not start again and again on them.
    EXPECT_EXIT(CProgramOptions::Parse({"zentrix", "--mqtt-prefix", "lab/#", "ttyUSB0"}),
                ::testing::ExitedWithCode(CProgramOptions::kUsageExitCode), "may not hold");
    EXPECT_EXIT(
        CProgramOptions::Parse({"zentrix", "--mqtt", "station7:S3cr3t@broker.lab:1883", "x"}),
        ::testing::ExitedWithCode(CProgramOptions::kUsageExitCode),
        "may not hold a user name or password: put them in a credentials file");
}
