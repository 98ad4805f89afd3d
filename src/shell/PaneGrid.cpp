/*
 * Lays out up to two columns and two rows of panes with a bar between tracks, and turns mouse and
 * key input into resizing, splitting and joining. Wanted sizes live in m_tracks and track counts
 * in m_nCounts. TrackSizes turns them into actual sizes against the widget's length, and
 * RecalcLayout places the panes and repaints the bars from those sizes. Bar drags and split
 * tracking both end in PlaceSplit, which splits, joins or moves the first track. eventFilter
 * watches the panes to record which one is active.
 */
#include "shell/PaneGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace {

// Split tracking or a bar dragged this close to an edge means "no split here": a margin the
// size of a mere minimum (10 pixels) would be too hard to hit.
constexpr int kJoinMargin = 20;

// Sizes come from layout files too; bounding them keeps the layout arithmetic in range.
int BoundedSize(int nSize)
{
    // Negative input becomes 0, and anything above QWIDGETSIZE_MAX is cut down to it.
    return std::clamp(nSize, 0, QWIDGETSIZE_MAX);
}

}  // namespace

CPaneGrid::CPaneGrid(CPaneFactory factory, QWidget* parent)
    : QWidget(parent), m_factory(std::move(factory))
{
    // Every track on both axes, used or not, starts with the initial minimum, so a later split
    // respects it.
    for (auto& tracks : m_tracks) {
        for (CTrackInfo& track : tracks) {
            track.m_nMinimum = kInitialMinimum;
        }
    }
    for (QRubberBand*& tracker : m_trackers) {
        // There is one line band per axis, each hidden until split tracking starts.
        tracker = new QRubberBand(QRubberBand::Line, this);
        tracker->hide();
    }
    setMouseTracking(true);  // the bars show a resize cursor
    // The grid always holds at least the top-left pane.
    m_panes[0][0] = MakePane();
    m_activePane = m_panes[0][0];
}

void CPaneGrid::SetColumnInfo(int column, int nCurrent, int nMinimum)
{
    SetTrackInfo(Columns, column, nCurrent, nMinimum);
}

void CPaneGrid::SetRowInfo(int row, int nCurrent, int nMinimum)
{
    SetTrackInfo(Rows, row, nCurrent, nMinimum);
}

QWidget* CPaneGrid::Pane(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) {
        return nullptr;
    }
    return m_panes[row][column];
}

std::vector<QWidget*> CPaneGrid::Panes() const
{
    std::vector<QWidget*> panes;
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            panes.push_back(m_panes[row][column]);
        }
    }
    return panes;
}

QWidget* CPaneGrid::ActivePane() const
{
    // The QPointer turns null once a join deletes the active pane, and the top-left pane then
    // stands in.
    return m_activePane ? m_activePane.data() : m_panes[0][0];
}

void CPaneGrid::SetActivePane(int row, int column)
{
    if (QWidget* pane = Pane(row, column)) {
        m_activePane = pane;
        pane->setFocus();
    }
}

void CPaneGrid::StepActivePane(int nStep)
{
    const std::vector<QWidget*> panes = Panes();
    const auto nCount = static_cast<int>(panes.size());
    int nActive = 0;
    // If the active pane is not found, nActive ends at nCount.
    while (nActive < nCount && panes[nActive] != ActivePane()) {
        ++nActive;
    }
    // Adding nCount keeps a negative step in range. With 4 panes and the first active, -1 gives
    // ((0 - 1) % 4 + 4) % 4 = 3, the bottom-right pane.
    const int nNext = ((nActive + nStep) % nCount + nCount) % nCount;
    // Pane order is row-major, so dividing by the column count splits the index into row and
    // column.
    SetActivePane(nNext / ColumnCount(), nNext % ColumnCount());
}

void CPaneGrid::RecalcLayout()
{
    const CTrackSizes widths = TrackSizes(Columns);
    const CTrackSizes heights = TrackSizes(Rows);
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            // The second column starts after the first column and its bar. Width 406 with a first
            // column of 200 puts it at x 206, with width 200.
            const int x = column == 0 ? 0 : widths[0] + kBarWidth;
            const int y = row == 0 ? 0 : heights[0] + kBarWidth;
            m_panes[row][column]->setGeometry(x, y, widths[column], heights[row]);
        }
    }
    update();  // the bars move with the panes
}

void CPaneGrid::StartSplitTracking()
{
    if (m_bSplitTracking) {
        return;
    }
    m_bSplitTracking = true;
    const CTrackSizes widths = TrackSizes(Columns);
    const CTrackSizes heights = TrackSizes(Rows);
    // On a split axis the line starts on the existing bar; otherwise it starts in the middle of
    // the grid.
    MoveTrackers(QPoint(ColumnCount() == kMaxTracks ? widths[0] : width() / 2,
                        RowCount() == kMaxTracks ? heights[0] : height() / 2));
    for (QRubberBand* tracker : m_trackers) {
        tracker->show();
        tracker->raise();
    }
    // The grabs send every click and key to the grid, even over panes, until StopSplitTracking
    // releases them.
    grabMouse(Qt::SizeAllCursor);
    grabKeyboard();
}

