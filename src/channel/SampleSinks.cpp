/*
 * Registers each sink once and feeds them all from one channel's tap: Deliver turns the tap on
 * only while some sink wants samples, drains it once, and passes that same batch to each sink that
 * wants it.
 */
#include "channel/SampleSinks.h"

#include <algorithm>

void CSampleSinks::Add(CSampleSink& sink)
{
    if (std::find(m_sinks.begin(), m_sinks.end(), &sink) == m_sinks.end()) {
        m_sinks.push_back(&sink);
    }
}

void CSampleSinks::Remove(CSampleSink& sink)
{
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), &sink), m_sinks.end());
    // Delivering right away turns the tap off as soon as no remaining sink wants samples.
    Deliver();
}

void CSampleSinks::Deliver()
{
    const bool bWanted = std::any_of(m_sinks.begin(), m_sinks.end(), [this](CSampleSink* pSink) {
        return pSink->WantsSamples(m_nChannel);
    });
    m_tap.SetEnabled(bWanted);
    if (!bWanted) {
        return;
    }
    m_entries.clear();
    m_tap.Drain(m_entries);
    const uint64_t nDropped = m_tap.TakeDropped();
    if (m_entries.empty() && nDropped == 0) {
        return;
    }
    for (CSampleSink* pSink : m_sinks) {
        if (pSink->WantsSamples(m_nChannel)) {
            pSink->TakeSamples(m_nChannel, m_entries, nDropped);
        }
    }
}
