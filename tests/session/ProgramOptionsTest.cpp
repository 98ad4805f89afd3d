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

// Qt's options of a window are set aside with their values, in every spelling Qt reads, so
// `zentrix` hands them on to the window program instead of refusing them as its own; a
// spelling Qt does not read stays with the program's options, whose parser refuses it.
TEST(ProgramOptionsTest, SetsQtsOptionsAsideForTheWindow)
{
    const struct {
        QStringList arguments;
        QString strPort;
        QStringList qtOptions;
    } cases[] = {
        {{"-platform", "offscreen", "ttyUSB0"}, "ttyUSB0", {"-platform"}},
        {{"--platform", "wayland"}, "", {"-platform"}},
        {{"-style", "Fusion", "-display", ":1", "ttyUSB1"}, "ttyUSB1", {"-style", "-display"}},
        {{"-style=Fusion", "-stylesheet=a.qss", "ttyUSB0"}, "ttyUSB0", {"-style", "-stylesheet"}},
        {{"-geometry", "800x600+0+0", "-qwindowtitle", "Bench 3", "-reverse"},
         "",
         {"-geometry", "-qwindowtitle", "-reverse"}},
        {{"--record", "-platformtheme", "gtk3", "--simulate"}, "", {"-platformtheme"}},
        // A value Qt reads as the next argument, whatever it looks like.
        {{"-title", "--record"}, "", {"-title"}},
        // Missing at the end: Qt takes none.
        {{"ttyUSB0", "-platform"}, "ttyUSB0", {"-platform"}},
        // After "--" everything is the port's.
        {{"--", "-platform"}, "-platform", {}},
    };
    for (const auto& c : cases) {
        const SProgramOptions options =
            CProgramOptions::Parse(QStringList{"zentrix"} + c.arguments);
        EXPECT_EQ(options.strPort, c.strPort.toStdString()) << qPrintable(c.arguments.join(' '));
        EXPECT_EQ(options.qtOptions, c.qtOptions) << qPrintable(c.arguments.join(' '));
    }
    // The run without a window names them among what it refuses.
    EXPECT_EQ(CProgramOptions::Parse({"zentrix", "--no-window", "--plot", "a.txt", "-style",
                                      "Fusion", "-platform", "offscreen"})
                  .WindowOnlyOptionsGiven(),
              "--plot, -style, -platform");
}

// A command line that cannot be read is a usage error (status 2), an unknown option as any:
// a service manager told not to restart on 2 stops instead of restarting for ever.
TEST(ProgramOptionsDeathTest, AnUnknownOptionIsAUsageError)
{
    const struct {
        QStringList arguments;
        const char* pszMessage;
    } cases[] = {
        {{"--recrod"}, "zentrix: Unknown option 'recrod'"},
        {{"--no-window", "-x"}, "zentrix: Unknown option 'x'"},
        {{"-platform=offscreen"}, "zentrix: Unknown options: p, l, a"},
        {{"-qwindowtitle=Bench"}, "zentrix: Unexpected value after .-qwindowtitle."},
        {{"--status-file"}, "zentrix: Missing value after '--status-file'"},
        {{"--plot-view", "5:1"}, "--plot-view wants two times"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(CProgramOptions::Parse(QStringList{"zentrix"} + c.arguments),
                    testing::ExitedWithCode(CProgramOptions::kUsageExitCode), c.pszMessage)
            << qPrintable(c.arguments.join(' '));
    }
}
