/*
 * Turns the command line into SProgramOptions. CQtOptions::Split first takes Qt's window options
 * and their values off. The rest goes through one QCommandLineParser that declares every option.
 * Each value that can be checked here (the plot view range, the remote address, the MQTT broker
 * and topic prefix) is checked at once. A command line that cannot be run prints its reason to
 * standard error and ends the program with kUsageExitCode before any options are returned.
 */
#include "session/ProgramOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "mqtt/MqttAddress.h"
#include "mqtt/MqttMessages.h"
#include "remote/net/RemoteAddress.h"
#include "resources/Resource.h"
#include "session/QtOptions.h"

// Names the window-only options given in a fixed order: the program's own first, then Qt's as
// Split recorded them. For example, --plot f.csv with -style Fusion gives "--plot, -style", and a
// command line with neither gives an empty string.
QString SProgramOptions::WindowOnlyOptionsGiven() const
{
    QStringList given;
    // A text option counts as given only when its value is non-empty, so a --layout with an empty
    // value is not listed.
    const auto note = [&given](bool bGiven, const char* pszOption) {
        if (bGiven) {
            given << pszOption;
        }
    };
    note(!strLayout.isEmpty(), "--layout");
    note(!strPlot.isEmpty(), "--plot");
    note(!strPlotPicture.isEmpty(), "--plot-picture");
    note(plotView.has_value(), "--plot-view");
    note(bStartupTime, "--startup-time");
    note(bReplayCapture, "--replay-capture");
    note(!strReport.isEmpty(), "--report");
    // Qt's option names are appended in the order they came.
    given << qtOptions;
    return given.join(", ");
}

namespace {

// Reads FROM:TO as seconds. "3600:3601" splits into two parts that both read as numbers, and since
// 3600 is below 3601 it gives {3600, 3601}; "5:5", "7:3", "1:2:3" and "a:2" all give none.
std::optional<std::pair<double, double>> ParseTimeRange(const QString& strRange)
{
    const QStringList parts = strRange.split(':');
    bool bFromRead = false;
    bool bToRead = false;
    // Exactly one colon is accepted; more or none give a part count other than two.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const double dFrom = parts[0].toDouble(&bFromRead);
    const double dTo = parts[1].toDouble(&bToRead);
    // The negated less-than refuses equal and reversed times, and also any pair that does not
    // compare as ordered.
    if (!bFromRead || !bToRead || !(dFrom < dTo)) {
        return std::nullopt;
    }
    return std::pair{dFrom, dTo};
}

}  // namespace

std::string CProgramOptions::CaptureLogPath()
{
    // The writable application-data folder joined with the log's file name; the --replay-capture
    // help below quotes this same path.
    const QString strFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(strFolder).filePath(Resource::kCaptureLogName).toStdString();
}

