#include "channel/DetectorChannel.h"

#include "channel/HeadCalibration.h"
#include "channel/MonitorScales.h"

namespace {

// A sample is 12 bits sent as two 6-bit halves.
constexpr int kLowHalfScale = 64;
constexpr int kRawFullScale = 4095;
// Power readings are offset binary: 2048 is zero, 0 is minus full scale.
constexpr double kPowerRawStep = 1.0 / 2048;
// Energy samples are binned over 0 to full scale; a sample at full scale falls past the last
// bin.
constexpr float kBinsAtFullScale = 127.0f;

constexpr double kMillisecondsPerSecond = 1000.0;

constexpr const char* kNotAvailable = "N/A";

}  // namespace

CDetectorChannel::CDetectorChannel(int nChannel, const CClock& clock,
                                   CHistogramScrollCounter& scroll)
    : CChannelEvents(nChannel),
      CChannelStatistics(clock.PerfFrequency(), clock.PerfCounter()),
      CEnergyHistograms(scroll),
      CAcquisitionRecorder(nChannel, clock, *this, *this),
      m_nChannel(nChannel),
      m_dwGraphStart(clock.TickCount()),
      m_clock(clock)
{
}

void CDetectorChannel::AddSample(uint8_t hi6, uint8_t lo6)
{
    const std::lock_guard lock(m_mutex);
    // The unit never reports a range the table lacks; if it did, nothing could be converted.
    if (!IsActive() || !theScales.IsRow(m_nScale)) {
        return;
    }
    const int nRaw = hi6 * kLowHalfScale + lo6;
    const float fFullScale = theScales[m_nScale].FullScale();
    PostSample();
    if (IsEnergyPath()) {
        AddEnergySample(nRaw, fFullScale);
    } else {
        AddPowerSample(nRaw, fFullScale);
    }
    if (m_sampleTap.IsEnabled()) {
        m_sampleTap.Push(SampleSeconds(), m_fValue, m_bOutOfRange != 0);
    }
}

double CDetectorChannel::SampleSeconds() const
{
    return static_cast<double>(m_clock.PerfCounter()) /
           static_cast<double>(m_clock.PerfFrequency());
}

// The mix of single and double precision below is deliberate: changing the precision of any
// step changes the last digit of readings.
void CDetectorChannel::AddEnergySample(int nRaw, float fFullScale)
{
    m_nRawSample = nRaw;
    ++m_nFreqSamples;
    const float fScaledRaw = fFullScale * static_cast<float>(nRaw);
    m_fValue = static_cast<float>(static_cast<double>(fScaledRaw) / kRawFullScale * m_fMultiplier -
                                  m_fOffset);
    SampleForAcquisition(m_fValue);
    const float fBin = static_cast<float>(nRaw) / kRawFullScale * kBinsAtFullScale;
    AddHistogramSample(static_cast<int>(fBin), fFullScale);
    AccumulateUnlessOutOfRange(m_fValue);
}

void CDetectorChannel::AddPowerSample(int nRaw, float fFullScale)
{
    m_bOutOfRange = 0;
    m_nRawSample = nRaw;
    ++m_nFreqSamples;
    m_fValue = (PowerLevel(nRaw, fFullScale) - m_fZeroOffset) * m_fMultiplier - m_fOffset;
    SampleForAcquisition(m_fValue);
    if (nRaw == kRawFullScale) {
        m_bOutOfRange = 1;
    }
    AccumulateUnlessOutOfRange(m_fValue);
}

void CDetectorChannel::AddHistogramSample(int nBin, float fFullScale)
{
    m_bOutOfRange = AddToHistograms(nBin, fFullScale) ? 0 : 1;
}

float CDetectorChannel::PowerLevel(int nRaw, float fFullScale) const
{
    return static_cast<float>(fFullScale * (nRaw * kPowerRawStep - 1.0));
}

// A sample at full scale is only a lower bound of the true reading: it stays out of the
// statistics.
void CDetectorChannel::AccumulateUnlessOutOfRange(float value)
{
    if (m_bOutOfRange == 0) {
        AddToStatistics(value);
    }
}

