#include "channel/AcquisitionRecorder.h"

#include <cstdio>
#include <ctime>

#include "common/ClassicLocaleScope.h"

namespace {

// Seconds per time unit, indexed by the unit lists of the settings.
constexpr int64_t kRateUnitSeconds[] = {0, 1, 60, 3600, 86400};
constexpr int64_t kTimeUnitSeconds[] = {0, 1, 60, 3600, 86400, 604800};

// A "% of pulses" rate keeps one sample in 100 / rate.
constexpr int32_t kAllPulses = 100;

constexpr const char* kHeaderTitle = "Real Time Acquisiton (Channel %i)\r\n";
constexpr const char* kHeaderName = "Detector Name : %s\r\n";
constexpr const char* kHeaderSerial = "Serial Number : %s\r\n";
constexpr const char* kHeaderDateFormat = "%A, %d %B %Y - %H:%M:%S";
constexpr std::size_t kHeaderDateCapacity = 128;  // 127 characters and the NUL
constexpr const char* kHeaderRule = "--------------------------------------------------\r\n";

// A printf text appended, however long its fields are.
template <typename... TArgs>
void AppendFormatted(std::string& text, const char* pszFormat, TArgs... args)
{
    const int nLength = std::snprintf(nullptr, 0, pszFormat, args...);
    if (nLength <= 0) {
        return;
    }
    const std::size_t nBefore = text.size();
    text.resize(nBefore + static_cast<std::size_t>(nLength) + 1);  // room for the NUL
    std::snprintf(text.data() + nBefore, static_cast<std::size_t>(nLength) + 1, pszFormat, args...);
    text.resize(nBefore + static_cast<std::size_t>(nLength));
}

// Lengths are 32-bit counts of seconds, as the settings have always stored them.
int32_t SecondsOf(int32_t nCount, int32_t nUnit)
{
    return static_cast<int32_t>(static_cast<int64_t>(nCount) * kTimeUnitSeconds[nUnit]);
}

bool IsTimeUnit(int32_t nUnit)
{
    return nUnit >= CAcquisitionRecorder::kSeconds && nUnit <= CAcquisitionRecorder::kWeeks;
}

}  // namespace

CAcquisitionRecorder::CAcquisitionRecorder(int nChannel, const CClock& clock,
                                           CChannelStatistics& statistics,
                                           const CChannelEvents& events)
    : m_nChannel(nChannel), m_clock(clock), m_statistics(statistics), m_writer(events)
{
    // Period clocks start now rather than at 0, so samples that arrive before the first
    // explicit reset see sensible periods instead of a clock without a frequency.
    ResetAcquisitionCounters();
}

void CAcquisitionRecorder::SetPowerAcquisitionDefaults()
{
    m_nSampleRate = 10;
    m_nSampleRateUnit = kPerSecond;
    m_nSamplePeriod = 10;
    m_nSamplePeriodUnit = kMinutes;
    m_nTotalDuration = 1;
    m_nTotalDurationUnit = kPulsesOrPeriods;
}

void CAcquisitionRecorder::SetEnergyAcquisitionDefaults()
{
    m_nSampleRate = kAllPulses;
    m_nSampleRateUnit = kPercentOfPulses;
    m_nSamplePeriod = 100000;
    m_nSamplePeriodUnit = kPulsesOrPeriods;
    m_nTotalDuration = 1;
    m_nTotalDurationUnit = kPulsesOrPeriods;
}

void CAcquisitionRecorder::ResetAcquisitionCounters()
{
    m_nPointsInPeriod = 0;
    m_nPulseCount = 0;
    m_nPeriodsDone = 0;
    m_acqStart = m_clock.PerfCounter();
    m_acqNow = m_clock.PerfCounter();
    m_nextPointDue = m_clock.PerfCounter();
    m_periodStart = m_clock.PerfCounter();
    m_durationStart = m_clock.PerfCounter();
    m_acqFrequency = m_clock.PerfFrequency();
}

std::string CAcquisitionRecorder::RecordedElsewhereText(const std::string& strFileName)
{
    return std::string(kFileInUseText) + " " + strFileName +
           " is being written by another recording (of this or another Zentrix).";
}

