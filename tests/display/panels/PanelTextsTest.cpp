// The texts of the numeric panels: the real-time reading and its boxes, the statistics lines
// and the ratio, and the statistics snapshot they are printed from.
#include <QtTest>

#include <cmath>
#include <limits>
#include <string>

#include "channel/DetectorChannel.h"
#include "display/pane/PanelTitle.h"
#include "display/panels/ChannelReading.h"
#include "display/panels/RatioPanel.h"
#include "display/panels/RealTimePanel.h"
#include "display/panels/StatisticsPanel.h"
#include "display/panels/StatisticsSnapshot.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

namespace {

// Converts the panels' std::string results to QString so that they compare against the QString
// columns of the data tables.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Feeds the "not a number" statistics row, which must print "Out" rather than a formatted NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kMilliRow = 18;  // 1 m
// As scaleAndOffsetBoxes checks, row 21 prints as "30.0 mW" in watts. Row 24, used below, prints
// as "1.000 J" in joules.
constexpr int kThirtyMilliRow = 21;

// By default the reading is in use and in range, so each data row states only the fields it
// varies.
SChannelReading Reading(float fValue, int nScale, bool bInUse = true, bool bOutOfRange = false)
{
    SChannelReading reading;
    reading.m_fValue = fValue;
    reading.m_nScale = nScale;
    reading.m_bInUse = bInUse;
    reading.m_bOutOfRange = bOutOfRange;
    return reading;
}

}  // namespace

// Registers the types with Qt so that QTest::addColumn and QFETCH can carry them through the data
// tables.
Q_DECLARE_METATYPE(SChannelReading)
Q_DECLARE_METATYPE(CStatisticsPanel::EKind)

class PanelTextsTest : public QObject {
    Q_OBJECT

private slots:
    // The readings autorange only upward from the channel's row. For example, 2.5e-7 from row 0
    // shows as "250.0 nW", but 0.0123 in row 24 stays "0.0123 W". An out-of-range reading shows
    // "Out" with an empty unit, even when the channel is also not in use.
    void realTimeValue_data()
    {
        QTest::addColumn<SChannelReading>("reading");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("the channel's row") << Reading(0.0123f, kThirtyMilliRow) << "12.30 "
                                           << "mW";
        QTest::newRow("autoranges up from the channel's row") << Reading(2.5e-7f, 0) << "250.0 "
                                                              << "nW";
        QTest::newRow("never down: a small value in a big row") << Reading(0.0123f, 24) << "0.0123 "
                                                                << "W";
        QTest::newRow("not in use: 0 in the first row")
            << Reading(0.5f, kMilliRow, false) << "0.0000 "
            << "pW";
        QTest::newRow("out of range: no unit") << Reading(0.5f, 24, true, true) << "Out"
                                               << "";
        QTest::newRow("out of range wins over not in use")
            << Reading(0.5f, 24, false, true) << "Out"
            << "";
        QTest::newRow("beyond the largest range") << Reading(5e8f, 24) << "Out"
                                                  << "";
        QTest::newRow("negative power") << Reading(-0.002f, kMilliRow) << "-2.000 "
                                        << "mW";
    }
    void realTimeValue()
    {
        QFETCH(SChannelReading, reading);
        // Both outputs start as "stale" so that a ValueTexts call that leaves one unwritten fails,
        // such as the empty unit expected with "Out".
        std::string strValue = "stale";
        std::string strUnit = "stale";
        CRealTimePanel::ValueTexts(reading, "W", strValue, strUnit);
        QFETCH(QString, value);
        QCOMPARE(Q(strValue), value);
        QFETCH(QString, unit);
        QCOMPARE(Q(strUnit), unit);
    }

    // Both bounds, 193 and 10600, are accepted. One below, one above, and -1 show "N/A".
    void wavelengthBox_data()
    {
        QTest::addColumn<int>("wavelength");
        QTest::addColumn<QString>("text");
        QTest::newRow("below the shortest") << 192 << "N/A";
        QTest::newRow("shortest") << 193 << "193 nm";
        QTest::newRow("longest") << 10600 << "10600 nm";
        QTest::newRow("above the longest") << 10601 << "N/A";
        QTest::newRow("none") << -1 << "N/A";
    }
    void wavelengthBox()
    {
        QFETCH(int, wavelength);
        QFETCH(QString, text);
        QCOMPARE(Q(CRealTimePanel::WavelengthText(wavelength)), text);
    }

