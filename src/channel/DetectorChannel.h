#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "channel/AcquisitionRecorder.h"
#include "channel/ChannelEvents.h"
#include "channel/ChannelSettings.h"
#include "channel/ChannelStatistics.h"
#include "channel/DeviceEvents.h"
#include "channel/EnergyHistograms.h"
#include "channel/GraphSeries.h"
#include "channel/HeadRecord.h"
#include "channel/HeadType.h"
#include "channel/HistogramScrollCounter.h"
#include "channel/SampleSinks.h"
#include "channel/SampleTap.h"
#include "common/Clock.h"

// One detector input of the unit: the head plugged into it, the user's settings for it, and
// everything measured from its samples (value, statistics, histograms, time graph, recording).
// The fields are public and grouped in plain bases: the unit's settings (m_nScale...), the head
// record (m_connector), the statistics (m_dMax...), the energy histograms and the acquisition
// recorder.
//
// Threads: the reader thread feeds samples (AddSample, UpdateFrequency); the UI thread does
// everything else. Every operation below that changes measurement state takes Mutex() for its
// whole length, so a reset or a file close never interleaves with one sample's update. Reading
// several measured fields for display, or changing a field the sample path reads (m_nScale,
// m_bEnergyMode, m_bActive, m_fMultiplier, m_fOffset, the acquisition settings...), goes
// through operations that hold Mutex() while they do: Settings, Apply...Settings and SetActive
// for the user's settings, CChannelSnapshots for what a pane draws and clears. Code outside
// the channel never takes Mutex() itself. The operations of the bases are the unlocked steps
// the channel runs under its lock.
class CDetectorChannel : private CChannelEvents,
                         public SUnitSettingValues,
                         public CHeadRecord,
                         public CChannelStatistics,
                         public CEnergyHistograms,
                         public CAcquisitionRecorder {
public:
    explicit CDetectorChannel(
        int nChannel, const CClock& clock = CSteadyClock::Instance(),
        CHistogramScrollCounter& scroll = CHistogramScrollCounter::ProgramCounter());

    CDetectorChannel(const CDetectorChannel&) = delete;
    CDetectorChannel& operator=(const CDetectorChannel&) = delete;

    std::mutex& Mutex() const { return m_mutex; }
    // Null: no main window, nothing is posted. Posting never blocks.
    using CChannelEvents::SetEventSink;

    // Reader thread: one sample as the unit's two 6-bit halves.
    void AddSample(uint8_t hi6, uint8_t lo6);
    void UpdateFrequency();

    void UpdateStatistics(float value);
    void ResetStatistics();
    // One time-graph point per tick of the frame's graph timer.
    void OnTimer();
    void ClearGraph();
    // Zero offset on (takes the present power level as zero) or off.
    void ToggleZeroOffset();

    // The user's settings, copied and set under the lock (ChannelSettings.cpp).
    SChannelSettings Settings() const;
    void ApplyUnitSettings(const SUnitSettingValues& unit);
    void ApplyRecordingSettings(const SRecordingSettings& recording);
    // All of them; a channel that records keeps its recording settings and file: its lines go
    // on into the file it began, at the rates it began with.
    void ApplySettings(const SChannelSettings& settings);
    void SetActive(bool bActive);

    // A head record as the unit sent it, before IdentifyDetector.
    void ApplyHeadRecord(const CHeadRecord& record);
    // After a connector reply: moves the head's scale rows onto the scale table and chooses
    // the acquisition defaults for the type.
    void IdentifyDetector();
    void SetPowerAcquisitionDefaults();
    void SetEnergyAcquisitionDefaults();

    bool IsActive() const { return HeadType::IsSupported(DetectorType()) && m_bActive != 0; }
    // Whether samples are converted as pulse energies now (HeadType::IsEnergyPath).
    bool IsEnergyPath() const { return HeadType::IsEnergyPath(DetectorType(), m_bEnergyMode != 0); }
    void GetUnit(std::string& unit) const;

    // The head record, read for the detector type. The UI thread is the only writer of the
    // record and the device settings these read, so they take no lock.
    void GetDetectorName(std::string& text) const;
    void GetSerialNumber(std::string& text) const;
    void GetMinScale(int& nRow) const;
    void GetMaxScale(int& nRow) const;
    void GetScaleRange(int& nMin, int& nMax, int& nCurrent) const;
    void GetPowerScaleRange(int& nMin, int& nMax, int& nCurrent) const;
    bool CanScaleDown(bool bPortOpen) const;
    int GetWavelength(int i) const;
    float GetCorrection(int i) const;
    float GetAttenuatorCorrection(int i) const;
    int GetMaxWavelength() const;
    int GetMinWavelength() const { return GetMinWavelength(m_bAttenuator != 0); }
    int GetMinWavelength(bool bAttenuator) const;

    // Refused when the file cannot be opened or another recording writes to it; the caller
    // shows the refusal's text. The header is on disk when this returns.
    SRecordingStart StartAcquisition();
    void StopAcquisition();
    // A recording may end on the reader thread at any moment (its duration is over, a write
    // failed), so this takes the lock.
    bool IsAcquiring() const;
    // A file that fails as it is closed ends the recording here; the writer has reported it.
    void SuspendAcquisition();
    // False when the file cannot be opened again; the recording has stopped then.
    bool ResumeAcquisition();
    // The main window, told that the file failed: the recording ends now rather than at its
    // next point, which may be an hour away. A recording started since then goes on.
    void StopFailedAcquisition();
    void ResetAcquisitionCounters();
    // Before the unit streams this channel again: a running recording keeps its time origin.
    void PrepareAcquisitionForStream();
    // Before the recording's file is read back while it may still be written.
    void FlushAcquisitionFile();

    // Every converted sample, for the UI thread, while it is switched on. Its times are
    // seconds on this channel's clock (SampleSeconds).
    CSampleTap& SampleTap() { return m_sampleTap; }
    // Who on the UI thread takes them: the tap's one consumer, shared.
    CSampleSinks& SampleSinks() { return m_sampleSinks; }
    double SampleSeconds() const;

    CGraphSeries m_series;
    int32_t m_nRawSample = 0;   // 0 to 4095
    int32_t m_nChannel;         // 1 or 2
    float m_fValue = 0.0f;      // W or J
    int32_t m_bOutOfRange = 0;  // last sample at full scale
    int32_t m_bActive = 1;
    float m_fZeroOffset = 0.0f;  // subtracted from power samples; 0 = off
    float m_fOffset = 0.0f;
    float m_fMultiplier = 1.0f;
    uint32_t m_dwGraphStart = 0;  // tick count of the last graph clear

    // The clock the channel's samples and periods are timed by.
    const CClock& Clock() const { return m_clock; }

private:
    void AddPowerSample(int nRaw, float fFullScale);
    void AddEnergySample(int nRaw, float fFullScale);
    void AddHistogramSample(int nBin, float fFullScale);
    void AccumulateUnlessOutOfRange(float value);
    float PowerLevel(int nRaw, float fFullScale) const;
    // The lock, taken once an earlier file's last lines are on disk. They are waited for
    // without the lock, so samples go on meanwhile; the reader may end a recording at any
    // moment, hence the loop.
    std::unique_lock<std::mutex> LockWithFileClosed();

    const CClock& m_clock;
    mutable std::mutex m_mutex;
    CSampleTap m_sampleTap;
    CSampleSinks m_sampleSinks{m_sampleTap, m_nChannel};
};

extern CDetectorChannel theChannel1;
extern CDetectorChannel theChannel2;