SRecordingStart CAcquisitionRecorder::StartAcquisition(const std::string& strDetectorName,
                                                       const std::string& strSerialNumber)
{
    if (!m_strFileName.empty() && m_pFile == nullptr) {
        const std::time_t started = std::time(nullptr);
        // Emptied only once it is this recording's alone.
        const CRecordingFileLock::ETake take = m_fileLock.Take(m_strFileName);
        if (take == CRecordingFileLock::ETake::InUse) {
            return {RecordedElsewhereText(m_strFileName)};
        }
        m_pFile = take == CRecordingFileLock::ETake::Taken ? m_fileLock.OpenEmptied() : nullptr;
        if (m_pFile == nullptr) {
            m_fileLock.Release();
            return {kFileInUseText};
        }
        m_writer.Start(m_pFile, HeaderText(started, strDetectorName, strSerialNumber));
    }
    ResetAcquisitionCounters();
    m_bAcquiring = 1;
    m_bSuspended = 0;
    return {};
}

std::string CAcquisitionRecorder::HeaderText(std::time_t started,
                                             const std::string& strDetectorName,
                                             const std::string& strSerialNumber) const
{
    char date[kHeaderDateCapacity];
    std::tm local{};
    localtime_r(&started, &local);
    const CClassicLocaleScope classic;  // English day and month names
    if (std::strftime(date, sizeof date, kHeaderDateFormat, &local) == 0) {
        date[0] = '\0';
    }
    std::string text;
    AppendFormatted(text, kHeaderTitle, m_nChannel);
    AppendFormatted(text, kHeaderName, strDetectorName.c_str());
    AppendFormatted(text, kHeaderSerial, strSerialNumber.c_str());
    AppendFormatted(text, "%s\r\n", date);
    text += kHeaderRule;
    return text;
}

void CAcquisitionRecorder::StopAcquisition()
{
    CloseFile();
    // The writer's stream keeps the file locked until its last line is written.
    m_fileLock.Release();
    m_bAcquiring = 0;
    m_bSuspended = 0;
}

void CAcquisitionRecorder::SuspendAcquisition()
{
    if (m_bAcquiring == 0 || m_pFile == nullptr) {
        return;
    }
    // The writer puts every queued line on disk and closes the file; a failure there is
    // reported by the writer, and the channel then ends the recording (StopIfWritingFailed).
    CloseFile();
    m_bSuspended = 1;
}

bool CAcquisitionRecorder::ResumeAcquisition()
{
    if (m_bSuspended == 0) {
        return true;
    }
    m_bSuspended = 0;
    // The lock was kept through the gap; a file moved or deleted meanwhile goes on as a new
    // one under its name, if no other recording has taken that.
    const bool bLocked = m_fileLock.Names(m_strFileName) ||
                         m_fileLock.Take(m_strFileName) == CRecordingFileLock::ETake::Taken;
    m_pFile = bLocked ? m_fileLock.OpenForAppending() : nullptr;
    if (m_pFile == nullptr) {
        m_fileLock.Release();
        m_bAcquiring = 0;
        return false;
    }
    m_writer.Start(m_pFile, {});
    SkipPointsDueInGap();
    return true;
}

void CAcquisitionRecorder::PrepareForStream()
{
    if (m_bAcquiring != 0) {
        SkipPointsDueInGap();
    } else {
        ResetAcquisitionCounters();
    }
}

void CAcquisitionRecorder::SkipPointsDueInGap()
{
    m_acqNow = m_clock.PerfCounter();
    m_nextPointDue = m_acqNow;
}

uint64_t CAcquisitionRecorder::QueuedFileBytes() const
{
    return m_pFile != nullptr ? m_writer.QueuedBytes() : 0;
}

void CAcquisitionRecorder::StopIfWritingFailed()
{
    // A suspended recording's file was closed at the loss: failing there, it has lost lines
    // just the same, and must not wait for the unit as if it could go on.
    const bool bRecordsToAFile = m_pFile != nullptr || m_bSuspended != 0;
    if (bRecordsToAFile && m_writer.HasFailed()) {
        StopAcquisition();
    }
}

// The writer thread writes what is still queued and closes the file; a failure then is
// reported from there.
void CAcquisitionRecorder::CloseFile()
{
    if (m_pFile != nullptr) {
        m_writer.Close();
        m_pFile = nullptr;
    }
}