bool CPaneGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        m_activePane = static_cast<QWidget*>(watched);  // only panes are watched
    }
    // Returns the base result, so the pane still receives the event.
    return QWidget::eventFilter(watched, event);
}

void CPaneGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CPaneGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto drawBar = [&](const QRect& rect, bool bBetweenColumns) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = rect;
        if (bBetweenColumns) {
            // A bar between columns is drawn as a horizontal splitter's handle, which stands
            // upright.
            option.state |= QStyle::State_Horizontal;
        }
        style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
    };
    if (ColumnCount() == kMaxTracks) {
        // Bars are drawn only on split axes, at the first track's laid-out size.
        drawBar(QRect(TrackSizes(Columns)[0], 0, kBarWidth, height()), true);
    }
    if (RowCount() == kMaxTracks) {
        drawBar(QRect(0, TrackSizes(Rows)[0], width(), kBarWidth), false);
    }
}

void CPaneGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bSplitTracking) {
        if (event->button() == Qt::LeftButton) {
            // While tracking, a left click commits and any other button cancels; neither reaches
            // the base class.
            CommitSplitTracking(point);
        } else {
            StopSplitTracking();
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A press where both bars cross drags both at once.
        m_bDragging = {IsOnBar(Columns, point), IsOnBar(Rows, point)};
    }
    QWidget::mousePressEvent(event);
}

void CPaneGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bSplitTracking) {
        MoveTrackers(point);
        return;
    }
    if (m_bDragging[Columns] || m_bDragging[Rows]) {
        for (EAxis axis : {Columns, Rows}) {
            if (m_bDragging[axis]) {
                // This centres the bar on the pointer. TrackSizes holds the first track within
                // both minimums, so the bar cannot pass them while it is dragged.
                m_tracks[axis][0].m_nCurrent = BoundedSize(Along(axis, point) - kBarWidth / 2);
            }
        }
        RecalcLayout();
        return;
    }
    const bool bOnColumnBar = IsOnBar(Columns, point);
    const bool bOnRowBar = IsOnBar(Rows, point);
    if (bOnColumnBar && bOnRowBar) {
        setCursor(Qt::SizeAllCursor);
    } else if (bOnColumnBar) {
        setCursor(Qt::SplitHCursor);
    } else if (bOnRowBar) {
        setCursor(Qt::SplitVCursor);
    } else {
        unsetCursor();
    }
}

void CPaneGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    for (EAxis axis : {Columns, Rows}) {
        if (m_bDragging[axis]) {
            m_bDragging[axis] = false;
            // The position is checked against the edges only on release, so a bar dropped near an
            // edge joins the panes.
            PlaceSplit(axis, Along(axis, point) - kBarWidth / 2);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void CPaneGrid::keyPressEvent(QKeyEvent* event)
{
    if (!m_bSplitTracking) {
        // Outside tracking, keys go to the base class. During tracking, every key except Escape,
        // Return and Enter is swallowed.
        QWidget::keyPressEvent(event);
    } else if (event->key() == Qt::Key_Escape) {
        StopSplitTracking();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter commits at the last point the lines were moved to.
        CommitSplitTracking(m_trackPoint);
    }
}

CPaneGrid::CTrackInfo CPaneGrid::TrackInfo(EAxis axis, int track) const
{
    Q_ASSERT(track >= 0 && track < kMaxTracks);
    // A track that does not exist reports a current size of 0. An existing track reports its
    // laid-out size, not its wanted one.
    const int nCurrent = track < m_nCounts[axis] ? TrackSizes(axis)[track] : 0;
    return {nCurrent, m_tracks[axis][track].m_nMinimum};
}

void CPaneGrid::SetTrackInfo(EAxis axis, int track, int nCurrent, int nMinimum)
{
    Q_ASSERT(track >= 0 && track < kMaxTracks);
    // Only stored here; RecalcLayout applies it.
    m_tracks[axis][track] = {BoundedSize(nCurrent), BoundedSize(nMinimum)};
}

void CPaneGrid::Split(EAxis axis, int nPosition)
{
    if (m_nCounts[axis] == kMaxTracks) {
        return;
    }
    const EAxis other = axis == Columns ? Rows : Columns;
    for (int i = 0; i < m_nCounts[other]; ++i) {
        // New panes fill track 1 of this axis across every track of the other axis, so splitting
        // columns while there are two rows makes two panes.
        Cell(axis, 1, i) = MakePane();
    }
    m_nCounts[axis] = kMaxTracks;
    m_tracks[axis][0].m_nCurrent = BoundedSize(nPosition);
    RecalcLayout();
}

void CPaneGrid::DeleteTrack(EAxis axis, int track)
{
    // There is nothing to join on an unsplit axis, or for a track index out of range.
    if (m_nCounts[axis] < kMaxTracks || track < 0 || track >= kMaxTracks) {
        return;
    }
    const EAxis other = axis == Columns ? Rows : Columns;
    for (int i = 0; i < m_nCounts[other]; ++i) {
        // The deleted track's panes are destroyed. When it is the first track, the second track's
        // panes move into track 0, so the survivors always sit at index 0.
        delete std::exchange(Cell(axis, track, i), nullptr);
        if (track == 0) {
            Cell(axis, 0, i) = std::exchange(Cell(axis, 1, i), nullptr);
        }
    }
    if (track == 0) {
        // The surviving track keeps its wanted size and minimum.
        m_tracks[axis][0] = m_tracks[axis][1];
    }
    m_nCounts[axis] = 1;
    RecalcLayout();
}

// Where the user left a bar or a tracking line: a split there, or a join when one side
// would be too small to be of use.
void CPaneGrid::PlaceSplit(EAxis axis, int nPosition)
{
    const auto& tracks = m_tracks[axis];
    // Each side must reach both its own minimum and kJoinMargin. With width 400, position 15 is
    // below max(10, 20), so the first column is joined away. Position 380 leaves 400 - 6 - 380 =
    // 14 for the second column, which is joined away instead.
    const bool bFirstTooSmall = nPosition < std::max(tracks[0].m_nMinimum, kJoinMargin);
    const bool bSecondTooSmall =
        Length(axis) - kBarWidth - nPosition < std::max(tracks[1].m_nMinimum, kJoinMargin);
    if (bFirstTooSmall || bSecondTooSmall) {
        // On an unsplit axis DeleteTrack does nothing, so a line dropped near an edge there leaves
        // the axis whole.
        DeleteTrack(axis, bFirstTooSmall ? 0 : 1);
    } else if (m_nCounts[axis] == 1) {
        Split(axis, nPosition);
    } else {
        // The axis is already split, so the bar just moves.
        m_tracks[axis][0].m_nCurrent = nPosition;
        RecalcLayout();
    }
}

// The first track keeps its wanted size within the minimums; the second fills the rest.
CPaneGrid::CTrackSizes CPaneGrid::TrackSizes(EAxis axis) const
{
    const int nLength = Length(axis);
    if (m_nCounts[axis] == 1) {
        return {nLength, 0};
    }
    const auto& tracks = m_tracks[axis];
    const int nRoom = nLength - kBarWidth;
    // The first track's wanted size is raised to its minimum, then cut so that the second track
    // keeps its minimum, and is never below 0. Height 300 with a wanted size of 280 and minimums
    // of 10 gives room 294, first track min(280, 284) = 280, and second track 14.
    const int nFirst = std::max(0, std::min(std::max(tracks[0].m_nCurrent, tracks[0].m_nMinimum),
                                            nRoom - tracks[1].m_nMinimum));
    return {nFirst, std::max(0, nRoom - nFirst)};
}

int CPaneGrid::Length(EAxis axis) const
{
    return axis == Columns ? width() : height();
}

int CPaneGrid::Along(EAxis axis, const QPoint& point)
{
    return axis == Columns ? point.x() : point.y();
}

QWidget* CPaneGrid::MakePane()
{
    QWidget* pane = m_factory();
    // The grid deletes the pane itself on a join, and watches it through eventFilter to track the
    // active pane.
    pane->setParent(this);
    pane->installEventFilter(this);
    pane->show();
    return pane;
}

QWidget*& CPaneGrid::Cell(EAxis axis, int track, int other)
{
    // Maps (axis, track, other) onto m_panes, which is indexed [row][column].
    return axis == Columns ? m_panes[other][track] : m_panes[track][other];
}

bool CPaneGrid::IsOnBar(EAxis axis, const QPoint& point) const
{
    if (m_nCounts[axis] < kMaxTracks) {
        return false;
    }
    const int nBar = TrackSizes(axis)[0];
    const int nAlong = Along(axis, point);
    // The bar covers the kBarWidth pixels right after the first track.
    return nAlong >= nBar && nAlong < nBar + kBarWidth;
}

void CPaneGrid::MoveTrackers(const QPoint& point)
{
    // Remembered for Enter, which commits where the lines last were.
    m_trackPoint = point;
    m_trackers[Columns]->setGeometry(point.x(), 0, kBarWidth, height());
    m_trackers[Rows]->setGeometry(0, point.y(), width(), kBarWidth);
}

void CPaneGrid::CommitSplitTracking(const QPoint& point)
{
    // Tracking ends first, so the grabs are released and the lines hidden before any panes are
    // rebuilt.
    StopSplitTracking();
    // Each axis is placed separately, so one click can split one axis and join the other.
    PlaceSplit(Columns, point.x());
    PlaceSplit(Rows, point.y());
}

void CPaneGrid::StopSplitTracking()
{
    m_bSplitTracking = false;
    for (QRubberBand* tracker : m_trackers) {
        tracker->hide();
    }
    releaseMouse();
    releaseKeyboard();
}
