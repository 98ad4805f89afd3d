/*
 * Tests the simulated unit input on its own: how its raw sample follows the head's signal over
 * time, how often samples are due in power and energy mode, which heads accept energy mode,
 * trigger filtering, clipping at the converter limits, and Reset. Quiet returns a head's
 * configuration with noise turned off, so each reading is repeatable.
 */
#include <gtest/gtest.h>

#include <optional>

#include "sim/ScaleRows.h"
#include "sim/UnitInput.h"

using kelvra::CInputConfig;
using kelvra::CUnitInput;

namespace {

// The raw value the tests expect from a head that reads zero, as the cold head does at stream
// start.
constexpr int kZeroPower = 2048;

CInputConfig Quiet(int type)
{
    CInputConfig config = CInputConfig::ForHead(type);
    config.m_signal.m_dNoise = 0.0;
    return config;
}

TEST(UnitInput, ThermalReadingRisesTowardsItsLevelAndAnticipationSpeedsItUp)
{
    CInputConfig config = Quiet(3);
    config.m_signal.m_dRiseSeconds = 2.0;
    CUnitInput input(config, 1);
    input.StartStream(10.0);
    // Sampled at 1000 s, long after the 2 s rise, as the settled level; the test then samples back
    // at 10 s and 11 s.
    const int settled = *input.SampleAt(1000.0);
    EXPECT_EQ(*input.SampleAt(10.0), kZeroPower) << "a cold head reads zero";
    EXPECT_GT(settled, kZeroPower);
    const int plain = *input.SampleAt(11.0);
    EXPECT_GT(plain, kZeroPower);
    EXPECT_LT(plain, settled);
    input.SetAnticipation(true);
    // The same instant with anticipation on must lie above the plain reading but not above the
    // settled level.
    const int anticipated = *input.SampleAt(11.0);
    EXPECT_GT(anticipated, plain);
    EXPECT_LE(anticipated, settled);
}

TEST(UnitInput, PowerIsSampledAtItsRateAndPulsesAtTheRepetitionRate)
{
    CInputConfig config = Quiet(3);
    config.m_signal.m_dPowerSamplesPerSecond = 400.0;
    config.m_signal.m_dRepetitionHz = 5.0;
    CUnitInput input(config, 1);
    auto countInOneSecond = [&input] {
        const double start = input.NextDue();
        int count = 0;
        // Due in [start, start + 1 s), with a margin for the rounding of the last due time.
        while (input.NextDue() < start + 0.9999) {
            count += input.TakeDue(start + 1.0).has_value() ? 1 : 0;
        }
        return count;
    };
    input.StartStream(0.0);
    // In power mode the samples are due at the configured 400 per second.
    EXPECT_EQ(countInOneSecond(), 400);
    // Energy mode turns a thermal head into a single-shot energy meter on its energy rows.
    input.SetEnergyMode(true, 1.0);
    EXPECT_TRUE(input.Settings().m_bEnergyMode);
    EXPECT_EQ(input.Settings().m_nScale,
              input.Head().m_energyRows.Clamp(input.Settings().m_nScale));
    // In energy mode only the 5 Hz pulses are due, so five fall in one second.
    EXPECT_EQ(countInOneSecond(), 5);
}

TEST(UnitInput, EnergyModeNeedsAThermalHeadThatOffersIt)
{
    CInputConfig noEnergyMode = Quiet(2);
    // Zero calibration marks a thermal head without energy mode; the energy head 1003 and the
    // power head 3005 must refuse it as well.
    noEnergyMode.m_head.m_fEnergyModeCalibration = 0.0f;
    for (const CInputConfig& config : {noEnergyMode, Quiet(1003), Quiet(3005)}) {
        CUnitInput input(config, 1);
        input.SetEnergyMode(true, 0.0);
        EXPECT_FALSE(input.Settings().m_bEnergyMode) << config.m_head.m_nType;
    }
}

TEST(UnitInput, PulsesUnderTheTriggerLevelAreNotSent)
{
    CUnitInput input(Quiet(3004), 1);  // 1.5 mJ pulses
    input.StartStream(0.0);
    input.SelectScale(21);  // 30 mJ: the pulses fill 5 % of the scale
    // Trigger levels just under and over the pulses' 5 % share: 4.9 lets the sample through, and
    // 5.1 makes SampleAt return empty.
    input.SetTriggerPercent(4.9);
    EXPECT_TRUE(input.SampleAt(0.0).has_value());
    input.SetTriggerPercent(5.1);
    EXPECT_FALSE(input.SampleAt(0.0).has_value());
}

TEST(UnitInput, ReadingsBeyondFullScaleClipAtTheConverterLimits)
{
    struct CCase {
        int m_nType;
        int m_nScale;
        int m_nRaw;
    };
    // 40 W on 30 W and 1.5 mJ on 1 mJ are over range; 1.5 mJ on 100 mJ keeps its fraction.
    for (const CCase& c : {CCase{3, 27, 4095}, CCase{3004, 18, 4095}, CCase{3004, 22, 61}}) {
        CInputConfig config = Quiet(c.m_nType);
        // No rise time, so the reading at 1 s is already the full level; a zero trigger lets it
        // through.
        config.m_signal.m_dRiseSeconds = 0.0;
        CUnitInput input(config, 1);
        input.StartStream(0.0);
        input.SelectScale(c.m_nScale);
        input.SetTriggerPercent(0.0);
        // 4095 is the clipped value that both over-range cases expect.
        EXPECT_EQ(input.SampleAt(1.0), std::optional<uint16_t>(c.m_nRaw)) << c.m_nType;
    }
}

TEST(UnitInput, ResetRestoresThePowerOnSettings)
{
    CUnitInput input(Quiet(3), 1);
    // Taken before the stream starts, then compared after a wavelength, scale and attenuator
    // change to show that Reset undoes each of them.
    const kelvra::CInputSettings powerOn = input.Settings();
    EXPECT_EQ(powerOn.m_nWavelength, 1064);
    EXPECT_EQ(powerOn.m_nScale, 28) << "40 W sits on the 100 W scale";
    input.StartStream(0.0);
    input.SelectWavelength(532);
    input.StepScale(-1);
    input.SetAttenuator(true);
    input.Reset();
    EXPECT_EQ(input.Settings(), powerOn);
}

}  // namespace