void CAcquisitionRecorder::SampleForAcquisition(float fValue)
{
    if (m_nSampleRateUnit == kPercentOfPulses) {
        ++m_nPulseCount;
        // The status dialog allows 1 to 100; anything else keeps no points at all.
        if (m_nSampleRate < 1 || m_nSampleRate > kAllPulses) {
            return;
        }
        if (m_nPulseCount % (kAllPulses / m_nSampleRate) == 0) {
            ++m_nPointsInPeriod;
            // The period may end on this point, and then the recording with it: the point
            // that ends the last period is not written.
            CheckSamplePeriod();
            WritePoint(fValue);
        }
        return;
    }
    if (m_nSampleRateUnit < kPerSecond || m_nSampleRateUnit > kPerDay || m_nSampleRate < 1) {
        return;
    }
    const int64_t unitSeconds = kRateUnitSeconds[m_nSampleRateUnit];
    m_acqNow = m_clock.PerfCounter();
    const double dInterval = static_cast<double>(unitSeconds) / static_cast<double>(m_nSampleRate);
    if (SecondsBetween(m_nextPointDue, m_acqNow) < dInterval) {
        return;
    }
    // The due time advances from the previous due time, so after a gap in the stream the
    // following samples are points until it has caught up.
    m_nextPointDue += m_acqFrequency * unitSeconds / m_nSampleRate;
    ++m_nPointsInPeriod;
    WritePoint(fValue);
    CheckSamplePeriod();
}

void CAcquisitionRecorder::WritePoint(float fValue)
{
    if (m_bAcquiring == 0) {
        return;
    }
    if (m_bTimeStamp != 0) {
        m_dTimeStamp = SecondsBetween(m_acqStart, m_clock.PerfCounter());
    }
    if (m_pFile == nullptr) {
        return;
    }
    if (m_bTimeStamp != 0) {
        m_line.FormatPoint(m_dTimeStamp, fValue);
    } else {
        m_line.FormatPoint(fValue);
    }
    QueueLine(m_line.View());
}

void CAcquisitionRecorder::QueueLine(std::string_view line)
{
    // A recording must not go on losing lines unnoticed. The writer has told the main window
    // of a failed write, or of a queue the disk could not keep up with; the recording stops
    // here, the next time the sample path comes by.
    if (m_writer.HasFailed() || !m_writer.Queue(line)) {
        StopAcquisition();
    }
}

void CAcquisitionRecorder::CheckSamplePeriod()
{
    bool bEnded = false;
    if (m_nSamplePeriodUnit == kPulsesOrPeriods) {
        // Counting needs no clock; at full rate a reading per sample would cost more than the
        // rest of the sample's work.
        bEnded = m_nPointsInPeriod >= m_nSamplePeriod;
    } else if (IsTimeUnit(m_nSamplePeriodUnit)) {
        m_acqNow = m_clock.PerfCounter();
        const int32_t nLength = SecondsOf(m_nSamplePeriod, m_nSamplePeriodUnit);
        bEnded = SecondsBetween(m_periodStart, m_acqNow) >= static_cast<double>(nLength);
        if (bEnded) {
            m_periodStart += nLength * m_acqFrequency;
        }
    }
    if (!bEnded) {
        return;
    }
    ++m_nPeriodsDone;
    m_nPulseCount = 0;
    m_nPointsInPeriod = 0;
    CheckTotalDuration();
}

void CAcquisitionRecorder::CheckTotalDuration()
{
    m_acqNow = m_clock.PerfCounter();
    bool bDone = false;
    if (m_nTotalDurationUnit == kPulsesOrPeriods) {
        bDone = m_nPeriodsDone >= m_nTotalDuration;
    } else if (IsTimeUnit(m_nTotalDurationUnit)) {
        bDone = SecondsBetween(m_durationStart, m_acqNow) >=
                static_cast<double>(SecondsOf(m_nTotalDuration, m_nTotalDurationUnit));
    } else {
        return;  // "Continuous": statistics keep accumulating over periods
    }
    ResetStatistics();
    if (bDone) {
        StopAcquisition();
    }
}

// The pulse count is shown with the statistics and cleared with them.
void CAcquisitionRecorder::ResetStatistics()
{
    m_statistics.ClearStatistics(m_clock.PerfCounter());
    m_nPulseCount = 0;
}

double CAcquisitionRecorder::SecondsBetween(int64_t from, int64_t to) const
{
    return static_cast<double>(to - from) / static_cast<double>(m_acqFrequency);
}
