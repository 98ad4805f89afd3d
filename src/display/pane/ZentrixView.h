#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "display/graph/TimeGraphMode.h"
#include "display/pane/PaneMode.h"
#include "display/pane/PaneModes.h"
#include "display/pane/ViewLayout.h"
#include "display/pane/ViewServices.h"

class CArchive;
class CDetectorChannel;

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

    static constexpr int kRefreshMs = CPaneMode::kRefreshMs;
    static constexpr int kLiveGraphMs = CPaneMode::kLiveGraphMs;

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
    // The pane's object of a mode id; null for an id no pane knows.
    CPaneMode* ModeNumbered(int nMode);
    CPaneMode* CurrentMode() { return ModeNumbered(m_nMode); }
    // Shows the widget of a mode that covers the pane, in its mode, and hides the others.
    void CoverPane();

    SViewServices m_services;
    std::string m_strUnit;  // "W" or "J", as the channel measures now
    CViewLayout m_layout;
    QTimer m_refreshTimer;
    QTimer m_liveGraphTimer;
    CTimeGraphMode m_graphMode{*this, m_services.prompt, m_bPaused,
                               [this] { emit graphPictureDrawn(); }};
    SPaneModeContext m_context{*this, m_services, m_layout, m_strUnit, m_bPaused, m_graphMode};
    // One of each mode, in the rows' order.
    std::vector<std::unique_ptr<CPaneMode>> m_modes;
};
