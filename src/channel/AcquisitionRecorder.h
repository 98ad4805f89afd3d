#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "channel/AcquisitionLine.h"
#include "channel/AcquisitionWriter.h"
#include "channel/ChannelEvents.h"
#include "channel/ChannelStatistics.h"
#include "channel/RecordingFileLock.h"
#include "common/Clock.h"

// What starting a recording came to: started, or refused with the text the user is shown.
struct SRecordingStart {
    std::string strRefusal;  // empty: started

    explicit operator bool() const { return strRefusal.empty(); }
};

// Records a channel's values to a text file with a decimation ("Sampling Rate"), a period
// ("Sample Period") and a total duration. The decimation and period logic also run while
// nothing is recorded: each period end resets the channel's statistics unless the duration is
// "Continuous". Not thread-safe: the channel calls it under its lock. The lines go to the file
// through a writer thread (CAcquisitionWriter), so the sample path never waits for the disk.
struct CAcquisitionRecorder {
    static constexpr const char* kFileInUseText = "File in use...";
    // Another recording, of this program or of another one running, writes to the file.
    static std::string RecordedElsewhereText(const std::string& strFileName);

    enum ESampleRateUnit { kPercentOfPulses = 0, kPerSecond, kPerMinute, kPerHour, kPerDay };
    enum ETimeUnit { kPulsesOrPeriods = 0, kSeconds, kMinutes, kHours, kDays, kWeeks, kContinuous };

    // Settings.
    std::string m_strFileName;  // empty: count points and periods, write nothing
    int32_t m_nSampleRate = 100;
    int32_t m_nSampleRateUnit = kPercentOfPulses;
    int32_t m_nSamplePeriod = 100000;
    int32_t m_nSamplePeriodUnit = kPulsesOrPeriods;
    int32_t m_nTotalDuration = 1;
    int32_t m_nTotalDurationUnit = kPulsesOrPeriods;
    int32_t m_bTimeStamp = 1;

    // State; the int64 fields are high-resolution counter readings.
    std::FILE* m_pFile = nullptr;  // the recording's file; only its writer thread writes to it
    int32_t m_bAcquiring = 0;
    int32_t m_bSuspended = 0;  // recording, with its file closed until the unit is back
    // Counts of samples, points and periods run past 32 bits within a day at the full rate.
    int64_t m_nPointsInPeriod = 0;
    int64_t m_nPulseCount = 0;
    int64_t m_nPeriodsDone = 0;
    int64_t m_acqStart = 0;
    int64_t m_acqFrequency = 0;
    int64_t m_acqNow = 0;
    int64_t m_nextPointDue = 0;
    int64_t m_periodStart = 0;
    int64_t m_durationStart = 0;
    double m_dTimeStamp = 0.0;  // the time column of the last point, in seconds

    CAcquisitionRecorder(const CAcquisitionRecorder&) = delete;
    CAcquisitionRecorder& operator=(const CAcquisitionRecorder&) = delete;

protected:
    CAcquisitionRecorder(int nChannel, const CClock& clock, CChannelStatistics& statistics,
                         const CChannelEvents& events);
    ~CAcquisitionRecorder() = default;

    void SetPowerAcquisitionDefaults();
    void SetEnergyAcquisitionDefaults();
    void ResetAcquisitionCounters();
    // Refused when the file cannot be opened (kFileInUseText) or another recording writes to
    // it (RecordedElsewhereText): the recording does not start, and the file is left as it
    // was.
    SRecordingStart StartAcquisition(const std::string& strDetectorName,
                                     const std::string& strSerialNumber);
    void StopAcquisition();
    // What the open file's writer has been given so far (0 without a file); waiting for it
    // without the channel's lock lets a reader of the file see every point written so far.
    uint64_t QueuedFileBytes() const;
    void WaitForFileWritten(uint64_t nBytes) const { m_writer.WaitUntilWritten(nBytes); }
    // The unit has gone away mid-recording: the file is closed, so that every line written so
    // far is on disk while it is away, and the recording stays on, unless the file fails as it
    // is closed (StopIfWritingFailed, once it is).
    void SuspendAcquisition();
    // The unit is back: the suspended recording goes on in the same file, appending, with no
    // second header; its time column keeps counting from the recording's start, so the gap
    // shows there, and the points that fell due in the gap are not made up for. False when
    // the file cannot be opened again, or another recording has taken its name meanwhile: the
    // recording then stops.
    bool ResumeAcquisition();
    // The unit is about to stream again after its stream stopped for a while (the unit was
    // reset, or the port closed and opened again): a running recording goes on as a resumed
    // one does, its time column counting from its start; without one the clocks start afresh.
    void PrepareForStream();
    // A stopped recording's last lines may still be on their way to the disk. The channel
    // waits for them without its lock, so the sample path goes on meanwhile.
    bool IsFileClosing() const { return m_writer.IsClosing(); }
    // A failed file ends its recording at the next point; this ends it at once, and ends a
    // suspended recording whose file failed as it was closed.
    void StopIfWritingFailed();
    void WaitForClosedFile() { m_writer.WaitUntilClosed(); }
    // Runs once per accepted sample, after the channel's value is set.
    void SampleForAcquisition(float fValue);
    void WritePoint(float fValue);
    void CheckSamplePeriod();
    void CheckTotalDuration();
    // The statistics and the pulse count shown with them.
    void ResetStatistics();

private:
    std::string HeaderText(std::time_t started, const std::string& strDetectorName,
                           const std::string& strSerialNumber) const;
    void QueueLine(std::string_view line);
    void CloseFile();
    // No samples came for a while: the points that fell due meanwhile are not made up for.
    void SkipPointsDueInGap();
    // In double precision: single precision would step the time column in whole seconds
    // after a day.
    double SecondsBetween(int64_t from, int64_t to) const;

    const int m_nChannel;
    const CClock& m_clock;
    CChannelStatistics& m_statistics;
    CAcquisitionLine m_line;
    CRecordingFileLock m_fileLock;  // from the start of a recording to its end
    CAcquisitionWriter m_writer;
};
