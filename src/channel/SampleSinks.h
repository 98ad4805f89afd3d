#pragma once

#include <cstdint>
#include <vector>

#include "channel/SampleTap.h"

// Someone on the UI thread who wants a channel's converted samples (the remote interface's
// point collection, the MQTT publisher).
class CSampleSink {
public:
    virtual ~CSampleSink() = default;
    virtual bool WantsSamples(int nChannel) const = 0;
    // What arrived since the last delivery, oldest first, and the samples a full ring dropped
    // meanwhile.
    virtual void TakeSamples(int nChannel, const std::vector<CSampleTap::SEntry>& entries,
                             uint64_t nDropped) = 0;
};

// The one consumer of a channel's tap, shared by every sink: the tap is on while any sink
// wants the samples, and each delivery hands what was drained to every sink that wants it.
// Any sink's timer may deliver; a sink that was delivered to by another's timer finds the
// samples it wants just the same. UI thread only.
class CSampleSinks {
public:
    CSampleSinks(CSampleTap& tap, int nChannel) : m_tap(tap), m_nChannel(nChannel) {}
    CSampleSinks(const CSampleSinks&) = delete;
    CSampleSinks& operator=(const CSampleSinks&) = delete;

    void Add(CSampleSink& sink);
    // The tap goes off when the last sink that wanted samples is removed.
    void Remove(CSampleSink& sink);
    // Switches the tap as the sinks want now, and hands them what it holds.
    void Deliver();

private:
    CSampleTap& m_tap;
    const int m_nChannel;
    std::vector<CSampleSink*> m_sinks;
    std::vector<CSampleTap::SEntry> m_entries;
};
