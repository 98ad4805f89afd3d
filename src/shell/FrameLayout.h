#pragma once

#include <QSize>

class CArchive;
class CPaneGrid;
class QWidget;

// The main window's part of a layout file: the window rectangle in screen coordinates (left,
// top, right and bottom, the last two exclusive), the pane grid's column and row counts, then
// the current and minimum width of each column and the current and minimum height of each
// row. Loading takes the size but keeps the window where it is, and applies each value as it
// is read, so a file that ends early leaves what came before it applied.
class CFrameLayout {
public:
    CFrameLayout(QWidget& window, CPaneGrid& grid) : m_window(window), m_grid(grid) {}

    void Serialize(CArchive& ar);
    // Gives the window this outer size, frame and title bar included (the rectangle the file
    // records), where it stands.
    void ResizeFrame(const QSize& frameSize);
    // The window manager's frame is known only once the window is on the screen: the outer
    // size last asked for is given again then, the window's own or a loaded layout's.
    void RefitFrame() { ResizeFrame(m_frameSize); }

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);

    QWidget& m_window;
    CPaneGrid& m_grid;
    QSize m_frameSize;  // the outer size last asked for
};
