// The pane grid: layout within the minimums, splitting and joining by split tracking and by
// dragging a bar, and pane order.
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

#include "shell/PaneGrid.h"

namespace {

// Panes are labels numbered in the order the grid asked for them.
QWidget* MakeLabel()
{
    // The counter is shared by every grid the process makes, so numbers keep rising from test to
    // test; tests compare only against the first number they see.
    static int nMade = 0;
    return new QLabel(QString::number(++nMade));
}

// Every pane comes from MakeLabel, so the cast to QLabel holds for all panes of these grids.
QString TextOf(QWidget* pane)
{
    return qobject_cast<QLabel*>(pane)->text();
}

// Every grid is resized to this size, and Arrange and the expected geometry are derived from it.
constexpr int kWidth = 600;
constexpr int kHeight = 400;

}  // namespace

// One grid is made per test by init, with MakeLabel as its pane factory, and destroyed by cleanup.
class PaneGridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstTrackKeepsItsSizeWithinTheMinimums_data();
    void firstTrackKeepsItsSizeWithinTheMinimums();
    void newPanesListRowByRow();
    void deletingATrackKeepsTheOtherPanes();
    void splitTrackingSplitsOrJoinsWhereClicked_data();
    void splitTrackingSplitsOrJoinsWhereClicked();
    void splitTrackingCanBeCancelled();
    void draggingABarResizesAndDraggingItOffJoins();

private:
    void Arrange(int nColumns, int nRows);

    std::unique_ptr<CPaneGrid> m_grid;
};

void PaneGridTest::init()
{
    // The grid calls MakeLabel whenever it needs a new pane.
    m_grid = std::make_unique<CPaneGrid>(&MakeLabel);
    m_grid->resize(kWidth, kHeight);
    m_grid->show();
    // Waits until the window is exposed, so geometry and synthetic mouse events act on the
    // laid-out grid.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void PaneGridTest::cleanup()
{
    // Destroys the grid and its panes before the next init builds another.
    m_grid.reset();
}

// Splits at the middle: Arrange(2, 2) puts the column split at 300 and the row split at 200; any
// count other than 2 leaves that direction unsplit.
void PaneGridTest::Arrange(int nColumns, int nRows)
{
    if (nColumns == 2) {
        m_grid->SplitColumn(kWidth / 2);
    }
    if (nRows == 2) {
        m_grid->SplitRow(kHeight / 2);
    }
}

void PaneGridTest::firstTrackKeepsItsSizeWithinTheMinimums_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("firstMinimum");
    QTest::addColumn<int>("secondMinimum");
    QTest::addColumn<int>("first");

    // The bar's width is taken from the grid, leaving room for the two columns.
    const int room = kWidth - CPaneGrid::kBarWidth;
    QTest::newRow("as wanted") << 250 << 10 << 10 << 250;
    QTest::newRow("raised to its minimum") << 5 << 50 << 10 << 50;
    // Asking for 590 would leave less than the second column's 100, so the first gets room - 100.
    QTest::newRow("leaves the second its minimum") << 590 << 10 << 100 << room - 100;
    QTest::newRow("wider than the grid") << 5000 << 10 << 10 << room - 10;
    // The second minimum exceeds the grid, so the first column drops to 0 rather than going
    // negative.
    QTest::newRow("minimums beyond the grid") << 300 << 10 << 1'000'000 << 0;
}

void PaneGridTest::firstTrackKeepsItsSizeWithinTheMinimums()
{
    QFETCH(int, wanted);
    QFETCH(int, firstMinimum);
    QFETCH(int, secondMinimum);
    QFETCH(int, first);
    Arrange(2, 1);
    m_grid->SetColumnInfo(0, wanted, firstMinimum);
    m_grid->SetColumnInfo(1, 0, secondMinimum);
    m_grid->RecalcLayout();

    QCOMPARE(m_grid->ColumnInfo(0).m_nCurrent, first);
    QCOMPARE(m_grid->ColumnInfo(0).m_nMinimum, firstMinimum);
    // The second column gets what is left after the first column and the bar, clamped at 0.
    const int second = std::max(0, kWidth - CPaneGrid::kBarWidth - first);
    QCOMPARE(m_grid->ColumnInfo(1).m_nCurrent, second);
    // Pane takes the row first and then the column; pane (0, 1) starts right after the first
    // column and the bar.
    QCOMPARE(m_grid->Pane(0, 1)->geometry(),
             QRect(first + CPaneGrid::kBarWidth, 0, second, kHeight));
}

