#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// What the measurement and link code tells the main window. The first three codes are the
// device events of the sample stream (a sample for channel 1 or 2, a break in the pairing of
// its bytes); the next three are failures the user must hear about once; the last counts the
// bytes the stream's decoder skipped to find the pairs again.
enum class EDeviceEvent : int {
    Sample1 = 1,
    Sample2 = 2,
    FramingError = 3,
    RecordingFailed1 = 4,
    RecordingFailed2 = 5,
    LinkLost = 6,
    SkippedByte = 7,
};
inline constexpr int kDeviceEventCodes = 8;

// Posting must never block: it runs on the reader thread once per sample.
class CDeviceEventSink {
public:
    virtual ~CDeviceEventSink() = default;
    virtual void Post(EDeviceEvent event) noexcept = 0;
};

// The hand-off from the reader thread to the UI thread: one counter per event code. The
// reader only increments; the UI thread compares with the counts it saw on its last tick,
// so any number of events between two ticks costs the reader one atomic add each.
class CDeviceEventMailbox final : public CDeviceEventSink {
public:
    void Post(EDeviceEvent event) noexcept override
    {
        m_counts[static_cast<int>(event)].fetch_add(1, std::memory_order_relaxed);
    }
    uint32_t Count(EDeviceEvent event) const noexcept
    {
        return m_counts[static_cast<int>(event)].load(std::memory_order_relaxed);
    }

private:
    std::array<std::atomic<uint32_t>, kDeviceEventCodes> m_counts{};
};