    void scaleAndOffsetBoxes()
    {
        // The second argument is the unit. Its prefix comes from the row, as "30.0 mW" against
        // "1.000 J" shows.
        QCOMPARE(Q(CRealTimePanel::ScaleText(kThirtyMilliRow, "W")), QString("30.0 mW"));
        QCOMPARE(Q(CRealTimePanel::ScaleText(24, "J")), QString("1.000 J"));
        // A row the table lacks shows the first one rather than reading past the table.
        QCOMPARE(Q(CRealTimePanel::ScaleText(42, "W")), QString("1.000 pW"));
        // A negative row also falls back to the first row instead of indexing before the table.
        QCOMPARE(Q(CRealTimePanel::ScaleText(-1, "W")), QString("1.000 pW"));

        // A zero offset reads "No Offset". With the first argument false, the text is empty
        // whatever the value or unit.
        QCOMPARE(Q(CRealTimePanel::OffsetText(true, 0.0f, "W")), QString("No Offset"));
        QCOMPARE(Q(CRealTimePanel::OffsetText(true, 0.0123f, "W")), QString("12.3 mW"));
        QCOMPARE(Q(CRealTimePanel::OffsetText(true, -0.0123f, "W")), QString("-12.3 mW"));
        QCOMPARE(Q(CRealTimePanel::OffsetText(false, 0.0f, "J")), QString());
        QCOMPARE(Q(CRealTimePanel::OffsetText(false, 0.0123f, "J")), QString());
    }

