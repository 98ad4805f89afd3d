#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/DetectorHead.h"
#include "sim/InputSettings.h"
#include "sim/SignalModel.h"
#include "sim/SimConfig.h"

namespace kelvra {

// One detector input of the unit: the head plugged into it, its settings and the samples it
// produces. Times are seconds on the unit's clock.
class CUnitInput {
public:
    // Throws std::invalid_argument when the head does not fit its record layout.
    CUnitInput(const CInputConfig& config, uint32_t seed);

    const CDetectorHead& Head() const { return m_config.m_head; }
    // The head's calibration record, words 0 to 128.
    const std::vector<uint16_t>& Record() const { return m_record; }
    const CInputSettings& Settings() const { return m_settings; }
    CScaleRange Rows() const { return Head().Rows(m_settings.m_bEnergyMode); }

    // Power-on settings, stream stopped.
    void Reset();
    void StepScale(int delta);
    void SelectScale(int row);
    void SelectWavelength(int nm) { m_settings.m_nWavelength = nm; }
    void SetTriggerPercent(double percent);
    void SetEnergyMode(bool on, double now);
    void SetAttenuator(bool on) { m_settings.m_bAttenuator = on; }
    void SetExternalTrigger(bool on) { m_settings.m_bExternalTrigger = on; }
    void SetAnticipation(bool on) { m_settings.m_bAnticipation = on; }
    void StartStream(double now);
    void StopStream() { m_settings.m_bStreaming = false; }

    // Streaming with a head plugged in.
    bool IsSending() const { return m_settings.m_bStreaming && Head().IsPresent(); }
    // When the next sample is due at the input's natural rate.
    double NextDue() const { return m_dScheduleStart + m_nScheduled * Period(); }
    // The sample due at NextDue(), which then moves on by one period. Empty when a pulse stays
    // under the trigger level.
    std::optional<uint16_t> TakeDue(double now);
    // A sample taken at time t outside the natural schedule, for streams that fill the line.
    std::optional<uint16_t> SampleAt(double t);

private:
    static constexpr int kDefaultWavelength = 1064;
    static constexpr int kDefaultTriggerLevel = 102;  // 5 %
    static constexpr int kFullTriggerLevel = 2048;    // 100 %
    // After a stall, samples older than this are given up instead of sent in a burst.
    static constexpr double kMaxLagSeconds = 1.0;

    bool MeasuresEnergy() const { return Head().MeasuresEnergy(m_settings.m_bEnergyMode); }
    double Period() const;
    void RestartSchedule(double now);
    int PowerOnWavelength() const;
    int PowerOnScale() const;

    CInputConfig m_config;
    std::vector<uint16_t> m_record;
    CSignalModel m_signal;
    CInputSettings m_settings;
    // Due times count whole periods from the start, so that no rounding accumulates.
    double m_dScheduleStart = 0.0;
    uint64_t m_nScheduled = 0;
};

}  // namespace kelvra
