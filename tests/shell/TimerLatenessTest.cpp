// How late the time graph's timer ticks, against the schedule a repeating timer keeps.
#include <QtTest>

#include <vector>

#include "shell/TimerLateness.h"

namespace {

constexpr int64_t kPerMs = 1000;  // a microsecond counter
constexpr int64_t kInterval = 66 * kPerMs;

// Ticks at the given arrival times (ms from the first); the figures that come of them.
CTimerLateness Ticks(const std::vector<double>& arrivalsMs)
{
    CTimerLateness lateness(kInterval, 1000 * kPerMs);
    for (double ms : arrivalsMs) {
        lateness.Record(static_cast<int64_t>(ms * kPerMs));
    }
    return lateness;
}

}  // namespace

class TimerLatenessTest : public QObject {
    Q_OBJECT

private slots:
    void latenessAgainstTheSchedule_data()
    {
        QTest::addColumn<std::vector<double>>("arrivals");
        QTest::addColumn<double>("longest");
        QTest::addColumn<double>("p50");
        // clang-format off
        QTest::newRow("on time") << std::vector<double>{0, 66, 132, 198} << 0.0 << 0.0;
        QTest::newRow("early counts as on time") << std::vector<double>{0, 65, 131.5} << 0.0 << 0.0;
        // A late tick does not move the schedule: the next one is due where it always was.
        QTest::newRow("one late tick") << std::vector<double>{0, 86, 132, 198} << 20.0 << 0.1;
        // Later than a whole interval: the timer starts afresh from the late tick.
        QTest::newRow("a stall restarts the schedule") << std::vector<double>{0, 166, 232, 298} << 100.0 << 0.1;
        // Beyond a second still counts, at its full size.
        QTest::newRow("beyond the steps") << std::vector<double>{0, 1566, 3132} << 1500.0 << 1500.0;
        // clang-format on
    }
    void latenessAgainstTheSchedule()
    {
        QFETCH(std::vector<double>, arrivals);
        QFETCH(double, longest);
        QFETCH(double, p50);
        const CTimerLateness lateness = Ticks(arrivals);
        QCOMPARE(lateness.Count(), arrivals.size() - 1);
        QCOMPARE(lateness.LongestMs(), longest);
        QCOMPARE(lateness.PercentileMs(0.5), p50);
    }

    // 95 ticks on time and 5 late by 10 to 50 ms: the 95th percentile is on time, the 99th
    // is the worst but one, never below the truth.
    void percentilesOfARun()
    {
        std::vector<double> arrivals;
        double due = 0;
        for (int n = 0; n < 101; ++n) {
            const int nLate = n > 95 ? (n - 95) * 10 : 0;
            arrivals.push_back(due + nLate);
            due += 66;
        }
        const CTimerLateness lateness = Ticks(arrivals);
        QCOMPARE(lateness.Count(), uint64_t{100});
        QCOMPARE(lateness.PercentileMs(0.95), 0.1);
        QVERIFY(qAbs(lateness.PercentileMs(0.99) - 40.1) < 1e-9);
        QCOMPARE(lateness.PercentileMs(1.0), 50.0);
        // The worst tick was the last: due at 100 intervals, 50 ms late.
        QCOMPARE(lateness.LongestArrival(), static_cast<int64_t>((100 * 66 + 50) * kPerMs));
        QCOMPARE(Ticks({}).PercentileMs(0.99), 0.0);
    }
};

QTEST_APPLESS_MAIN(TimerLatenessTest)

#include "TimerLatenessTest.moc"
