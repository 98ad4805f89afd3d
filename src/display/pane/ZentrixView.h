#pragma once

#include <QPixmap>
#include <QWidget>

#include <string>

#include "display/graph/TimeGraphMode.h"
#include "display/pane/PaneMode.h"
#include "display/pane/PaneModeSet.h"
#include "display/pane/PaneModes.h"
#include "display/pane/PaneRefreshTimers.h"
#include "display/pane/ViewLayout.h"
#include "display/pane/ViewServices.h"

class CArchive;
class CDetectorChannel;
class QPainter;

// One pane of the view area: it hosts one channel in one display mode, hands paints, the mouse,
// the wheel and resizes to the mode, and passes commands, its right-click menu and its layout
// record on to the pane's parts (PaneCommands, PaneSwitch, PaneChannelCommands, PaneGraphFile,
// PaneLayoutRecord). Refused commands leave everything as it was and tell the user why.
class CZentrixView : public QWidget {
    Q_OBJECT

public:
    using EDisplayMode = DisplayMode::EDisplayMode;
    using enum DisplayMode::EDisplayMode;

    static constexpr int kRefreshMs = CPaneMode::kRefreshMs;
    static constexpr int kLiveGraphMs = CPaneMode::kLiveGraphMs;

    // A new pane shows channel 1 in real time, whichever pane it was split from.
    explicit CZentrixView(const SViewServices& services, QWidget* pParent = nullptr);

    // Whether the id is one of the pane's commands; the main window passes those on to the
    // active pane.
    static bool IsViewCommand(int nId);
    void OnCommand(int nId);
    // The graph of an acquisition file that is not a channel's recording.
    void ShowFile(const std::string& strPath);
    // Its record of the layout file.
    void Serialize(CArchive& ar);

    int m_nMode = RealTime;  // an EDisplayMode, or whatever a layout file held
    CDetectorChannel* m_pChannel;
    bool m_bPaused = false;  // the statistics stop following the channel; the graph freezes

    // The pane's object of each mode; the current one is null for a mode no pane knows.
    const CPaneModeSet& Modes() const { return m_modes; }
    CPaneMode* CurrentMode() const { return m_modes.Find(m_nMode); }
    // The time graph of mode 2, with its file and its mouse handling.
    CTimeGraphMode& GraphMode() { return m_graphMode; }
    CPrompt& Prompt() const { return m_services.prompt; }
    // Takes "W" or "J" from the channel, as it measures now.
    void RefreshUnit();
    // Shows the widget of a mode that covers the pane, in its mode, and hides the others.
    void CoverPane();
    // What the pane shows, for paper or an image file: the screen's picture without the
    // focus frame, which is the screen's alone. Render draws it in the painter's
    // coordinates, scaled as the painter is.
    void Render(QPainter& painter);
    QPixmap Picture();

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
    void DrawFocusFrame(QPainter& painter) const;

    SViewServices m_services;
    bool m_bDrawsPicture = false;  // Render or Picture at work: no focus frame
    std::string m_strUnit;  // "W" or "J", as the channel measures now
    CViewLayout m_layout;
    CTimeGraphMode m_graphMode{*this, m_services.prompt, m_bPaused,
                               [this] { emit graphPictureDrawn(); }};
    SPaneModeContext m_context{*this, m_services, m_layout, m_strUnit, m_bPaused, m_graphMode};
    CPaneModeSet m_modes{m_context};
    CPaneRefreshTimers m_timers{*this};
};
