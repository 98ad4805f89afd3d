// Where things go in a pane: the rectangles, the bottom boxes with their arrow squares and
// the four proportional fonts, at the window's first size and at a quarter of it.
#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QtTest>

#include "display/pane/ViewLayout.h"

namespace {

// Edges as (left, top, right, bottom), the right and bottom ones excluded.
QList<int> Edges(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

}  // namespace

class ViewLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A weight the font system refuses, or a font it cannot find, would warn.
        QTest::failOnWarning(QRegularExpression(".*"));
    }

    void rectanglesAndBoxes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("histogram");
        QTest::addColumn<QList<int>>("graph");
        QTest::addColumn<QList<int>>("boxA");
        QTest::addColumn<QList<int>>("boxB");
        QTest::addColumn<QList<int>>("boxC");
        QTest::addColumn<QList<int>>("up");
        QTest::addColumn<QList<int>>("down");
        QTest::newRow("900 x 700")
            << QSize(900, 700) << QList<int>{20, 30, 880, 680} << QList<int>{100, 40, 880, 680}
            << QList<int>{0, 630, 300, 700} << QList<int>{299, 630, 600, 700}
            << QList<int>{599, 630, 900, 700} << QList<int>{265, 630, 300, 666}
            << QList<int>{265, 665, 300, 700};
        // Thirds and the tenth are truncated; the last box takes the pixel left over.
        QTest::newRow("451 x 351")
            << QSize(451, 351) << QList<int>{20, 30, 431, 331} << QList<int>{100, 40, 431, 331}
            << QList<int>{0, 315, 150, 351} << QList<int>{149, 315, 300, 351}
            << QList<int>{299, 315, 451, 351} << QList<int>{132, 315, 150, 334}
            << QList<int>{132, 333, 150, 351};
    }
    void rectanglesAndBoxes()
    {
        QFETCH(QSize, size);
        CViewLayout layout;
        layout.Resize(size.width(), size.height());
        QCOMPARE(layout.ClientWidth(), size.width());
        QCOMPARE(layout.ClientHeight(), size.height());
        QTEST(Edges(layout.HistogramRect()), "histogram");
        QTEST(Edges(layout.GraphRect()), "graph");
        QTEST(Edges(layout.Box(1)), "boxA");
        QTEST(Edges(layout.Box(2)), "boxB");
        QTEST(Edges(layout.Box(3)), "boxC");
        const CViewLayout::SArrowSquares squares = CViewLayout::ArrowSquares(layout.Box(1));
        QTEST(Edges(squares.up), "up");
        QTEST(Edges(squares.down), "down");
    }

    // "Arial" is Liberation Sans here, in its bold face, and each font's cell and average
    // character come out at the share of the pane asked for.
    void fontsFollowThePane_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("900 x 700") << QSize(900, 700);
        QTest::newRow("a quarter") << QSize(450, 350);
    }
    void fontsFollowThePane()
    {
        QFETCH(QSize, size);
        CViewLayout layout;
        layout.Resize(size.width(), size.height());
        struct SExpected {
            const QFont& font;
            int nHeight;
            int nWidth;
        };
        const int cx = size.width();
        const int cy = size.height();
        const SExpected fonts[] = {
            {layout.ValueFont(), cy * 200 / 300, cx * 50 / 500},
            {layout.UnitFont(), cy * 60 / 300, cx * 20 / 500},
            {layout.StatisticsFont(), cy * 27 / 300, cx * 15 / 500},
            {layout.BoxFont(), cy * 27 / 300, cx * 15 / 500},
        };
        for (const SExpected& expected : fonts) {
            const QFontInfo info(expected.font);
            QCOMPARE(info.family(), QString("Liberation Sans"));
            QCOMPARE(info.styleName(), QString("Bold"));
            const QFontMetrics metrics(expected.font);
            // Whole pixel sizes: within a pixel or two of the share asked for.
            QVERIFY2(std::abs(metrics.height() - expected.nHeight) <= 2,
                     qPrintable(
                         QString("cell %1, asked %2").arg(metrics.height()).arg(expected.nHeight)));
            QVERIFY2(std::abs(metrics.averageCharWidth() - expected.nWidth) <= 2,
                     qPrintable(QString("average %1, asked %2")
                                    .arg(metrics.averageCharWidth())
                                    .arg(expected.nWidth)));
        }
    }

    // A damaged layout file can make a pane as large as a widget may be: its shares do not
    // wrap around, and its fonts stop at the largest cell any screen could show.
    void largestPaneKeepsItsShares()
    {
        CViewLayout layout;
        layout.Resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int nLargest = QFontMetrics(layout.ValueFont()).height();
        QVERIFY2(nLargest > 8000 && nLargest < 20000, qPrintable(QString::number(nLargest)));
        QCOMPARE(QFontMetrics(layout.UnitFont()).height(), nLargest);
        QCOMPARE(layout.Box(3).right(), QWIDGETSIZE_MAX - 1);
    }

    // The widest texts of the large panels fit across the pane.
    void widestValuesFit()
    {
        for (const QSize size : {QSize(900, 700), QSize(450, 350)}) {
            CViewLayout layout;
            layout.Resize(size.width(), size.height());
            const QFontMetrics value(layout.ValueFont());
            const QFontMetrics unit(layout.UnitFont());
            QVERIFY(value.horizontalAdvance("-300.00 ") + unit.horizontalAdvance("mW") <
                    size.width());
            QVERIFY(value.horizontalAdvance("-2.000e-02") < size.width());
            // The unit sits below the value's cell top and above the boxes.
            QVERIFY(value.height() + unit.height() <= layout.Box(1).y());
        }
    }
};

QTEST_MAIN(ViewLayoutTest)
#include "ViewLayoutTest.moc"
