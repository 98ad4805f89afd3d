/*
 * Round-trips catalogue heads through the simulated unit and decodes them with the independent
 * reader, comparing every field the program reads for each supported type. ConnectorReply starts a
 * new unit with the head on input 1 and asks for exactly one reply's length. Separate tests cover
 * the thermal heads' swapped words, the low-power row base, an empty input, the builder's refusal
 * of heads its layout cannot hold, and the packed factor encoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "HeadRecordReader.h"
#include "SlavePort.h"
#include "sim/HeadCatalog.h"
#include "sim/HeadRecordBuilder.h"
#include "sim/PackedFactors.h"
#include "sim/SimulatedUnit.h"

using kelvra::CDetectorHead;
using kelvra::CHeadCatalog;
using kelvra::CSimConfig;
using kelvra::CSimulatedUnit;

namespace {

// 129 records of 12 characters each, which matches the 129 received words checked below.
constexpr size_t kConnectorReplyLength = 1548;

// The head record of input 1 as the program receives it over the line.
std::string ConnectorReply(const CDetectorHead& head)
{
    // Default configuration; only input 1's head is replaced.
    CSimConfig config;
    config.m_inputs[0].m_head = head;
    CSimulatedUnit unit(config);
    CSlavePort port(unit.Start());
    return port.Ask("*CM1", kConnectorReplyLength);
}

// Packed factors keep twelve mantissa bits.
void ExpectPackedNear(const std::vector<float>& decoded, const std::vector<float>& expected)
{
    ASSERT_EQ(decoded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The tolerance is |expected| / 4096, one step of a 12-bit mantissa. For 1.5 that allows
        // about ±0.00037.
        EXPECT_NEAR(decoded[i], expected[i], std::fabs(expected[i]) / 4096) << "entry " << i;
    }
}

class HeadRecordTest : public testing::TestWithParam<int> {};

TEST_P(HeadRecordTest, DecodesBackToTheHeadAsTheProgramReadsIt)
{
    const CDetectorHead head = CHeadCatalog::Head(GetParam());
    const std::string reply = ConnectorReply(head);
    ASSERT_EQ(reply.size(), kConnectorReplyLength);
    const CHeadRecordReader record(reply);

    // 129 words means the highest index sent is 128.
    EXPECT_EQ(record.ReceivedWords().size(), 129u);
    EXPECT_EQ(record.Type(), head.m_nType);
    EXPECT_EQ(record.Name(), head.m_strName);
    EXPECT_EQ(record.Serial(), head.m_strSerial);
    for (bool energyMode : {false, true}) {
        EXPECT_EQ(record.LowestRow(energyMode), head.Rows(energyMode).m_nLowest);
        EXPECT_EQ(record.HighestRow(energyMode), head.Rows(energyMode).m_nHighest);
    }
    switch (head.m_nType) {
        case 3004:
            EXPECT_EQ(record.Wavelengths(), head.m_wavelengths);
            ExpectPackedNear(record.Corrections(), head.m_corrections);
            break;
        case 3005:
            EXPECT_EQ(record.Wavelengths(), head.m_wavelengths);
            ExpectPackedNear(record.Corrections(), head.m_corrections);
            ExpectPackedNear(record.AttenuatorCorrections(), head.m_attenuatorCorrections);
            break;
        case 3:
        case 1003:
        case 1004:
            // These types carry no wavelength list in the record, so the catalogue must hold the
            // built-in list. Their corrections are whole floats and are compared exactly.
            EXPECT_EQ(head.m_wavelengths, CHeadCatalog::BuiltInWavelengths());
            EXPECT_EQ(record.Corrections(), head.m_corrections);
            break;
        default:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySupportedType, HeadRecordTest,
                         testing::Values(2, 3, 1003, 1004, 3004, 3005));

TEST(HeadRecord, ThermalHeadsSendTheirCalibrationWordsSwapped)
{
    for (int type : {2, 3}) {
        const CDetectorHead head = CHeadCatalog::Head(type);
        const CHeadRecordReader record(ConnectorReply(head));
        // Read in place, these come out right only after the program's swap.
        EXPECT_EQ(record.Float32(42), head.m_fSensitivityVPerW);
        EXPECT_EQ(record.Float32(162), head.m_fResponseSeconds);
        EXPECT_EQ(record.Float32(166), head.m_fMaxPowerW);
        EXPECT_EQ(record.Float32(198), head.m_fEnergyModeCalibration);
        EXPECT_GT(record.Float32(198), 0.0f) << "the catalogue's thermal heads offer energy mode";
        const auto words = kelvra::CHeadRecordBuilder::Build(head);
        for (auto [a, b] : {std::pair{21, 22}, {81, 82}, {83, 84}, {99, 100}}) {
            // The word received at a is the builder's word at b, and the other way round, so each
            // pair is exchanged between the builder's layout and the line.
            EXPECT_EQ(record.ReceivedWords()[a], words[b]);
            EXPECT_EQ(record.ReceivedWords()[b], words[a]);
        }
    }
}

TEST(HeadRecord, LowPowerThermalHeadsAreNumberedFromTheirOwnBase)
{
    for (const char* name : {"HVN-2W", " 81-30mW"}) {
        CDetectorHead head = CHeadCatalog::Head(3);
        head.m_strName = name;
        // With the reader's rule (stored + 21 - 8), these rows are stored as 1 and 9.
        head.m_powerRows = {14, 22};  // 10 uW .. 100 mW
        const CHeadRecordReader record(ConnectorReply(head));
        EXPECT_EQ(record.LowestRow(false), 14) << name;
        EXPECT_EQ(record.HighestRow(false), 22) << name;
    }
}

TEST(HeadRecord, AnEmptyInputSendsAnAllZeroRecord)
{
    const CHeadRecordReader record(ConnectorReply(CDetectorHead{}));
    // An empty input reports type 0 and sends all 129 words as zero.
    EXPECT_EQ(record.ReceivedWords(), std::vector<uint16_t>(129, 0));
}

TEST(HeadRecord, RefusesAHeadItsLayoutCannotHold)
{
    // Each variant breaks one limit of the record. The name has no room for its NUL, and the last
    // wavelength step goes beyond a signed byte. A negative factor cannot be packed without a sign
    // bit, a thermal lowest row lies below its base, and an energy row is one the builder does not
    // accept.
    CDetectorHead longName = CHeadCatalog::Head(3005);
    longName.m_strName = "A NAME FAR TOO LONG";  // 19 characters, no room for the NUL
    CDetectorHead bigStep = CHeadCatalog::Head(3004);
    bigStep.m_wavelengths.back() += 200;
    CDetectorHead unpackable = CHeadCatalog::Head(3005);
    unpackable.m_corrections[0] = -1.0f;
    CDetectorHead lowThermal = CHeadCatalog::Head(2);
    lowThermal.m_powerRows.m_nLowest = 18;  // below the thermal heads' base row 21
    CDetectorHead offTable = CHeadCatalog::Head(3004);
    offTable.m_energyRows.m_nHighest = 42;
    for (const CDetectorHead& head : {longName, bigStep, unpackable, lowThermal, offTable}) {
        EXPECT_THROW(kelvra::CHeadRecordBuilder::Build(head), std::invalid_argument);
    }
}

TEST(PackedFactors, PacksExponentAndTopMantissaBits)
{
    const auto packed = kelvra::CPackedFactors::Pack({1.5f, 1.0f, 6.0f});
    // 127 is the exponent of 1.0. 1.5 sets the top mantissa bit, giving word 0x0800, and 6.0 = 1.5
    // x 4 adds 2 in the top nibble. 70000 needs 16 above 127, beyond the nibble's 15, so it is
    // refused.
    EXPECT_EQ(packed.m_nExponent, 127);
    EXPECT_EQ(packed.m_words, (std::vector<uint16_t>{0x0800, 0x0000, 0x2800}));
    EXPECT_THROW(kelvra::CPackedFactors::Pack({1.0f, 70000.0f}), std::invalid_argument);
}

}  // namespace
