// Arbitrary replies to "*VER", "*ST" and "*CM": the record parser, the status fields and the
// head record it fills, then everything the program reads from that head and a few samples
// converted with it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "channel/HeadCalibration.h"
#include "fuzz/FuzzChannels.h"
#include "link/RecordReply.h"
#include "link/UnitPort.h"
#include "link/UnitReplies.h"

namespace {

// A port whose unit has sent the fuzzer's bytes.
class CReplyPort final : public CUnitPort {
public:
    // The port hands out the fuzzer's bytes as if the unit had sent them. Opening and writing
    // always succeed, and writes report the whole command length, so every reply reader gets as
    // far as reading.
    explicit CReplyPort(std::string strReceived) : m_strReceived(std::move(strReceived)) {}

    int OpenNamed(const std::string&) override { return 1; }
    bool IsOpen() const override { return true; }
    void Close() override {}
    int WriteCommand(std::string_view command) override { return static_cast<int>(command.size()); }
    std::string ErrorText() const override { return {}; }
    std::string PortName() const override { return "fuzz"; }
    void UseUnitBaudRate() override {}
    uint32_t QueuedBytes() override { return static_cast<uint32_t>(m_strReceived.size()); }
    // Each read takes up to nCount bytes from the front and erases them, so later reads see the
    // rest. Once the text is used up, reads return 0 rather than failing.
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        const size_t n = std::min<size_t>(nCount, m_strReceived.size());
        std::memcpy(pBuffer, m_strReceived.data(), n);
        m_strReceived.erase(0, n);
        return static_cast<int>(n);
    }

private:
    std::string m_strReceived;
};

// Calls every reader of the channel's head after a reply may have filled it. All results are
// dropped: only crashes and sanitizer reports count.
void ReadEverythingOfTheHead(CDetectorChannel& channel)
{
    channel.IdentifyDetector();
    std::string text;
    channel.GetDetectorName(text);
    channel.GetSerialNumber(text);
    channel.GetUnit(text);
    int nMin = 0;
    int nMax = 0;
    int nCurrent = 0;
    channel.GetMinScale(nMin);
    channel.GetMaxScale(nMax);
    channel.GetScaleRange(nMin, nMax, nCurrent);
    channel.GetPowerScaleRange(nMin, nMax, nCurrent);
    channel.CanScaleDown(true);
    // The loop runs from -1 through kMaxTableEntries inclusive, so one index below the table and
    // one at its size are asked for, beside every valid index.
    for (int i = -1; i <= CHeadCalibration::kMaxTableEntries; ++i) {
        channel.GetWavelength(i);
        channel.GetCorrection(i);
        channel.GetAttenuatorCorrection(i);
    }
    channel.GetMaxWavelength();
    channel.GetMinWavelength(false);
    channel.GetMinWavelength(true);
    channel.EnergyModeCalibration();
    // Each raw value is split into its upper bits (nRaw >> 6) and its six lower bits. For example,
    // 4095 gives 63 and 63, and 2048 gives 32 and 0.
    for (int nRaw : {0, 1, 2048, 4094, 4095}) {
        channel.AddSample(static_cast<uint8_t>(nRaw >> 6), static_cast<uint8_t>(nRaw & 0x3F));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    // One consumed value picks the reader: 0 version, 1 status, 2 connector. The remaining bytes
    // are both the parsed text and what the port delivers.
    const int nReply = input.ConsumeIntegralInRange<int>(0, 2);
    const std::string strReply = input.ConsumeRemainingBytesAsString();
    // The record parser also runs alone on the whole text, with its result dropped, so parser
    // faults show even where a reader stops early.
    CRecordReply(strReply).Records();

    CFuzzChannels channels;
    CReplyPort port(strReply);
    CUnitReplies replies(port);
    switch (nReply) {
        case 0:
            replies.ReadVersion();
            break;
        case 1:
            replies.ReadStatus(channels.m_channel2);
            break;
        default:
            replies.ReadConnector(channels.m_channel2);
            break;
    }
    replies.DiscardLeftovers();
    // ReadVersion is not handed the channel, so in that case the head is read as CFuzzChannels set
    // it up.
    ReadEverythingOfTheHead(channels.m_channel2);
    return 0;
}
