#pragma once

#include "sim/SimConfig.h"

// Heads without noise or thermal rise, sampling fast: every reading of an input is the same
// raw value, and a test sees hundreds of samples in a fraction of a second.
inline kelvra::CSimConfig QuietSimConfig(int nHead1, int nHead2)
{
    kelvra::CSimConfig config;
    config.m_inputs = {kelvra::CInputConfig::ForHead(nHead1),
                       kelvra::CInputConfig::ForHead(nHead2)};
    for (kelvra::CInputConfig& input : config.m_inputs) {
        input.m_signal.m_dNoise = 0.0;
        input.m_signal.m_dRiseSeconds = 0.0;
        input.m_signal.m_dPowerSamplesPerSecond = 2000.0;
        input.m_signal.m_dRepetitionHz = 1000.0;
    }
    return config;
}
