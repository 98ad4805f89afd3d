/*
 * Tests how a channel reads a head's record: the type, name and serial number, the scale rows, the
 * wavelength tables and the packed correction factors, each found at byte offsets that depend on
 * the head type. Each test plugs a CTestHead of one type into the fixture's channel and writes
 * values at chosen offsets with the Put helpers. It then calls the channel's getters and compares
 * what comes back. Reads at or past the record's end must give empty text or zero, and unsupported
 * types must leave an output argument alone or answer N/A or -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChannelFixture.h"

namespace {

// Packs a correction factor as types 3004 and 3005 store it against an exponent byte.
constexpr int kExponent = 127;
constexpr int kOneAndAHalf = 0x0800;  // with exponent 127: 1.5
constexpr int kTiny = 0x0000;         // with exponent 100: about 1.5e-11, below any threshold

}  // namespace

// Adds helpers that lay out a 3005 wavelength table and that read the name and serial number into
// a fresh string.
class HeadRecordTest : public ChannelTest {
protected:
    // A 3005 table: count, first wavelength, steps, factors and attenuator factors.
    void Use3005Table(int nCount, int nFirst, std::initializer_list<int> steps)
    {
        // Plugging the head in first sets the type, so every offset written after it lands in a
        // 3005 record. Steps are single bytes from byte 51 on, and the tests expect them to be
        // signed, so that -50 counts down.
        CTestHead(3005).PlugInto(m_channel);
        PutInt16(m_channel, 42, nCount);
        PutInt16(m_channel, 44, nFirst);
        int i = 1;
        for (int nStep : steps) {
            PutInt8(m_channel, 50 + i++, nStep);
        }
        // Byte 49 is the exponent for the attenuator factors, since the attenuator-range test
        // overwrites it alone. Byte 48 is set the same way for the plain factors.
        PutInt8(m_channel, 48, kExponent);
        PutInt8(m_channel, 49, kExponent);
    }
    // Factor i is a 16-bit word at byte 90 + 2i and attenuator factor i is at 170 + 2i, so for i =
    // 2 these are bytes 94 and 174.
    void Put3005Factor(int i, int nWord) { PutInt16(m_channel, 90 + 2 * i, nWord); }
    void Put3005AttenuatorFactor(int i, int nWord) { PutInt16(m_channel, 170 + 2 * i, nWord); }

    std::string Name()
    {
        std::string text;
        m_channel.GetDetectorName(text);
        return text;
    }
    std::string Serial()
    {
        std::string text;
        m_channel.GetSerialNumber(text);
        return text;
    }
};

// The type is a 32-bit value built from connector word 4 (low) and word 5 (high). Setting word 5
// to 1 turns 3005 into 0x10BBD, an unsupported code, and the channel then reports itself inactive.
TEST_F(HeadRecordTest, TypeIsReadInPlaceFromWordsFourAndFive)
{
    m_channel.m_connector[4] = 0x0BBD;  // 3005
    m_channel.m_connector[5] = 0;
    EXPECT_EQ(m_channel.DetectorType(), 3005);
    m_channel.m_connector[5] = 1;
    EXPECT_EQ(m_channel.DetectorType(), 0x10BBD);
    EXPECT_FALSE(m_channel.IsActive());
}

TEST_F(HeadRecordTest, NameAndSerialNumberSitWhereTheTypePutsThem)
{
    // Three layouts: the thermal heads 2 and 3 share one, 1003 and 1004 another, and 3004 and 3005
    // a third.
    const struct {
        int nType;
        int nName;
        int nSerial;
    } cases[] = {{2, 52, 12},    {3, 52, 12},    {1003, 48, 80},
                 {1004, 48, 80}, {3004, 19, 12}, {3005, 19, 12}};
    for (const auto& c : cases) {
        CTestHead(c.nType).PlugInto(m_channel);
        PutText(m_channel, c.nName, "ZX-E50D");
        PutText(m_channel, c.nSerial, "123456");
        EXPECT_EQ(Name(), "ZX-E50D") << c.nType;
        EXPECT_EQ(Serial(), "123456") << c.nType;
    }
    // With the channel inactive both getters answer N/A. A 1005 head is unsupported, so even an
    // active channel gives N/A for it.
    m_channel.m_bActive = 0;
    EXPECT_EQ(Name(), "N/A");
    EXPECT_EQ(Serial(), "N/A");
    CTestHead(1005).PlugInto(m_channel);
    m_channel.m_bActive = 1;
    EXPECT_EQ(Name(), "N/A");
}

TEST_F(HeadRecordTest, ANameWithoutNulEndsAtTheRecordsEnd)
{
    CTestHead(3004).PlugInto(m_channel);
    for (int nByte = 19; nByte < CHeadRecord::kBytes; ++nByte) {
        PutInt8(m_channel, nByte, 'A');
    }
    // A name that runs from byte 19 to the end with no terminating zero is cut at the record's
    // end, so it has kBytes - 19 characters. The raw readers give empty or zero for an offset at
    // the end, for a 4-byte read that would cross it, and for a negative offset.
    EXPECT_EQ(Name(), std::string(CHeadRecord::kBytes - 19, 'A'));
    EXPECT_EQ(m_channel.Text(CHeadRecord::kBytes), "");
    EXPECT_EQ(m_channel.Int32(CHeadRecord::kBytes - 2), 0);  // would straddle the end
    EXPECT_EQ(m_channel.Int16(-1), 0);
}

// Which pair of offsets gives the min and max rows depends on the type and, for thermal heads, on
// energy mode. Thermal power mode uses 16-bit words at 170/172, thermal energy mode 32-bit values
// at 84/88, 1003/1004 32-bit values at 24/28, 3004 words at 50/52 and 3005 words at 38/40. Every
// pair is written in each case, so reading the wrong pair would show as a wrong number.
TEST_F(HeadRecordTest, ScaleRowsByTypeAndMode)
{
    const struct {
        int nType;
        int bEnergyMode;
        int nMin;
        int nMax;
    } cases[] = {
        {2, 0, 25, 30},    {2, 1, 15, 20},    {3, 0, 25, 30},    {3, 1, 15, 20},
        {1003, 0, 10, 16}, {1004, 1, 10, 16}, {3004, 0, 12, 18}, {3005, 0, 22, 28},
    };
    for (const auto& c : cases) {
        CTestHead(c.nType).PlugInto(m_channel);
        m_channel.m_bEnergyMode = c.bEnergyMode;
        PutInt16(m_channel, 170, 25);  // thermal power rows
        PutInt16(m_channel, 172, 30);
        PutInt32(m_channel, 84, 15);  // thermal energy-mode rows
        PutInt32(m_channel, 88, 20);
        if (c.nType == 1003 || c.nType == 1004) {
            PutInt32(m_channel, 24, 10);
            PutInt32(m_channel, 28, 16);
        }
        PutInt16(m_channel, 50, 12);  // 3004
        PutInt16(m_channel, 52, 18);
        if (c.nType == 3005) {
            PutInt16(m_channel, 38, 22);
            PutInt16(m_channel, 40, 28);
        }
        // Starting at -5 shows that the getters really write, since no expected row is -5.
        int nMin = -5;
        int nMax = -5;
        m_channel.GetMinScale(nMin);
        m_channel.GetMaxScale(nMax);
        EXPECT_EQ(nMin, c.nMin) << c.nType << "/" << c.bEnergyMode;
        EXPECT_EQ(nMax, c.nMax) << c.nType << "/" << c.bEnergyMode;
    }
}

// Each range getter gives min, max and the current row, which is 26 from Scale(26). A mode the
// head is not in gives -1 for all three. A thermal head in power mode has only a power range and
// in energy mode only an energy range. 1003 and 3005 report their rows as an energy range with no
// power range, and type 0 gets -1 throughout.
TEST_F(HeadRecordTest, EnergyAndPowerRangesWithTheCurrentRow)
{
    const struct {
        int nType;
        int bEnergyMode;
        int energy[3];  // min, max, current
        int power[3];
    } cases[] = {
        {2, 0, {15, 20, -1}, {25, 30, 26}},    {3, 1, {15, 20, 26}, {25, 30, -1}},
        {1003, 0, {10, 16, 26}, {-1, -1, -1}}, {3005, 0, {22, 28, 26}, {-1, -1, -1}},
        {0, 0, {-1, -1, -1}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        CTestHead(c.nType).Scale(26).PlugInto(m_channel);
        m_channel.m_bEnergyMode = c.bEnergyMode;
        PutInt16(m_channel, 170, 25);
        PutInt16(m_channel, 172, 30);
        PutInt32(m_channel, 84, 15);
        PutInt32(m_channel, 88, 20);
        PutInt32(m_channel, 24, 10);
        PutInt32(m_channel, 28, 16);
        PutInt16(m_channel, 38, 22);
        PutInt16(m_channel, 40, 28);
        int energy[3];
        int power[3];
        m_channel.GetScaleRange(energy[0], energy[1], energy[2]);
        m_channel.GetPowerScaleRange(power[0], power[1], power[2]);
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(energy[n], c.energy[n]) << c.nType << " energy " << n;
            EXPECT_EQ(power[n], c.power[n]) << c.nType << " power " << n;
        }
    }
    // The last case left a type 0 head plugged in.
    int nRow = 33;
    m_channel.GetMinScale(nRow);  // unsupported type: left alone
    EXPECT_EQ(nRow, 33);
}

// Rows outside the 42-row scale table are held inside it: -7 becomes 0 and 200 becomes 41, the
// last index.
TEST_F(HeadRecordTest, DamagedScaleRowsStayInsideTheTable)
{
    CTestHead(3004).PlugInto(m_channel);
    PutInt16(m_channel, 50, -7);
    PutInt16(m_channel, 52, 200);
    int nMin = 0;
    int nMax = 0;
    m_channel.GetMinScale(nMin);
    m_channel.GetMaxScale(nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 41);
}

// Scaling down needs an open port, an active channel and a current row above the head's lowest
// row, which is 12 at byte 50 here. A current row of 12 already sits at the bottom.
TEST_F(HeadRecordTest, CanScaleDownOnlyAboveTheLowestRowOfAnOpenUsableChannel)
{
    const struct {
        bool bPortOpen;
        int bActive;
        int nScale;
        bool bExpected;
    } cases[] = {
        {true, 1, 13, true}, {true, 1, 12, false}, {false, 1, 13, false}, {true, 0, 13, false}};
    for (const auto& c : cases) {
        CTestHead(3004).Scale(c.nScale).PlugInto(m_channel);
        PutInt16(m_channel, 50, 12);
        m_channel.m_bActive = c.bActive;
        EXPECT_EQ(m_channel.CanScaleDown(c.bPortOpen), c.bExpected) << c.nScale;
    }
}

// IdentifyDetector moves the head's rows, written as 0 and 10, to new values. It also sets the
// sample rate unit to the energy (0) or power (1) default, or leaves -1 for 1005. For example,
// 1003 with calibration 9e-5 moves to 13 and 23, and 1004 with 1e-4 moves to 11 and 23. Type 2 in
// power mode gets 21 and 31. Type 3 named HVN-2 or " 81A" gets 13 and 23 but "HV" gets 21 and 31.
// 3004 and 3005 keep 0 and 10.
TEST_F(HeadRecordTest, IdentifyMovesTheHeadsRowsOntoTheTableAndPicksDefaults)
{
    const struct {
        int nType;
        int bEnergyMode;
        const char* pszName;
        float fCalibration;  // float at byte 44 of 1003/1004
        int nLowOffset;
        int nHighOffset;
        int nLowExpected;
        int nHighExpected;
        int nRateUnitExpected;  // 0: energy defaults, 1: power defaults, -1: untouched
    } cases[] = {
        {1003, 0, "", 9e-5f, 24, 28, 13, 23, 0},
        {1004, 0, "", 1e-4f, 24, 28, 11, 23, 0},  // sensitive head: two rows lower
        {2, 0, "", 0, 170, 172, 21, 31, 1},
        {2, 1, "", 0, 84, 88, 13, 23, 0},
        {3, 0, "HVN-2", 0, 170, 172, 13, 23, 1},
        {3, 0, " 81A", 0, 170, 172, 13, 23, 1},
        {3, 0, "HV", 0, 170, 172, 21, 31, 1},
        {3, 1, "HVN-2", 0, 84, 88, 13, 23, 0},
        {3004, 0, "", 0, 50, 52, 0, 10, 0},
        {3005, 0, "", 0, 38, 40, 0, 10, 1},
        {1005, 0, "", 0, 24, 28, 0, 10, -1},
    };
    for (const auto& c : cases) {
        // A fresh channel for each case keeps rows moved by one case from carrying into the next.
        CDetectorChannel channel(1, m_clock, m_scroll);
        CTestHead(c.nType).PlugInto(channel);
        channel.m_bEnergyMode = c.bEnergyMode;
        channel.m_nSampleRateUnit = -1;
        PutText(channel, 52, c.pszName);
        PutFloat(channel, 44, c.fCalibration);
        PutInt32(channel, c.nLowOffset, 0);
        PutInt32(channel, c.nHighOffset, 10);
        // The thermal power rows are read as 16-bit words, so they are also put as words after the
        // 32-bit puts.
        if (c.nLowOffset == 170) {
            PutInt16(channel, c.nLowOffset, 0);
            PutInt16(channel, c.nHighOffset, 10);
        }
        channel.IdentifyDetector();
        const bool bWide = c.nLowOffset == 24 || c.nLowOffset == 84;
        EXPECT_EQ(bWide ? channel.Int32(c.nLowOffset) : channel.Int16(c.nLowOffset), c.nLowExpected)
            << c.nType << " " << c.pszName;
        EXPECT_EQ(bWide ? channel.Int32(c.nHighOffset) : channel.Int16(c.nHighOffset),
                  c.nHighExpected)
            << c.nType << " " << c.pszName;
        EXPECT_EQ(channel.m_nSampleRateUnit, c.nRateUnitExpected) << c.nType;
    }
}

// Only types 2 and 3 read the float at byte 198. For 1003 the calibration stays 0 whatever those
// bytes hold.
TEST_F(HeadRecordTest, OnlyThermalHeadsCarryAnEnergyModeCalibration)
{
    for (int nType : {2, 3}) {
        CTestHead(nType).PlugInto(m_channel);
        PutFloat(m_channel, 198, 0.7f);
        EXPECT_FLOAT_EQ(m_channel.EnergyModeCalibration(), 0.7f);
    }
    CTestHead(1003).PlugInto(m_channel);
    PutFloat(m_channel, 198, 0.7f);  // the thermal heads' place: not read for this type
    EXPECT_FLOAT_EQ(m_channel.EnergyModeCalibration(), 0.0f);
}

// A type 2 head has no wavelength list. Every index, in range or not, gives wavelength -1 and
// factor 1.0, and both range ends are -1.
TEST_F(HeadRecordTest, ThermalPowerHeadHasNoWavelengths)
{
    CTestHead(2).PlugInto(m_channel);
    for (int i : {-1, 0, 5, 19, 20}) {
        EXPECT_EQ(m_channel.GetWavelength(i), -1);
        EXPECT_FLOAT_EQ(m_channel.GetCorrection(i), 1.0f);
    }
    EXPECT_EQ(m_channel.GetMaxWavelength(), -1);
    EXPECT_EQ(m_channel.GetMinWavelength(), -1);
}

// Type 1003 uses a built-in list of 20 wavelengths with float factors at byte 92 + 4i, and -1
// marks an uncalibrated entry. With entries 0 to 4 at -1 the range is 337 to 10600. An index past
// the list gives -1 rather than a read beyond it.
TEST_F(HeadRecordTest, BuiltInListRangeComesFromTheCalibratedFactors)
{
    CTestHead(1003).PlugInto(m_channel);
    for (int i = 0; i < 20; ++i) {
        PutFloat(m_channel, 92 + 4 * i, i < 5 ? -1.0f : 0.98f);
    }
    EXPECT_EQ(m_channel.GetMinWavelength(), 337);
    EXPECT_EQ(m_channel.GetMaxWavelength(), 10600);
    EXPECT_EQ(m_channel.GetWavelength(16), 1064);
    EXPECT_EQ(m_channel.GetWavelength(20), -1);
    EXPECT_EQ(m_channel.GetWavelength(-1), -1);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(7), 0.98f);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(20), -1.0f);  // no entry: never read past the list

    // With no calibrated entry the minimum becomes -1 but the maximum does not.
    for (int i = 0; i < 20; ++i) {
        PutFloat(m_channel, 92 + 4 * i, -1.0f);
    }
    EXPECT_EQ(m_channel.GetMinWavelength(), -1);
    EXPECT_EQ(m_channel.GetMaxWavelength(), 193);  // the scan stops on entry 0
}

// Factors up to entry 9 sit at 92 + 4i as for 1003, but entry 10 is read at 162 + 4 * 10, a
// different base.
TEST_F(HeadRecordTest, Type3KeepsItsUpperFactorsFurtherUp)
{
    CTestHead(3).PlugInto(m_channel);
    PutFloat(m_channel, 92 + 4 * 9, 0.5f);
    PutFloat(m_channel, 162 + 4 * 10, 0.25f);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(9), 0.5f);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(10), 0.25f);
    EXPECT_EQ(m_channel.GetWavelength(0), 193);
}

// Entry 0 is the first wavelength and each later entry is the previous one plus a signed step:
// 400, then 400 + 100 = 500, then 500 - 50 = 450. Indexes outside the count give wavelength -1,
// factor -1 and attenuator factor 0.
TEST_F(HeadRecordTest, OwnTableIsFirstWavelengthPlusSignedSteps)
{
    Use3005Table(3, 400, {100, -50});
    EXPECT_EQ(m_channel.GetWavelength(0), 400);
    EXPECT_EQ(m_channel.GetWavelength(1), 500);
    EXPECT_EQ(m_channel.GetWavelength(2), 450);
    EXPECT_EQ(m_channel.GetWavelength(3), -1);
    EXPECT_EQ(m_channel.GetWavelength(-1), -1);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(3), -1.0f);
    EXPECT_FLOAT_EQ(m_channel.GetAttenuatorCorrection(3), 0.0f);
}

// The count is held in range: 0, 1 and -3 leave one entry, index 0, while 40 and 1000 leave forty,
// indexes 0 to 39. With no steps written every entry repeats 600.
TEST_F(HeadRecordTest, OwnTableCountIsHeldBetweenOneAndForty)
{
    const struct {
        int nCount;
        int nLastEntry;
    } cases[] = {{0, 0}, {1, 0}, {-3, 0}, {40, 39}, {1000, 39}};
    for (const auto& c : cases) {
        Use3005Table(c.nCount, 600, {});
        EXPECT_EQ(m_channel.GetWavelength(c.nLastEntry), 600) << c.nCount;
        EXPECT_EQ(m_channel.GetWavelength(c.nLastEntry + 1), -1) << c.nCount;
    }
}

// A factor joins the table's exponent byte with a 16-bit word. With exponent 127, 0x0800 gives
// 1.5, 0x1000 gives 2.0 and 0x0400 gives 1.25.
TEST_F(HeadRecordTest, PackedFactorsJoinTheExponentByteAndTheWord)
{
    Use3005Table(3, 400, {100, -50});
    Put3005Factor(0, kOneAndAHalf);
    Put3005Factor(1, 0x1000);  // exponent + 1: 2.0
    Put3005AttenuatorFactor(2, 0x0400);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(0), 1.5f);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(1), 2.0f);
    EXPECT_FLOAT_EQ(m_channel.GetAttenuatorCorrection(2), 1.25f);

    // For 3004 the count is at byte 54, the exponent at byte 60 and factor i at 102 + 2i. It has
    // no attenuator factors, so entry 1's attenuator factor is 0.
    CTestHead(3004).PlugInto(m_channel);
    PutInt16(m_channel, 54, 2);
    PutInt8(m_channel, 60, kExponent);
    PutInt16(m_channel, 102 + 2, kOneAndAHalf);
    EXPECT_FLOAT_EQ(m_channel.GetCorrection(1), 1.5f);
    EXPECT_FLOAT_EQ(m_channel.GetAttenuatorCorrection(1), 0.0f);
}

// Without the attenuator the ends are 400 and 450. Asking with true, or switching the attenuator
// on, gives 500 for both ends, the one entry whose attenuator factor is not tiny.
TEST_F(HeadRecordTest, WithTheAttenuatorTheRangeComesFromTheAttenuatorFactors)
{
    Use3005Table(3, 400, {100, -50});
    for (int i = 0; i < 3; ++i) {
        Put3005Factor(i, kOneAndAHalf);
    }
    PutInt8(m_channel, 49, 100);  // attenuator factors tiny...
    Put3005AttenuatorFactor(0, kTiny);
    Put3005AttenuatorFactor(1, 0xF000);  // ...except entry 1, whose word lifts the exponent
    Put3005AttenuatorFactor(2, kTiny);

    EXPECT_EQ(m_channel.GetMinWavelength(false), 400);
    EXPECT_EQ(m_channel.GetMaxWavelength(), 450);
    EXPECT_EQ(m_channel.GetMinWavelength(true), 500);
    m_channel.m_bAttenuator = 1;
    EXPECT_EQ(m_channel.GetMinWavelength(), 500);
    EXPECT_EQ(m_channel.GetMaxWavelength(), 500);
}

// With the attenuator on, 3004 still gives attenuator factors of 0. The maximum is the 1064
// written at byte 56, while the minimum finds no entry and gives -1.
TEST_F(HeadRecordTest, Type3004HasNoAttenuatorFactors)
{
    CTestHead(3004).PlugInto(m_channel);
    PutInt16(m_channel, 54, 3);
    PutInt16(m_channel, 56, 1064);
    m_channel.m_bAttenuator = 1;
    EXPECT_FLOAT_EQ(m_channel.GetAttenuatorCorrection(0), 0.0f);
    EXPECT_EQ(m_channel.GetMaxWavelength(), 1064);
    EXPECT_EQ(m_channel.GetMinWavelength(), -1);
}
