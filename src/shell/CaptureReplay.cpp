#include "shell/CaptureReplay.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "channel/AcquisitionLine.h"
#include "channel/ChannelSnapshots.h"

namespace {

constexpr uint8_t kSixBits = 0x3F;
constexpr double kMsPerSecond = 1000.0;

}  // namespace

CCaptureReplay::ETarget CCaptureReplay::Classify(uint8_t b1, uint8_t b2)
{
    // Channel 2 marks its first byte 11 and its second 1x; channel 1 marks them 01 and 00.
    if ((b1 & 0xC0) == 0xC0 && (b2 & 0x80) == 0x80) {
        return ETarget::Channel2;
    }
    if ((b1 & 0xC0) == 0x40 && (b2 & 0xC0) == 0x00) {
        return ETarget::Channel1;
    }
    return ETarget::Neither;
}

void CCaptureReplay::Run(const std::string& strCapturePath, const std::string& strLogPath,
                         uint32_t dwOrigin)
{
    std::ifstream capture(strCapturePath, std::ios::binary);
    // The log lives in the user's data folder, which a first run may not have made yet.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(strLogPath).parent_path(), ignored);
    char pair[2];
    while (capture.read(pair, sizeof pair)) {
        const auto b1 = static_cast<uint8_t>(pair[0]);
        const auto b2 = static_cast<uint8_t>(pair[1]);
        const ETarget target = Classify(b1, b2);
        switch (target) {
            case ETarget::Channel1:
                m_channel1.AddSample(b1 & kSixBits, b2 & kSixBits);
                break;
            case ETarget::Channel2:
                m_channel2.AddSample(b1 & kSixBits, b2 & kSixBits);
                break;
            case ETarget::Neither:
                m_eventSink.Post(EDeviceEvent::FramingError);
                break;
        }
        const double dSeconds = static_cast<double>(m_clock.TickCount() - dwOrigin) / kMsPerSecond;
        AppendLogLine(strLogPath, dSeconds, target);
    }
    m_channel1.UpdateFrequency();
    m_channel2.UpdateFrequency();
}

void CCaptureReplay::AppendLogLine(const std::string& strLogPath, double dSeconds,
                                   ETarget target) const
{
    CAcquisitionLine line;
    line.FormatSynchronousLog(
        dSeconds, CChannelSnapshots::Reading(m_channel1).m_fValue, target == ETarget::Channel1,
        CChannelSnapshots::Reading(m_channel2).m_fValue, target == ETarget::Channel2);
    // Opened and closed for every line, so the log is complete whenever the replay stops.
    std::ofstream log(strLogPath, std::ios::app | std::ios::binary);
    log.write(line.View().data(), static_cast<std::streamsize>(line.View().size()));
}