void PaneGridTest::newPanesListRowByRow()
{
    // A new grid's single column and row have a minimum of 10.
    QCOMPARE(m_grid->ColumnInfo(0).m_nMinimum, 10);
    QCOMPARE(m_grid->RowInfo(0).m_nMinimum, 10);
    m_grid->SplitRow(150);
    m_grid->SplitColumn(200);
    // A row split already exists, so this call adds nothing.
    m_grid->SplitRow(50);  // already split: nothing

    // Made in the order (0,0), (1,0), (0,1), (1,1).
    QList<int> made;
    QList<QPoint> places;
    for (QWidget* pane : m_grid->Panes()) {
        made << TextOf(pane).toInt();
        places << pane->pos();
    }
    const int first = made.value(0);
    // The row split made the pane below (first + 1) and the column split then made first + 2 and
    // first + 3 on the right, yet Panes lists them row by row.
    QCOMPARE(made, (QList<int>{first, first + 2, first + 1, first + 3}));
    const int bar = CPaneGrid::kBarWidth;
    QCOMPARE(places,
             (QList<QPoint>{{0, 0}, {200 + bar, 0}, {0, 150 + bar}, {200 + bar, 150 + bar}}));
    // The second row takes the rest of the height: 400 - bar - 150.
    QCOMPARE(m_grid->RowInfo(1).m_nCurrent, kHeight - bar - 150);
}

void PaneGridTest::deletingATrackKeepsTheOtherPanes()
{
    Arrange(2, 2);
    qobject_cast<QLabel*>(m_grid->Pane(0, 1))->setText("right");
    QPointer<QWidget> left = m_grid->Pane(0, 0);
    QPointer<QWidget> bottomRight = m_grid->Pane(1, 1);
    // Clicking a pane makes it the active one.
    QTest::mouseClick(bottomRight, Qt::LeftButton);
    QCOMPARE(m_grid->ActivePane(), bottomRight.data());

    // The left panes are destroyed, the right ones move to column 0 and widen to the whole grid.
    m_grid->DeleteColumn(0);
    QVERIFY(left.isNull());
    QCOMPARE(m_grid->ColumnCount(), 1);
    QCOMPARE(TextOf(m_grid->Pane(0, 0)), QString("right"));
    QCOMPARE(m_grid->Pane(1, 0), bottomRight.data());
    QCOMPARE(m_grid->Pane(0, 0)->width(), kWidth);

    // The active pane goes with its row; the top-left pane takes over.
    m_grid->DeleteRow(1);
    QVERIFY(bottomRight.isNull());
    QCOMPARE(m_grid->ActivePane(), m_grid->Pane(0, 0));
    QCOMPARE(static_cast<int>(m_grid->Panes().size()), 1);
}

// A click near an edge skips splitting in that direction, while on an already split grid it joins
// there; a click elsewhere moves the existing bars.
void PaneGridTest::splitTrackingSplitsOrJoinsWhereClicked_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<int>("expectedRows");

    QTest::newRow("both ways") << 1 << 1 << QPoint(250, 120) << 2 << 2;
    QTest::newRow("near the left edge: rows only") << 1 << 1 << QPoint(5, 120) << 1 << 2;
    QTest::newRow("near the bottom: columns only") << 1 << 1 << QPoint(250, 395) << 2 << 1;
    QTest::newRow("a corner: nothing") << 1 << 1 << QPoint(3, 3) << 1 << 1;
    QTest::newRow("moves both bars") << 2 << 2 << QPoint(100, 300) << 2 << 2;
    QTest::newRow("right edge joins columns") << 2 << 2 << QPoint(590, 300) << 1 << 2;
    QTest::newRow("top-left corner joins all") << 2 << 2 << QPoint(2, 2) << 1 << 1;
}

