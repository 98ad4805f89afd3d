#pragma once

#include <QPoint>

#include <string>

#include "display/pane/ViewServices.h"

class CDetectorChannel;
class CPrompt;
class CTimeGraphMode;
class CViewLayout;
class QPainter;
class QRect;
class QWidget;

// What every mode of a pane works with; the pane owns all of it and outlives its modes.
struct SPaneModeContext {
    QWidget& pane;
    const SViewServices& services;
    const CViewLayout& layout;
    const std::string& strUnit;  // "W" or "J", as the pane last took it from its channel
    bool& bPaused;               // the statistics stop following the channel; the graph freezes
    CTimeGraphMode& graph;       // the pane's time graph, which the pause also moves
};

// One display mode of a pane: how it draws the pane's channel, what the mouse does in it, when
// a pane may switch to it, what "Clear" empties and how often it repaints. A pane makes one of
// each mode when it is made and keeps them, so a mode keeps its state (a cursor, a frozen
// snapshot) while the pane shows another.
class CPaneMode {
public:
    static constexpr int kRefreshMs = 300;   // every mode but the live graph
    static constexpr int kLiveGraphMs = 66;  // the live graph
    static constexpr int kNoRefresh = 0;     // a picture that changes only when the user acts

    CPaneMode() = default;
    CPaneMode(const CPaneMode&) = delete;
    CPaneMode& operator=(const CPaneMode&) = delete;
    virtual ~CPaneMode() = default;

    // The text that refuses switching a pane that shows `channel` to this mode, or null when
    // it may. Only switching is checked: a pane keeps its mode when its channel changes.
    virtual const char* Refusal(const CDetectorChannel&) const { return nullptr; }
    // A Display command switched the pane to this mode.
    virtual void OnChosen() {}
    // False: the mode appears with the pane's next refresh tick rather than at once.
    virtual bool ShowsAtOnce() const { return true; }
    // How often the pane repaints in this mode: kRefreshMs, kLiveGraphMs or kNoRefresh.
    virtual int RefreshMs() const { return kRefreshMs; }
    // At every switch and every refresh tick: a mode drawn by a widget of its own over the pane
    // shows it while it is the pane's mode and hides it otherwise.
    virtual void Cover(bool /*bCurrent*/, const CDetectorChannel&) {}
    virtual void Resize(const QRect& /*paneRect*/) {}

    // The pane is white when this is called.
    virtual void Paint(QPainter& painter, CDetectorChannel& channel) = 0;

    // The left button.
    virtual void OnPress(QPoint, CDetectorChannel&) {}
    virtual void OnRelease() {}
    virtual void OnMove(QPoint) {}
    // False: the mode has no use for it, and the pane takes it as a second press.
    virtual bool OnDoubleClick(QPoint, CDetectorChannel&) { return false; }
    // Shift alone held turns the wheel's meaning.
    virtual void OnWheel(int /*nDelta*/, bool /*bShiftOnly*/) {}

    // "Clear": empties what the mode shows of the channel, which is in use.
    virtual void Clear(CDetectorChannel&, CPrompt&) {}
};
