#pragma once

#include <QTimer>
#include <QWidget>

#include <string>

#include "display/graph/TimeGraphMode.h"
#include "display/histogram/Histogram3DPane.h"
#include "display/histogram/HistogramPlot.h"
#include "display/pane/DisplayMode.h"
#include "display/pane/ViewLayout.h"
#include "display/panels/StatisticsSnapshot.h"

class CArchive;
class CClock;
class CDetectorChannel;
class CPause;
class CPrompt;
class CUnitPort;

// What a pane works with besides the two channels; all of it outlives the pane.
struct SViewServices {
    CPrompt& prompt;      // refusals and notices
    CPause& pause;        // the unit's settling time after a scale step
    CUnitPort& port;      // scale steps and the stream commands around them
    const CClock& clock;  // the clock the channels' sample periods run on
};

// One pane of the view area: it shows one channel in one display mode, repaints itself on its own
// timers and answers the Display commands, its right-click menu, its keys and the mouse. Refused
// commands leave everything as it was and tell the user why.
//
// Keys of the focused pane: Ctrl+1 to Ctrl+5 show channel 1 in real time, statistics, graphic,
// histogram or 3D histogram; Ctrl+Shift+1 to Ctrl+Shift+5 the same for channel 2; Ctrl+Shift+P
// previews the pane's print-out.
class CZentrixView : public QWidget {
    Q_OBJECT

public:
    using EDisplayMode = DisplayMode::EDisplayMode;
    using enum DisplayMode::EDisplayMode;

    static constexpr int kRefreshMs = 300;   // every mode but the live graph
    static constexpr int kLiveGraphMs = 66;  // the live graph

    // A new pane shows channel 1 in real time, whichever pane it was split from.
    explicit CZentrixView(const SViewServices& services, QWidget* pParent = nullptr);

    // Whether the id is one of the commands below; the main window passes those on to the active
    // pane.
    static bool IsViewCommand(int nId);
    void OnCommand(int nId);

    void OnChannel1();
    void OnChannel2();
    // "Real time", "Statistics", "Graphic", "Histogram", "Histogram 3D" and the two ratios.
    void OnDisplayMode(int nMode);
    void OnZeroOffset();
    void OnClear();
    // "Clear" in every pane of the view area, each by its own mode and channel.
    void OnClearAll();
    void OnLoadFile();
    // The graph of an acquisition file that is not a channel's recording.
    void ShowFile(const std::string& strPath);
    // Channel and mode at once; nothing at all for a channel not in use. A file shown in the
    // graph goes: it was read for the channel shown until now, and the graph goes back to live
    // data, as "Graphic" does.
    void OnChannelMode(CDetectorChannel& channel, int nMode);

    // Its pair of the layout file: display mode, then channel number. Loading takes the mode as it
    // is, without checking it against the channel's kind (the next tick shows it); a channel number
    // other than 1 or 2 leaves the channel.
    void Serialize(CArchive& ar);

    int m_nMode = RealTime;  // an EDisplayMode, or whatever a layout file held
    CDetectorChannel* m_pChannel;
    bool m_bPaused = false;  // the statistics stop following the channel; the graph freezes

    // The time graph of mode 2, with its file and its mouse handling.
    CTimeGraphMode& GraphMode() { return m_graphMode; }

signals:
    // A command of the main window chosen in the pane's menu ("Split").
    void frameCommand(int nId);
    // A new picture of the file shown in the graph is on the screen.
    void graphPictureDrawn();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void AddKeyCommands();
    void SetChannel(CDetectorChannel& channel);
    void ReloadShownFile();
    void RefreshUnit();
    void OnRefreshTimer();
    void OnLiveGraphTimer();
    void RunMenuCommand(int nId);
    QList<CZentrixView*> PanesOfTheViewArea();

    std::string TitleText(const std::string& strTitle) const;
    void DrawTitle(QPainter& painter, const std::string& strTitle);
    void DrawRealTime(QPainter& painter);
    void DrawStatistics(QPainter& painter);
    void DrawRatio(QPainter& painter, bool b1Over2);
    void DrawHistogram(QPainter& painter);
    // The 3D histogram covers the pane in its mode and hides in the others.
    void ShowHistogram3D();

    SViewServices m_services;
    std::string m_strUnit;  // "W" or "J", as the channel measures now
    CViewLayout m_layout;
    CViewLayout::SArrowSquares m_arrows;  // empty until the real-time panel is drawn
    SStatisticsSnapshot m_statistics;
    CHistogramPlot m_histogram;
    CHistogram3DPane m_histogram3D;
    QTimer m_refreshTimer;
    QTimer m_liveGraphTimer;
    CTimeGraphMode m_graphMode{*this, m_services.prompt, m_bPaused,
                               [this] { emit graphPictureDrawn(); }};
};
