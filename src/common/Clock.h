#pragma once

#include <chrono>
#include <cstdint>

// The program's one view of time. Millisecond ticks wrap at 2^32 like the tick counter of an
// operating system; high-resolution ticks come with their frequency. Code that measures time
// takes a CClock so that tests can drive it by hand and never sleep.
class CClock {
public:
    virtual ~CClock() = default;
    virtual uint32_t TickCount() const = 0;
    virtual int64_t PerfCounter() const = 0;
    virtual int64_t PerfFrequency() const = 0;
};

class CSteadyClock final : public CClock {
public:
    uint32_t TickCount() const override
    {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<uint32_t>(ms.count());
    }
    int64_t PerfCounter() const override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t PerfFrequency() const override { return 1'000'000'000; }

    static const CSteadyClock& Instance()
    {
        static const CSteadyClock clock;
        return clock;
    }
};