SProgramOptions CProgramOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Front end of the Kelvra interface unit.\n"
        "Qt's standard options of a window (-platform, -style, -display, -geometry, ...) are "
        "passed on to the window.");
    parser.addHelpOption();
    parser.addVersionOption();
    // Several positional words are allowed here and are joined into one port name further down.
    parser.addPositionalArgument("port",
                                 "The unit's serial port (ttyUSB0, /dev/pts/7), connected to at "
                                 "once.",
                                 "[port]");
    const QCommandLineOption simulate(
        "simulate",
        "Start the built-in simulated unit (a power head on channel 1, an energy head on "
        "channel 2) and connect to it.");
    const QCommandLineOption noWindow(
        kNoWindowOption,
        "Run without a window and without a display, for a service: connect to the port (or "
        "--simulate), apply --status-file, record with --record, and look for the unit again "
        "whenever it is lost, whatever \"Reconnect Automatically\" says. Messages go to "
        "standard error, questions are answered with the safe choice. SIGTERM or SIGINT end "
        "the run with every file complete (exit status 0); a port that cannot be opened yet "
        "is waited for, and connected to when it appears. --layout, --plot, --plot-picture, "
        "--plot-view, --startup-time, --replay-capture, --report and Qt's options of a window "
        "(-platform, -style, ...) need the window and are refused here (exit status 2).");
    // Its help text is built during parsing, so it names the log path of the running user.
    const QCommandLineOption replayCapture(
        "replay-capture",
        "Once the window is up, ask for a capture of the unit's stream and replay it through "
        "both channels, logging to " +
            QString::fromStdString(CaptureLogPath()) + ".");
    const QCommandLineOption startupTime(
        "startup-time",
        "Print the wall-clock time (ms since 1970) of the first paint of the window, then quit.");
    const QCommandLineOption layout(
        "layout", "Open this layout file at start, as \"Load Layout\" does.", "file");
    const QCommandLineOption statusFile(
        "status-file",
        "After connecting, apply this status file instead of asking with the Status dialog; "
        "the dialog shows when the file cannot be loaded or its values are out of range "
        "(without a window: the unit keeps its own settings, and the reason goes to standard "
        "error).",
        "file");
    const QCommandLineOption record(
        "record",
        "With each connection, start recording on both channels before the streams start, "
        "into the files the channels' settings name (see --status-file).");
    const QCommandLineOption report(
        "report",
        "Keep a diagnostics report in this file, replaced every second and at exit: samples "
        "received per channel, framing errors, reconnections, and how late the time graph's "
        "timer ticks (95th and 99th percentile and longest, in ms).",
        "file");
    const QCommandLineOption plot(
        "plot",
        "Show this acquisition file (a recording with time stamps) in the time graph of the "
        "first pane, as \"Load File\" shows a channel's recording.",
        "file");
    const QCommandLineOption plotPicture(
        "plot-picture",
        "With --plot: save the pane's first picture of the file as this PNG image, then quit; "
        "the exit status is 1 when the file cannot be read, holds no point, or the image cannot "
        "be written.",
        "png");
    const QCommandLineOption plotView(
        "plot-view",
        "With --plot: show the file's times from FROM to TO seconds (such as 3600:3601) "
        "instead of the whole file.",
        "from:to");
    const QCommandLineOption remote(
        "remote",
        "For this run, answer SCPI clients (lab scripts, pyvisa) over TCP at [ADDRESS:]PORT, "
        "such as 5025 or 127.0.0.1:5025; without an address only this computer is answered. "
        "The Communication menu's \"Remote Interface (SCPI)\" turns it on for every run.",
        "[address:]port");
    const QCommandLineOption mqtt(
        "mqtt",
        "For this run, publish the readings to the MQTT broker at URL (mqtt://host:1883, "
        "mqtts://host:8883); the profile's [MQTT] section gives the rest (topic prefix, "
        "interval, TLS files, credentials file). The Communication menu's \"MQTT "
        "Publishing...\" sets it for every run.",
        "url");
    const QCommandLineOption mqttPrefix(
        "mqtt-prefix",
        "For this run, publish under the MQTT topic PREFIX (such as lab/station-7) instead of "
        "the profile's or the default zentrix/HOST-PORT.",
        "prefix");
    // Only options added here, plus help and version, are known to the parser; any other option
    // makes the parse below fail.
    parser.addOptions({simulate, noWindow, replayCapture, startupTime, layout, statusFile, record,
                       report, plot, plotPicture, plotView, remote, mqtt, mqttPrefix});
    // Split runs before the parser so that -platform, -style and the other Qt options, with their
    // values, never reach it and are not refused as unknown.
    const CQtOptions::SSplit split = CQtOptions::Split(arguments);
    // Qt's parser would end the program with status 1 on an unknown option, the status of a
    // port that cannot be opened; a service manager should see a usage error.
    if (!parser.parse(split.own)) {
        // The parser's own error text goes to standard error, and the run then ends with
        // kUsageExitCode.
        std::fprintf(stderr, "zentrix: %s\n", qPrintable(parser.errorText()));
        std::exit(kUsageExitCode);
    }
    // Only --help and --version are left to answer here.
    parser.process(split.own);

    SProgramOptions options;
    // Kept so that WindowOnlyOptionsGiven can list the Qt options by name.
    options.qtOptions = split.qt;
    // The whole argument text names the port, spaces and all.
    options.strPort = parser.positionalArguments().join(' ').toStdString();
    options.bSimulate = parser.isSet(simulate);
    options.bNoWindow = parser.isSet(noWindow);
    options.bReplayCapture = parser.isSet(replayCapture);
    options.bStartupTime = parser.isSet(startupTime);
    // parser.value gives an empty string for an option not given, which these fields and
    // WindowOnlyOptionsGiven take as none.
    options.strLayout = parser.value(layout);
    options.strStatusFile = parser.value(statusFile);
    options.bRecord = parser.isSet(record);
    options.strReport = parser.value(report);
    options.strPlot = parser.value(plot);
    options.strPlotPicture = parser.value(plotPicture);
    options.strRemote = parser.value(remote);
    if (parser.isSet(plotView)) {
        options.plotView = ParseTimeRange(parser.value(plotView));
        if (!options.plotView) {
            std::fprintf(stderr, "--plot-view wants two times in seconds, FROM:TO, FROM before TO\n");
            std::exit(kUsageExitCode);
        }
    }
    options.strMqtt = parser.value(mqtt);
    options.strMqttPrefix = parser.value(mqttPrefix);
    // Told at once, as the parser tells a wrong option: the user meant to be reachable.
    if (parser.isSet(remote)) {
        // Parse returns either an address or a QString error; only the error alternative is looked
        // at, and its text alone is printed before the usage exit.
        if (const auto parsed = SRemoteAddress::Parse(options.strRemote);
            const QString* pError = std::get_if<QString>(&parsed)) {
            std::fprintf(stderr, "%s\n", qPrintable(*pError));
            std::exit(kUsageExitCode);
        }
    }
    if (parser.isSet(mqtt)) {
        // The broker URL is checked the same way, except that its error alternative is a
        // std::string instead of a QString.
        if (const auto parsed = SMqttAddress::Parse(options.strMqtt.toStdString());
            const std::string* pError = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "%s\n", pError->c_str());
            std::exit(kUsageExitCode);
        }
    }
    if (parser.isSet(mqttPrefix)) {
        // PrefixError gives the problem as text; an empty result means the prefix is accepted.
        if (const std::string strError =
                MqttMessages::PrefixError(options.strMqttPrefix.toStdString());
            !strError.empty()) {
            std::fprintf(stderr, "%s\n", strError.c_str());
            std::exit(kUsageExitCode);
        }
    }
    // Reached only when every check passed, since each failure above has already exited.
    return options;
}