    // When noCheck is set, the range checks are skipped. The "Time" line keeps "42" even when the
    // channel is out of range, and 4e9 saturates to the int maximum 2147483647 rather than showing
    // "Out".
    void statisticLine_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<CStatisticsPanel::EKind>("kind");
        QTest::addColumn<bool>("noCheck");
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<QString>("text");
        using P = CStatisticsPanel;
        QTest::newRow("frequency, one decimal")
            << 12.5f << P::Frequency << false << false << "12.5 Hz";
        QTest::newRow("pulses without decimals") << 1234.9f << P::Count << false << false << "1234";
        QTest::newRow("counts truncate toward zero") << -2.7f << P::Count << false << false << "-2";
        QTest::newRow("stability in percent") << 0.5f << P::Percent << false << false << "0.5000 %";
        // Quantity takes the unit passed to ValueText, here "J", so 0.0123 shows as "12.30 mJ".
        // Power always shows watts, as the next row's "mW" shows.
        QTest::newRow("quantity in the channel's unit")
            << 0.0123f << P::Quantity << false << false << "12.30 mJ";
        QTest::newRow("average power in watts")
            << 0.0123f << P::Power << false << false << "12.30 mW";
        QTest::newRow("beyond every range") << 4e8f << P::Quantity << false << false << "Out";
        QTest::newRow("negative beyond every range")
            << -4e8f << P::Power << false << false << "Out";
        QTest::newRow("not a number") << kNaN << P::Percent << false << false << "Out";
        QTest::newRow("channel out of range") << 0.5f << P::Frequency << false << true << "Out";
        QTest::newRow("time ignores the range") << 42.0f << P::Count << true << true << "42";
        QTest::newRow("time never shows Out, however long")
            << 4e9f << P::Count << true << false << "2147483647";
    }
    void statisticLine()
    {
        QFETCH(float, value);
        QFETCH(CStatisticsPanel::EKind, kind);
        QFETCH(bool, noCheck);
        QFETCH(bool, outOfRange);
        QFETCH(QString, text);
        QCOMPARE(Q(CStatisticsPanel::ValueText(value, kind, noCheck, outOfRange, "J")), text);
    }

    // Energy mode lists ten lines, none of which skips the range check, ending with pulses,
    // frequency and average power.
    void energyAndPowerLines()
    {
        SStatisticsSnapshot snapshot;
        snapshot.m_nPulses = 7;
        snapshot.m_nElapsedSeconds = 3;
        QStringList energy;
        for (const CStatisticsPanel::SLine& line : CStatisticsPanel::EnergyLines(snapshot)) {
            energy << line.pszLabel;
            QVERIFY(!line.bNoCheck);
        }
        QCOMPARE(energy,
                 QStringList({"Current Value:", "Maximum Value:", "Minimum Value:",
                              "Average Value:", "Std Deviation:", "RMS Stability:",
                              "PTP Stability:", "Pulses:", "Frequency:", "Average Power:"}));

        const std::vector<CStatisticsPanel::SLine> power = CStatisticsPanel::PowerLines(snapshot);
        // Power mode has eight lines, with "PTP Stability:" at index 6. The last line is "Time:",
        // filled from the snapshot's elapsed seconds (3) as a Count that skips the range check.
        QCOMPARE(power.size(), size_t(8));
        QCOMPARE(QString(power[6].pszLabel), QString("PTP Stability:"));
        const CStatisticsPanel::SLine& time = power.back();
        QCOMPARE(QString(time.pszLabel), QString("Time:"));
        QCOMPARE(time.fValue, 3.0f);
        QCOMPARE(time.eKind, CStatisticsPanel::Count);
        QVERIFY(time.bNoCheck);
    }

    // Ratios print in scientific form with three decimals and a signed two-digit exponent. Zero
    // divisors, 0/0, a quotient too large for a float (1e30/1e-30), and an out-of-range flag all
    // print "Out".
    void ratio_data()
    {
        QTest::addColumn<float>("numerator");
        QTest::addColumn<float>("denominator");
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << 0.02f << 1.0f << false << "2.000e-02";
        QTest::newRow("tiny") << 1.0e-12f << 1.0f << false << "1.000e-12";
        QTest::newRow("exponent 0 keeps its digits") << 2.5f << 1.0f << false << "2.500e+00";
        QTest::newRow("large, negative") << -3.0e5f << 1.0f << false << "-3.000e+05";
        QTest::newRow("zero divisor") << 0.5f << 0.0f << false << "Out";
        QTest::newRow("nothing over nothing") << 0.0f << 0.0f << false << "Out";
        QTest::newRow("beyond a float") << 1e30f << 1e-30f << false << "Out";
        QTest::newRow("a channel out of range") << 0.5f << 1.0f << true << "Out";
    }
    void ratio()
    {
        QFETCH(float, numerator);
        QFETCH(float, denominator);
        QFETCH(bool, outOfRange);
        QFETCH(QString, text);
        QCOMPARE(Q(CRatioPanel::RatioText(numerator, denominator, outOfRange)), text);
    }

    // The pane's choice of ratio names which channel divides which; either range fault shows.
    void ratioOfTheChannels()
    {
        // ChannelsRatioText reads the global channels. With true, channel 1 divides by channel 2
        // (0.5/0.25 gives 2.000e+00). With false, the division is reversed (0.25/0.5 gives
        // 5.000e-01).
        theChannel1.m_fValue = 0.5f;
        theChannel2.m_fValue = 0.25f;
        QCOMPARE(Q(CRatioPanel::ChannelsRatioText(true, false)), QString("2.000e+00"));
        QCOMPARE(Q(CRatioPanel::ChannelsRatioText(false, false)), QString("5.000e-01"));
        theChannel2.m_bOutOfRange = 1;
        QCOMPARE(Q(CRatioPanel::ChannelsRatioText(true, false)), QString("Out"));
        // The flag is cleared again because the channels are globals shared with any later test.
        theChannel2.m_bOutOfRange = 0;
    }

    void title()
    {
        // The title is "Channel", the number, " : ", and the given name text, with no change to
        // that text.
        QCOMPARE(Q(CPanelTitle::ChannelTitle(2, "N/A")), QString("Channel 2 : N/A"));
        QCOMPARE(Q(CPanelTitle::ChannelTitle(1, "ZX-E10")), QString("Channel 1 : ZX-E10"));
    }

    // The snapshot follows the channel; a channel out of use keeps only its last reading and
    // average power; power mode counts the seconds since its sample period began.
    void statisticsSnapshot()
    {
        CManualClock clock;
        // The manual clock stands in for real time, so elapsed seconds change only through
        // AdvanceSeconds.
        CDetectorChannel channel(1, clock);
        CTestHead(kPowerHead).PlugInto(channel);
        channel.m_fValue = 0.25f;
        channel.m_dMax = 0.5;
        channel.m_dAveragePower = 0.125;
        channel.m_nPulseCount = 9;

        SStatisticsSnapshot snapshot;
        // After 2.75 seconds, power mode reports 2 elapsed seconds, so the fraction is dropped. It
        // also stamps the channel's m_acqNow with the clock's counter.
        clock.AdvanceSeconds(2.75);
        snapshot.Follow(channel, true, clock);
        QCOMPARE(snapshot.m_fCurrent, 0.25f);
        QCOMPARE(snapshot.m_fMaximum, 0.5f);
        QCOMPARE(snapshot.m_nPulses, 9);
        QCOMPARE(snapshot.m_nElapsedSeconds, 2);
        QCOMPARE(channel.m_acqNow, clock.PerfCounter());

        // Energy mode counts no sample period: the seconds and the channel's clock stay.
        const int64_t nStamped = channel.m_acqNow;
        clock.AdvanceSeconds(5.0);
        channel.m_nPulseCount = 11;
        snapshot.Follow(channel, false, clock);
        QCOMPARE(snapshot.m_nPulses, 11);
        QCOMPARE(snapshot.m_nElapsedSeconds, 2);
        QCOMPARE(channel.m_acqNow, nStamped);

        // After clearing, the maximum and pulse count become zero. The current reading, average
        // power and elapsed seconds keep their earlier values.
        snapshot.ClearForIdleChannel();
        QCOMPARE(snapshot.m_fMaximum, 0.0f);
        QCOMPARE(snapshot.m_nPulses, 0);
        QCOMPARE(snapshot.m_fCurrent, 0.25f);
        QCOMPARE(snapshot.m_fAveragePower, 0.125f);
        QCOMPARE(snapshot.m_nElapsedSeconds, 2);
    }
};

// QTEST_MAIN runs every private slot in turn. Each slot ending in _data supplies the rows for the
// slot of the same name.
QTEST_MAIN(PanelTextsTest)
#include "PanelTextsTest.moc"
