/*
 * Models one detector input: settings start at power-on values derived from the head and signal
 * configuration, and samples come from the signal model scaled to the selected scale row. In power
 * mode every sample time yields a value; in energy mode a pulse under the trigger level yields
 * nothing. Due times count periods from a start time, which restarts when streaming starts or when
 * a stall lags more than a second.
 */
#include "sim/UnitInput.h"

#include <algorithm>
#include <cmath>

#include "sim/HeadRecordBuilder.h"
#include "sim/RawSample.h"
#include "sim/ScaleRows.h"

namespace kelvra {

CUnitInput::CUnitInput(const CInputConfig& config, uint32_t seed)
    : m_config(config),
      m_record(CHeadRecordBuilder::Build(config.m_head)),
      m_signal(config.m_signal, seed)
{
    // The constructor ends in the same state as a power cycle.
    Reset();
}

void CUnitInput::Reset()
{
    m_settings = CInputSettings{};
    // Set before the scale, because PowerOnScale depends on the mode through Rows and
    // MeasuresEnergy.
    m_settings.m_bEnergyMode = m_config.m_bEnergyMode && Head().OffersEnergyMode();
    m_settings.m_nWavelength = PowerOnWavelength();
    m_settings.m_nTriggerLevel = kDefaultTriggerLevel;
    m_settings.m_nScale = PowerOnScale();
}

void CUnitInput::StepScale(int delta)
{
    SelectScale(m_settings.m_nScale + delta);
}

void CUnitInput::SelectScale(int row)
{
    // Clamped to the head's rows for the present mode.
    m_settings.m_nScale = Rows().Clamp(row);
}

void CUnitInput::SetTriggerPercent(double percent)
{
    // For example, 5 % gives lround(102.4), which is 102, the default. The result is then clamped
    // to 0 through 2048.
    const long level = std::lround(percent * kFullTriggerLevel / 100.0);
    m_settings.m_nTriggerLevel = static_cast<int>(std::clamp(level, 0L, long{kFullTriggerLevel}));
}

void CUnitInput::SetEnergyMode(bool on, double now)
{
    const bool energyMode = on && Head().OffersEnergyMode();
    if (energyMode == m_settings.m_bEnergyMode) {
        return;
    }
    m_settings.m_bEnergyMode = energyMode;
    // The two modes have different row ranges, so the present row is clamped into the new one.
    SelectScale(m_settings.m_nScale);
    if (m_settings.m_bStreaming) {
        // Restarted so that the schedule uses the new mode's period.
        StartStream(now);
    }
}

void CUnitInput::StartStream(double now)
{
    m_settings.m_bStreaming = true;
    m_signal.Restart(now);
    RestartSchedule(now);
}

std::optional<uint16_t> CUnitInput::TakeDue(double now)
{
    // For example, with NextDue at 3.0 and now at 4.5, the lag of 1.5 s restarts the schedule at
    // 4.5.
    if (now - NextDue() > kMaxLagSeconds) {
        RestartSchedule(now);  // give up on the samples a stall left far behind
    }
    const double t = NextDue();
    // Advanced before sampling, so the schedule moves on even when the sample is empty.
    ++m_nScheduled;
    return SampleAt(t);
}

std::optional<uint16_t> CUnitInput::SampleAt(double t)
{
    const double fullScale = CScaleRows::FullScale(m_settings.m_nScale);
    if (!MeasuresEnergy()) {
        return CRawSample::FromPower(
            m_signal.Power(t, m_settings.m_nWavelength, m_settings.m_bAnticipation), fullScale);
    }
    const double energy = m_signal.PulseEnergy(m_settings.m_nWavelength);
    // Energy as a share of full scale in trigger units; for example, 0.04 J on a 1 J scale gives
    // 81.92, which is under 102, so the result is empty.
    if (energy / fullScale * kFullTriggerLevel < m_settings.m_nTriggerLevel) {
        return std::nullopt;
    }
    return CRawSample::FromEnergy(energy, fullScale);
}

void CUnitInput::RestartSchedule(double now)
{
    m_dScheduleStart = now;
    m_nScheduled = 0;
}

double CUnitInput::Period() const
{
    const CSignalConfig& signal = m_signal.Config();
    // For example, a 10 Hz repetition rate gives a period of 0.1 s.
    return 1.0 / (MeasuresEnergy() ? signal.m_dRepetitionHz : signal.m_dPowerSamplesPerSecond);
}

int CUnitInput::PowerOnWavelength() const
{
    const auto& table = Head().m_wavelengths;
    if (table.empty()) {
        // With no table, 1064 is used unclamped.
        return kDefaultWavelength;
    }
    const auto [lowest, highest] = std::minmax_element(table.begin(), table.end());
    // For example, a table from 190 to 1000 nm gives 1000.
    return std::clamp(kDefaultWavelength, *lowest, *highest);
}

int CUnitInput::PowerOnScale() const
{
    const CScaleRange rows = Rows();
    const CSignalConfig& signal = m_signal.Config();
    const double level = MeasuresEnergy() ? signal.m_dPulseJ : signal.m_dPowerW;
    return CScaleRows::RowFor(level, rows.m_nLowest, rows.m_nHighest);
}

}  // namespace kelvra
