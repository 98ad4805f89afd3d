// A long recording in the time graph: an acquisition file of LINES lines (a million unless
// given) written by the program's own recorder, checked to hold every line, is plotted into a
// PNG image by three whole programs, three times each, each run started, reading the file,
// writing its picture and ending: Zentrix (--plot FILE --plot-picture PNG), gnuplot and KST
// (above ten million lines, Zentrix alone: the others would need gigabytes). Then, inside this
// process, a pane's "Load File" reads it back to its first and its complete picture, and views
// of it are drawn again. Run it with a display (Xvfb) for Zentrix and KST; without gnuplot or
// KST their rows say so. Arguments: [LINES [FOLDER]], the folder keeping the pictures and the
// recording.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "channel/DetectorChannel.h"
#include "display/graph/TimeGraphPainter.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ZentrixView.h"
#include "link/SerialUnitPort.h"
#include "recording/RecordingLoad.h"
#include "resources/Resource.h"
#include "shell/MessageBoxPrompt.h"
#include "shell/PaintingPause.h"

extern char** environ;

namespace {

int kLines = 1'000'000;
constexpr int kMostLinesForOtherTools = 10'000'000;
constexpr int kWholeRuns = 3;
// The recorder hands its lines to a writer thread through a bounded queue, which a recording
// at the unit's pace never fills. Unpaced, a million lines would fill it and end the recording
// early: the recording waits for the writer this often instead.
constexpr int kLinesBetweenFlushes = 10'000;
constexpr int kWidth = 1280;  // KST's picture size
constexpr int kHeight = 960;
constexpr int kRedraws = 20;
constexpr double kPointSeconds = 0.08;  // 80,000 s: just under a day

// The recorder's time base, moved by hand so a million points take no real day.
class CStepClock final : public CClock {
public:
    uint32_t TickCount() const override { return static_cast<uint32_t>(m_ticks / 1000); }
    int64_t PerfCounter() const override { return m_ticks; }
    int64_t PerfFrequency() const override { return 1'000'000; }
    void Advance(double dSeconds) { m_ticks += static_cast<int64_t>(dSeconds * 1e6); }

private:
    int64_t m_ticks = 0;
};

// An energy head recording every pulse: a level that settles, with noise and rare spikes.
// False when the recording ended before its last line.
bool WriteRecording(const std::string& strPath)
{
    constexpr int kEnergyHead = 3004;
    constexpr int kEveryPulse = 100;
    CStepClock clock;
    CDetectorChannel channel(1, clock);
    channel.m_connector[4] = kEnergyHead;
    channel.m_nScale = 24;
    channel.m_strFileName = strPath;
    channel.m_nSampleRate = kEveryPulse;
    channel.m_nSampleRateUnit = CAcquisitionRecorder::kPercentOfPulses;
    channel.m_nTotalDurationUnit = CAcquisitionRecorder::kContinuous;
    channel.m_nSamplePeriod = kLines + 1;
    if (!channel.StartAcquisition()) {
        std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
        std::exit(1);
    }
    uint32_t noise = 1;
    for (int n = 0; n < kLines; ++n) {
        clock.Advance(kPointSeconds);
        noise = noise * 1664525u + 1013904223u;
        const double dLevel = 2400.0 + 1200.0 * (1.0 - std::exp(-n / 150000.0)) +
                              static_cast<double>(noise >> 24) - 128.0 +
                              (n % 49999 == 0 ? 400.0 : 0.0);
        const int nRaw = std::clamp(static_cast<int>(dLevel), 0, 4095);
        channel.AddSample(static_cast<uint8_t>(nRaw >> 6), static_cast<uint8_t>(nRaw & 63));
        if (n % kLinesBetweenFlushes == kLinesBetweenFlushes - 1) {
            channel.FlushAcquisitionFile();
        }
    }
    const bool bWhole = channel.IsAcquiring();
    channel.StopAcquisition();
    return bWhole;
}

// The data lines of the file, and the time of the last one.
struct SFileCount {
    long nDataLines = 0;
    double dLastTime = 0.0;
};

SFileCount CountDataLines(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::string line;
    SFileCount count;
    for (int n = 0; n < CRecordingLoad::kHeaderLines && std::getline(in, line); ++n) {
    }
    while (std::getline(in, line)) {
        ++count.nDataLines;
        count.dLastTime = std::strtod(line.c_str(), nullptr);
    }
    return count;
}

// Every line the recorder was given is in the file, and the last one is the day's end.
bool HoldsEveryLine(const std::string& strPath)
{
    const SFileCount count = CountDataLines(strPath);
    const double dLastTime = kLines * kPointSeconds;
    if (count.nDataLines == kLines && std::fabs(count.dLastTime - dLastTime) < 1.0) {
        return true;
    }
    std::fprintf(stderr, "the recording holds %ld of %d lines, the last at %.1f s (not %.1f s)\n",
                 count.nDataLines, kLines, count.dLastTime, dLastTime);
    return false;
}

void WriteDataLinesOnly(const std::string& strFrom, const std::string& strTo)
{
    std::ifstream in(strFrom, std::ios::binary);
    std::ofstream out(strTo, std::ios::binary);
    std::string line;
    for (int n = 0; n < 5; ++n) {
        std::getline(in, line);
    }
    out << in.rdbuf();
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long nValue = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> nValue;
            return nValue;
        }
    }
    return 0;
}

double MillisecondsSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Done>
void SpinUntil(Done done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

struct SToolRun {
    bool bRan = false;
    double dMilliseconds = 0.0;
    long nPeakKilobytes = 0;
};

// The whole job of another program: start, read, render, write the PNG, exit.
SToolRun RunTool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    SToolRun run;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int nStatus = 0;
        rusage usage{};
        wait4(pid, &nStatus, 0, &usage);
        run.bRan = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
        run.dMilliseconds = MillisecondsSince(timer);
        run.nPeakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

void PrintToolRow(const char* pszTool, const std::vector<SToolRun>& runs, const QString& png)
{
    if (runs.empty() || !std::all_of(runs.begin(), runs.end(), [](auto& run) { return run.bRan; })) {
        std::printf("%-10s  no picture (not run, not installed, no display, or it failed)\n",
                    pszTool);
        return;
    }
    const auto [pFastest, pSlowest] = std::minmax_element(
        runs.begin(), runs.end(), [](auto& a, auto& b) { return a.dMilliseconds < b.dMilliseconds; });
    const auto [pLeast, pMost] = std::minmax_element(
        runs.begin(), runs.end(), [](auto& a, auto& b) { return a.nPeakKilobytes < b.nPeakKilobytes; });
    const QImage picture(png);
    std::printf("%-10s  %7.2f-%.2f s  %6.0f-%.0f MB   %dx%d PNG\n", pszTool,
                pFastest->dMilliseconds / 1000.0, pSlowest->dMilliseconds / 1000.0,
                pLeast->nPeakKilobytes / 1024.0, pMost->nPeakKilobytes / 1024.0, picture.width(),
                picture.height());
}

// Whole programs, one run each, on the file in the page cache: start, read, draw, write the
// PNG, exit.
struct SWholeRuns {
    std::vector<SToolRun> zentrix;
    std::vector<SToolRun> gnuplot;
    std::vector<SToolRun> kst;
};

SWholeRuns RunWholePrograms(const std::string& strFile, const std::string& strDataOnly,
                            const QString& keep, const QString& settings)
{
    // The program's settings and recent files go to a scratch folder, not the user's.
    qputenv("XDG_CONFIG_HOME", settings.toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.toLocal8Bit());
    SWholeRuns runs;
    // In turns, so that each program meets the machine as the others did.
    for (int nRun = 0; nRun < kWholeRuns; ++nRun) {
        runs.zentrix.push_back(RunTool({ZENTRIX_PROGRAM, "--plot", strFile, "--plot-picture",
                                        (keep + "/zentrix.png").toStdString()}));
        if (kLines > kMostLinesForOtherTools) {
            continue;
        }
        runs.gnuplot.push_back(
            RunTool({"gnuplot", "-e",
                     QString("set terminal png size %1,%2; set output '%3'; "
                             "plot '%4' skip 5 using 1:2 with lines notitle")
                         .arg(kWidth)
                         .arg(kHeight)
                         .arg(keep + "/gnuplot.png", QString::fromStdString(strFile))
                         .toStdString()}));
        // KST reads numbers from the first line on: the same data lines without the header.
        runs.kst.push_back(RunTool({"kst2", strDataOnly, "-x", "1", "-y", "2", "--png",
                                    (keep + "/kst.png").toStdString()}));
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1) {
        kLines = std::atoi(argv[1]);
    }
    QTemporaryDir scratch;
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    QDir().mkpath(keep);
    // A folder given keeps the recording too, for pictures of it afterwards.
    const std::string strFile = (keep + "/day.txt").toStdString();
    const std::string strDataOnly = scratch.filePath("day-data.txt").toStdString();

    QElapsedTimer timer;
    timer.start();
    if (!WriteRecording(strFile) || !HoldsEveryLine(strFile)) {
        std::fprintf(stderr, "The recording is not whole: no figures.\n");
        return 1;
    }
    if (kLines <= kMostLinesForOtherTools) {
        WriteDataLinesOnly(strFile, strDataOnly);
    }
    std::printf(
        "A %d-line recording written by the acquisition recorder in %.0f ms; every line "
        "is in the file.\n",
        kLines, MillisecondsSince(timer));

    const SWholeRuns whole =
        RunWholePrograms(strFile, strDataOnly, keep, scratch.filePath("settings"));
    std::printf(
        "\nThe whole program: start, read the file, write the picture as PNG, exit (Zentrix's "
        "picture is its pane in the window's first size)\n");
    std::printf("%-10s  %11s  %13s\n", "", "time", "peak memory");
    PrintToolRow("Zentrix", whole.zentrix, keep + "/zentrix.png");
    PrintToolRow("gnuplot", whole.gnuplot, keep + "/gnuplot.png");
    PrintToolRow("KST", whole.kst, keep + "/kst.png");

    CMessageBoxPrompt prompt;
    CPaintingPause pause;
    CSerialUnitPort port(theComPort);
    CZentrixView view(SViewServices{prompt, pause, port, CSteadyClock::Instance()});
    view.resize(kWidth, kHeight);
    view.show();
    SpinUntil([&] { return view.isVisible(); });
    CTimeGraphMode& mode = view.GraphMode();
    // A first load of a short file brings the code of reading and drawing into memory, so the
    // growth measured below is the data's.
    const std::string strShortFile = scratch.filePath("short.txt").toStdString();
    {
        std::ifstream in(strFile, std::ios::binary);
        std::ofstream out(strShortFile, std::ios::binary);
        std::string line;
        for (int n = 0; n < 1000 && std::getline(in, line); ++n) {
            out << line << '\n';
        }
    }
    theChannel1.m_strFileName = strShortFile;
    view.OnCommand(ViewCommands::ID_LOAD_FILE);
    SpinUntil([&] { return mode.PicturesDrawn() > 0; });
    view.OnCommand(Resource::ID_GRAPHIC);
    theChannel1.m_strFileName = strFile;

    const int nPicturesBefore = mode.PicturesDrawn();
    const long nKilobytesBefore = ResidentKilobytes();
    timer.restart();
    view.OnCommand(ViewCommands::ID_LOAD_FILE);
    // The first picture may be of the part read so far.
    double dFirstPictureMs = -1.0;
    SpinUntil([&] {
        if (dFirstPictureMs < 0.0 && mode.PicturesDrawn() > nPicturesBefore) {
            dFirstPictureMs = MillisecondsSince(timer);
        }
        return !mode.IsLoading();
    });
    const double dLoadMs = MillisecondsSince(timer);
    const long nKilobytesLoaded = ResidentKilobytes() - nKilobytesBefore;
    const int nPicturesWhileLoading = mode.PicturesDrawn();
    SpinUntil([&] { return mode.PicturesDrawn() > nPicturesWhileLoading; });
    const double dCompletePictureMs = MillisecondsSince(timer);
    if (dFirstPictureMs < 0.0) {
        dFirstPictureMs = dCompletePictureMs;
    }
    CTimeGraph& graph = mode.Graph();
    if (graph.m_nPoints != kLines) {
        std::fprintf(stderr, "\"Load File\" read %d of %d points: no figures.\n", graph.m_nPoints,
                     kLines);
        return 1;
    }

    // A redraw of the whole range after the values' zoom changes, out and back in.
    std::vector<double> roundTrips;
    for (int n = 0; n < kRedraws; ++n) {
        const int nDrawn = mode.PicturesDrawn();
        timer.restart();
        mode.OnWheel(n % 2 == 0 ? -120 : 120, false);
        SpinUntil([&] { return mode.PicturesDrawn() > nDrawn; });
        roundTrips.push_back(MillisecondsSince(timer));
    }
    std::printf(
        "\nInside a running Zentrix, a %dx%d pane (\"Load File\" again, code and file warm):\n"
        "  reading %.0f ms, to the first picture %.0f ms, to the complete one %.0f ms, redraw of "
        "the whole range %.1f ms (median of %d); resident growth %.1f MB\n",
        kWidth, kHeight, dLoadMs, dFirstPictureMs, dCompletePictureMs, Median(roundTrips),
        kRedraws, nKilobytesLoaded / 1024.0);

    // The worker's drawing alone, of views from the whole file down to one second; the blocks
    // a column edge cuts are read back from the file.
    const double dFirst = graph.File()->recording.Whole()->dFirstTime;
    const double dLast = graph.File()->recording.Whole()->dLastTime;
    const double dMiddle = (dFirst + dLast) / 2;
    const struct {
        const char* pszView;
        double dWidth;
    } views[] = {{"whole", dLast - dFirst},
                 {"a tenth", (dLast - dFirst) / 10},
                 {"a thousandth", (dLast - dFirst) / 1000},
                 {"one second", 1.0}};
    std::printf("  drawing alone, median of %d:", kRedraws);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (const auto& view : views) {
        graph.ShowTimes(dMiddle - view.dWidth / 2, dMiddle + view.dWidth / 2);
        const STimeGraphFrame frame = graph.Frame();
        std::vector<double> draws;
        for (int n = 0; n < kRedraws; ++n) {
            image.fill(Qt::white);
            timer.restart();
            QPainter painter(&image);
            CTimeGraphPainter::DrawFile(painter, frame, graph.File()->recording);
            painter.end();
            draws.push_back(MillisecondsSince(timer));
        }
        std::printf(" %s %.1f ms;", view.pszView, Median(draws));
    }
    std::printf("\nTargets: 10 M lines 10 times faster than the faster of gnuplot and KST in under "
                "100 MB; 100 M: first picture < 1 s, complete < 5 s, peak < 300 MB; any redraw < "
                "30 ms.\n");
    return 0;
}