void CDetectorChannel::UpdateStatistics(float value)
{
    const std::lock_guard lock(m_mutex);
    AccumulateUnlessOutOfRange(value);
}

void CDetectorChannel::UpdateFrequency()
{
    const std::lock_guard lock(m_mutex);
    CloseFrequencyWindow(m_clock.PerfCounter());
}

void CDetectorChannel::ResetStatistics()
{
    const std::lock_guard lock(m_mutex);
    CAcquisitionRecorder::ResetStatistics();
}

void CDetectorChannel::OnTimer()
{
    const std::lock_guard lock(m_mutex);
    const float fValue = m_fValue;
    const uint32_t elapsedMs = m_clock.TickCount() - m_dwGraphStart;
    m_series.AddPoint(elapsedMs / kMillisecondsPerSecond, fValue);
}

void CDetectorChannel::ClearGraph()
{
    const std::lock_guard lock(m_mutex);
    m_dwGraphStart = m_clock.TickCount();
    m_series.Clear();
}

void CDetectorChannel::ToggleZeroOffset()
{
    const std::lock_guard lock(m_mutex);
    if (m_fZeroOffset != 0.0f) {
        m_fZeroOffset = 0.0f;
    } else if (theScales.IsRow(m_nScale)) {
        m_fZeroOffset = PowerLevel(m_nRawSample, theScales[m_nScale].FullScale());
    }
}

void CDetectorChannel::IdentifyDetector()
{
    const std::lock_guard lock(m_mutex);
    AdjustScaleRows();
    // The status reply came first, so a thermal head's energy mode is the unit's already.
    if (!HeadType::IsSupported(DetectorType())) {
        return;
    }
    if (IsEnergyPath()) {
        CAcquisitionRecorder::SetEnergyAcquisitionDefaults();
    } else {
        CAcquisitionRecorder::SetPowerAcquisitionDefaults();
    }
}

void CDetectorChannel::ApplyHeadRecord(const CHeadRecord& record)
{
    const std::lock_guard lock(m_mutex);
    static_cast<CHeadRecord&>(*this) = record;
}

void CDetectorChannel::SetPowerAcquisitionDefaults()
{
    const std::lock_guard lock(m_mutex);
    CAcquisitionRecorder::SetPowerAcquisitionDefaults();
}

void CDetectorChannel::SetEnergyAcquisitionDefaults()
{
    const std::lock_guard lock(m_mutex);
    CAcquisitionRecorder::SetEnergyAcquisitionDefaults();
}

void CDetectorChannel::GetUnit(std::string& unit) const
{
    unit.assign(1, IsEnergyPath() ? 'J' : 'W');
}

void CDetectorChannel::GetDetectorName(std::string& text) const
{
    text = IsActive() ? DetectorName() : kNotAvailable;
}

void CDetectorChannel::GetSerialNumber(std::string& text) const
{
    text = IsActive() ? SerialNumber() : kNotAvailable;
}

void CDetectorChannel::GetMinScale(int& nRow) const
{
    if (HeadType::IsSupported(DetectorType())) {
        nRow = LowestScaleRow(m_bEnergyMode != 0);
    }
}

void CDetectorChannel::GetMaxScale(int& nRow) const
{
    if (HeadType::IsSupported(DetectorType())) {
        nRow = HighestScaleRow(m_bEnergyMode != 0);
    }
}

void CDetectorChannel::GetScaleRange(int& nMin, int& nMax, int& nCurrent) const
{
    const int32_t nType = DetectorType();
    nMin = LowestScaleRow(true);
    nMax = HighestScaleRow(true);
    const bool bInPowerRange = HeadType::IsThermal(nType) && m_bEnergyMode == 0;
    nCurrent = !HeadType::IsSupported(nType) || bInPowerRange ? -1 : m_nScale;
}

void CDetectorChannel::GetPowerScaleRange(int& nMin, int& nMax, int& nCurrent) const
{
    if (!HeadType::IsThermal(DetectorType())) {
        nMin = nMax = nCurrent = -1;
        return;
    }
    nMin = LowestScaleRow(false);
    nMax = HighestScaleRow(false);
    nCurrent = m_bEnergyMode != 0 ? -1 : m_nScale;
}