void PaneGridTest::splitTrackingSplitsOrJoinsWhereClicked()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QPoint, click);
    QFETCH(int, expectedColumns);
    QFETCH(int, expectedRows);
    Arrange(columns, rows);

    m_grid->StartSplitTracking();
    QVERIFY(m_grid->IsSplitTracking());
    QTest::mouseMove(m_grid.get(), click);
    QTest::mouseClick(m_grid.get(), Qt::LeftButton, {}, click);

    // The click ends tracking, and each split that remains sits where the click was.
    QVERIFY(!m_grid->IsSplitTracking());
    QCOMPARE(m_grid->ColumnCount(), expectedColumns);
    QCOMPARE(m_grid->RowCount(), expectedRows);
    if (expectedColumns == 2) {
        QCOMPARE(m_grid->ColumnInfo(0).m_nCurrent, click.x());
    }
    if (expectedRows == 2) {
        QCOMPARE(m_grid->RowInfo(0).m_nCurrent, click.y());
    }
}

void PaneGridTest::splitTrackingCanBeCancelled()
{
    m_grid->StartSplitTracking();
    // Escape and, below, a right click both cancel tracking without changing the grid, which keeps
    // its one pane.
    QTest::keyClick(m_grid.get(), Qt::Key_Escape);
    QVERIFY(!m_grid->IsSplitTracking());

    m_grid->StartSplitTracking();
    QTest::mouseClick(m_grid.get(), Qt::RightButton, {}, QPoint(250, 120));
    QVERIFY(!m_grid->IsSplitTracking());
    QCOMPARE(m_grid->Panes().size(), size_t{1});

    // Enter takes the place the lines are shown at: the middle of an unsplit grid.
    m_grid->StartSplitTracking();
    QTest::keyClick(m_grid.get(), Qt::Key_Return);
    // For the unsplit 600 by 400 grid, Enter splits at 300 and 200.
    QCOMPARE(m_grid->ColumnInfo(0).m_nCurrent, kWidth / 2);
    QCOMPARE(m_grid->RowInfo(0).m_nCurrent, kHeight / 2);
}

void PaneGridTest::draggingABarResizesAndDraggingItOffJoins()
{
    Arrange(2, 1);
    const int half = CPaneGrid::kBarWidth / 2;
    // The column bar starts at 300, the first column's width after Arrange, so half a bar to the
    // right is its middle.
    const QPoint onBar(kWidth / 2 + half, 100);

    QTest::mousePress(m_grid.get(), Qt::LeftButton, {}, onBar);
    QTest::mouseMove(m_grid.get(), QPoint(150 + half, 100));
    // The column resizes during the drag, before the button is released.
    QCOMPARE(m_grid->ColumnInfo(0).m_nCurrent, 150);
    QTest::mouseRelease(m_grid.get(), Qt::LeftButton, {}, QPoint(150 + half, 100));
    QCOMPARE(m_grid->ColumnInfo(0).m_nCurrent, 150);
    QCOMPARE(m_grid->ColumnCount(), 2);

    // Off the right edge: the right column goes.
    QTest::mousePress(m_grid.get(), Qt::LeftButton, {}, QPoint(150 + half, 100));
    // Releasing near the right edge removes the right column rather than resizing it.
    QTest::mouseRelease(m_grid.get(), Qt::LeftButton, {}, QPoint(kWidth - 3, 100));
    QCOMPARE(m_grid->ColumnCount(), 1);

    // A press off the bars drags nothing.
    QTest::mousePress(m_grid.get(), Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseRelease(m_grid.get(), Qt::LeftButton, {}, QPoint(5, 100));
    QCOMPARE(m_grid->ColumnCount(), 1);
}

// Creates the application and runs every private slot in order, with init and cleanup around each.
QTEST_MAIN(PaneGridTest)
#include "PaneGridTest.moc"
