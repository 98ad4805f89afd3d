#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>

// What the command line asks for, read in one place by both programs: `zentrix` (Qt Core
// alone, which runs without a window itself and hands every other run on to the window
// program) and `zentrix-window`. So `--help` lists every option, whichever program shows it.
struct SProgramOptions {
    std::string strPort;  // empty: none named
    bool bSimulate = false;
    bool bNoWindow = false;
    bool bReplayCapture = false;
    bool bStartupTime = false;
    QString strLayout;
    QString strStatusFile;
    bool bRecord = false;
    QString strReport;
    QString strPlot;
    QString strPlotPicture;
    std::optional<std::pair<double, double>> plotView;  // seconds; none: the whole file
    QString strRemote;  // "[ADDRESS:]PORT" of the remote interface for this run; empty: none
    QString strMqtt;    // the MQTT broker to publish to in this run; empty: the profile's
    QString strMqttPrefix;  // the MQTT topic prefix of this run; empty: the profile's
    QStringList qtOptions;  // Qt's options given for the window, as "-platform" (CQtOptions)

    // The options given that only a window can do, as "--layout, --plot, -style" (empty:
    // none).
    QString WindowOnlyOptionsGiven() const;
};

class CProgramOptions {
public:
    static constexpr const char* kNoWindowOption = "no-window";
    // Exit status of a command line that cannot be run as given.
    static constexpr int kUsageExitCode = 2;

    // Reads the arguments (the program's name first); Qt's own options are set aside for the
    // window. "--help" and "--version" print their text and end the program, as does a
    // command line that cannot be read, an unknown option included (exit status 2).
    // Needs the application object, which names the program and its version.
    static SProgramOptions Parse(const QStringList& arguments);

    // Where the capture replay appends its lines.
    static std::string CaptureLogPath();
};