bool CDetectorChannel::CanScaleDown(bool bPortOpen) const
{
    return bPortOpen && IsActive() && m_nScale > LowestScaleRow(m_bEnergyMode != 0);
}

int CDetectorChannel::GetWavelength(int i) const
{
    return CHeadCalibration(*this).Wavelength(i);
}

float CDetectorChannel::GetCorrection(int i) const
{
    return CHeadCalibration(*this).Correction(i);
}

float CDetectorChannel::GetAttenuatorCorrection(int i) const
{
    return CHeadCalibration(*this).AttenuatorCorrection(i);
}

int CDetectorChannel::GetMaxWavelength() const
{
    return CHeadCalibration(*this).MaxWavelength(m_bAttenuator != 0);
}

int CDetectorChannel::GetMinWavelength(bool bAttenuator) const
{
    return CHeadCalibration(*this).MinWavelength(bAttenuator);
}

std::unique_lock<std::mutex> CDetectorChannel::LockWithFileClosed()
{
    std::unique_lock lock(m_mutex);
    while (IsFileClosing()) {
        lock.unlock();
        WaitForClosedFile();
        lock.lock();
    }
    return lock;
}

SRecordingStart CDetectorChannel::StartAcquisition()
{
    uint64_t nHeaderBytes = 0;
    {
        const std::unique_lock lock = LockWithFileClosed();
        std::string strName;
        std::string strSerial;
        GetDetectorName(strName);
        GetSerialNumber(strSerial);
        SRecordingStart start = CAcquisitionRecorder::StartAcquisition(strName, strSerial);
        if (!start) {
            return start;
        }
        nHeaderBytes = QueuedFileBytes();
    }
    // A file looked at before its first point shows whose recording it is. Waited for without
    // the lock, so samples go on meanwhile; a header the disk refuses is reported like any
    // other failed write.
    WaitForFileWritten(nHeaderBytes);
    return {};
}

void CDetectorChannel::StopAcquisition()
{
    {
        const std::lock_guard lock(m_mutex);
        CAcquisitionRecorder::StopAcquisition();
    }
    // The file is complete when this returns, and samples went on while it was finished.
    WaitForClosedFile();
}

void CDetectorChannel::StopFailedAcquisition()
{
    {
        const std::lock_guard lock(m_mutex);
        StopIfWritingFailed();
    }
    WaitForClosedFile();
}

bool CDetectorChannel::IsAcquiring() const
{
    const std::lock_guard lock(m_mutex);
    return m_bAcquiring != 0;
}

void CDetectorChannel::FlushAcquisitionFile()
{
    uint64_t nQueued = 0;
    {
        const std::lock_guard lock(m_mutex);
        nQueued = QueuedFileBytes();
    }
    // Waited for without the lock: the writer may take a while on a slow disk.
    WaitForFileWritten(nQueued);
}

void CDetectorChannel::SuspendAcquisition()
{
    {
        const std::lock_guard lock(m_mutex);
        CAcquisitionRecorder::SuspendAcquisition();
    }
    // Every line written before the loss is on disk when this returns.
    WaitForClosedFile();
    // Or it failed to be: the recording ends now, its failure already reported, rather than
    // show "REC" while the unit is away and stop only on its return.
    const std::lock_guard lock(m_mutex);
    StopIfWritingFailed();
}

bool CDetectorChannel::ResumeAcquisition()
{
    const std::unique_lock lock = LockWithFileClosed();
    return CAcquisitionRecorder::ResumeAcquisition();
}

void CDetectorChannel::ResetAcquisitionCounters()
{
    const std::lock_guard lock(m_mutex);
    CAcquisitionRecorder::ResetAcquisitionCounters();
}

void CDetectorChannel::PrepareAcquisitionForStream()
{
    const std::lock_guard lock(m_mutex);
    CAcquisitionRecorder::PrepareForStream();
}
