// The statistics of the UI thread's work times that the diagnostics report prints.
#include <QtTest>

#include <chrono>
#include <vector>

#include "display/pane/UiWorkTimes.h"

Q_DECLARE_METATYPE(std::vector<double>)

class UiWorkTimesTest : public QObject {
    Q_OBJECT

private slots:
    void percentiles_data()
    {
        QTest::addColumn<std::vector<double>>("durationsMs");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("p99");
        QTest::addColumn<double>("longest");
        // clang-format off
        QTest::newRow("none") << std::vector<double>{} << 0.0 << 0.0 << 0.0;
        QTest::newRow("one") << std::vector<double>{2.5} << 2.5 << 2.5 << 2.5;
        // Step edges, never above the longest: 1.004 ms lies in the step up to 1.01 ms.
        QTest::newRow("within a step") << std::vector<double>{1.004, 1.004, 3.0} << 1.01 << 3.0 << 3.0;
        // 99 quick paints and one slow one: the median and p99 stay at the quick ones' step; the slow one is the longest.
        QTest::newRow("one slow in a hundred") << [] { std::vector<double> v(99, 0.5); v.push_back(40.0); return v; }() << 0.51 << 0.51 << 40.0;
        // Longer than the steps reach: counted in the last one, and the longest kept exactly.
        QTest::newRow("beyond 100 ms") << std::vector<double>{250.0, 300.0} << 300.0 << 300.0 << 300.0;
        // clang-format on
    }
    void percentiles()
    {
        QFETCH(std::vector<double>, durationsMs);
        QFETCH(double, median);
        QFETCH(double, p99);
        QFETCH(double, longest);
        CDurationStatistics statistics;
        for (double dMs : durationsMs) {
            statistics.Record(std::chrono::nanoseconds(static_cast<int64_t>(dMs * 1e6)));
        }
        QCOMPARE(statistics.Count(), uint64_t(durationsMs.size()));
        QVERIFY(qAbs(statistics.PercentileMs(0.5) - median) < 1e-9);
        QVERIFY(qAbs(statistics.PercentileMs(0.99) - p99) < 1e-9);
        QVERIFY(qAbs(statistics.LongestMs() - longest) < 1e-9);
    }

    void aTimerRecordsItsLifetime()
    {
        CDurationStatistics statistics;
        {
            const CWorkTimer timer(statistics);
            QTest::qSleep(2);
        }
        QCOMPARE(statistics.Count(), uint64_t(1));
        QVERIFY(statistics.LongestMs() >= 2.0);
    }
};

QTEST_MAIN(UiWorkTimesTest)
#include "UiWorkTimesTest.moc"
