#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QRubberBand;

// The view area of the main window: up to 2 x 2 panes in a grid. All panes of a column share
// its width and all panes of a row share its height. Each column and row has a current and a
// minimum size; the last column (row) takes whatever the first leaves. The user resizes by
// dragging the bars between the panes and splits or joins through split tracking; the layout
// file sets the same things through the operations below.
//
// The grid knows its panes only as widgets: it asks a factory for each new one and owns it.
// Pane order everywhere (Panes(), and so the order of the views in a layout file) is
// row-major: (0,0), (0,1), (1,0), (1,1).
class CPaneGrid : public QWidget {
    Q_OBJECT

public:
    // Builds the pane of a new cell, in the state of a fresh pane: a split does not copy the
    // pane it was split from.
    using CPaneFactory = std::function<QWidget*()>;

    struct CTrackInfo {
        int m_nCurrent = 0;
        int m_nMinimum = 0;
    };

    static constexpr int kMaxTracks = 2;
    static constexpr int kInitialMinimum = 10;
    static constexpr int kBarWidth = 6;

    explicit CPaneGrid(CPaneFactory factory, QWidget* parent = nullptr);

    int ColumnCount() const { return m_nCounts[Columns]; }
    int RowCount() const { return m_nCounts[Rows]; }

    // The current size is the one laid out now; setting it sets the wanted size, which the
    // last column (row) does not have: it fills the rest. Takes effect at RecalcLayout.
    CTrackInfo ColumnInfo(int column) const { return TrackInfo(Columns, column); }
    CTrackInfo RowInfo(int row) const { return TrackInfo(Rows, row); }
    void SetColumnInfo(int column, int nCurrent, int nMinimum);
    void SetRowInfo(int row, int nCurrent, int nMinimum);

    // Splitting an axis that already has two tracks does nothing. The new column (row) gets
    // new panes; the first one gets `nPosition` pixels.
    void SplitColumn(int nPosition) { Split(Columns, nPosition); }
    void SplitRow(int nPosition) { Split(Rows, nPosition); }
    // Joining: the panes of that column (row) are destroyed; deleting the only one does nothing.
    void DeleteColumn(int column) { DeleteTrack(Columns, column); }
    void DeleteRow(int row) { DeleteTrack(Rows, row); }

    QWidget* Pane(int row, int column) const;
    std::vector<QWidget*> Panes() const;

    // The pane the user last clicked or focused; the top-left one when that pane is gone.
    QWidget* ActivePane() const;
    void SetActivePane(int row, int column);
    // The next pane (+1) or the previous one (-1) in pane order becomes active, round the end.
    void StepActivePane(int nStep);

    void RecalcLayout();

    // "Split": tracking lines follow the mouse; a left click splits (or joins) there, Escape
    // or a right click cancels. A line left near an edge of the grid means no split on that
    // axis; the arrangement can be made in one click from any other.
    void StartSplitTracking();
    bool IsSplitTracking() const { return m_bSplitTracking; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum EAxis { Columns = 0, Rows = 1 };
    using CTrackSizes = std::array<int, kMaxTracks>;

    CTrackInfo TrackInfo(EAxis axis, int track) const;
    void SetTrackInfo(EAxis axis, int track, int nCurrent, int nMinimum);
    void Split(EAxis axis, int nPosition);
    void DeleteTrack(EAxis axis, int track);
    void PlaceSplit(EAxis axis, int nPosition);
    CTrackSizes TrackSizes(EAxis axis) const;
    int Length(EAxis axis) const;
    static int Along(EAxis axis, const QPoint& point);
    QWidget* MakePane();
    QWidget*& Cell(EAxis axis, int track, int other);
    bool IsOnBar(EAxis axis, const QPoint& point) const;
    void MoveTrackers(const QPoint& point);
    void CommitSplitTracking(const QPoint& point);
    void StopSplitTracking();

    CPaneFactory m_factory;
    std::array<std::array<QWidget*, kMaxTracks>, kMaxTracks> m_panes{};  // [row][column]
    std::array<int, 2> m_nCounts{1, 1};
    std::array<std::array<CTrackInfo, kMaxTracks>, 2> m_tracks{};  // [axis][track], wanted sizes
    QPointer<QWidget> m_activePane;

    std::array<bool, 2> m_bDragging{false, false};  // per axis: a bar is being dragged
    bool m_bSplitTracking = false;
    QPoint m_trackPoint;
    std::array<QRubberBand*, 2> m_trackers{};  // per axis: the line that shows the split
};
