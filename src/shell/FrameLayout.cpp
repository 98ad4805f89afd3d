#include "shell/FrameLayout.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "archive/Archive.h"
#include "shell/PaneGrid.h"

namespace {

// A damaged file may hold any edges; the difference of two of them can overflow 32 bits,
// and a window needs at least a pixel each way.
int FrameLength(int32_t nFrom, int32_t nTo)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t{nTo} - int64_t{nFrom}, 1, QWIDGETSIZE_MAX));
}

}  // namespace

void CFrameLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CFrameLayout::Store(CArchive& ar)
{
    const QRect frame = m_window.frameGeometry();
    ar.WriteInt32(frame.left());
    ar.WriteInt32(frame.top());
    ar.WriteInt32(frame.left() + frame.width());
    ar.WriteInt32(frame.top() + frame.height());
    ar.WriteInt32(m_grid.ColumnCount());
    ar.WriteInt32(m_grid.RowCount());
    m_grid.SetActivePane(0, 0);
    for (int column = 0; column < m_grid.ColumnCount(); ++column) {
        const CPaneGrid::CTrackInfo info = m_grid.ColumnInfo(column);
        ar.WriteInt32(info.m_nCurrent);
        ar.WriteInt32(info.m_nMinimum);
    }
    for (int row = 0; row < m_grid.RowCount(); ++row) {
        const CPaneGrid::CTrackInfo info = m_grid.RowInfo(row);
        ar.WriteInt32(info.m_nCurrent);
        ar.WriteInt32(info.m_nMinimum);
    }
}

void CFrameLayout::Load(CArchive& ar)
{
    const int32_t nLeft = ar.ReadInt32();
    const int32_t nTop = ar.ReadInt32();
    const int32_t nRight = ar.ReadInt32();
    const int32_t nBottom = ar.ReadInt32();
    const QSize frameSize(FrameLength(nLeft, nRight), FrameLength(nTop, nBottom));
    ResizeFrame(frameSize);

    const int32_t nColumns = ar.ReadInt32();
    const int32_t nRows = ar.ReadInt32();
    m_grid.DeleteColumn(1);
    m_grid.DeleteRow(1);
    if (nColumns == CPaneGrid::kMaxTracks) {
        m_grid.SplitColumn(frameSize.width() / 2);
    }
    if (nRows == CPaneGrid::kMaxTracks) {
        m_grid.SplitRow(frameSize.height() / 2);
    }
    m_grid.SetActivePane(0, 0);

    // Sizes for a column or row the grid cannot have are read past, not applied.
    for (int32_t column = 0; column < nColumns; ++column) {
        const int32_t nCurrent = ar.ReadInt32();
        const int32_t nMinimum = ar.ReadInt32();
        if (column < CPaneGrid::kMaxTracks) {
            m_grid.SetColumnInfo(column, nCurrent, nMinimum);
        }
    }
    for (int32_t row = 0; row < nRows; ++row) {
        const int32_t nCurrent = ar.ReadInt32();
        const int32_t nMinimum = ar.ReadInt32();
        if (row < CPaneGrid::kMaxTracks) {
            m_grid.SetRowInfo(row, nCurrent, nMinimum);
        }
    }
    m_grid.RecalcLayout();
}

// The file holds the outer size; the window is resized by its inner size. No larger than the
// desktop, though: a damaged file may ask for millions of pixels each way, and the window's
// picture alone would then take gigabytes.
void CFrameLayout::ResizeFrame(const QSize& frameSize)
{
    m_frameSize = frameSize;
    const QSize decoration = m_window.frameGeometry().size() - m_window.size();
    QSize size = (frameSize - decoration).expandedTo(QSize(1, 1));
    if (const QScreen* pScreen = m_window.screen()) {
        size = size.boundedTo(pScreen->availableVirtualSize());
    }
    m_window.resize(size);
}
