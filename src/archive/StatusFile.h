#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "archive/Archive.h"

// One channel's settings as the Status dialog shows them, in the order a status file holds
// them. The positions are those of the dialog's lists; -1 marks a list without a selection.
struct SStatusFileBlock {
    int32_t m_nScale = -1;  // row of the scale table
    int32_t m_nWavelength = 0;
    float m_fMultiplier = 1.0f;
    float m_fOffset = 0.0f;
    std::string m_strFileName;
    std::string m_strTriggerLevel;  // percent, as the user typed it
    int32_t m_nSampleRate = 0;
    int32_t m_nSamplePeriod = 0;
    int32_t m_nTotalDuration = 0;
    int32_t m_bAttenuator = 0;
    int32_t m_bExternalTrigger = 0;
    int32_t m_nSampleRateUnit = -1;
    int32_t m_nSamplePeriodUnit = -1;
    int32_t m_nTotalDurationUnit = -1;
    int32_t m_nTimeStamp = -1;

    bool operator==(const SStatusFileBlock&) const = default;
};

// A status file: the version, then a block for channel 1 and one for channel 2, with no
// header, padding or checksum. Energy mode and anticipation are not part of it.
class CStatusFile {
public:
    static constexpr int32_t kVersion = 10006;

    enum class ELoad { Loaded, WrongVersion };

    void Store(CArchive& ar) const;
    // A file of another version leaves the blocks as they were. A file that ends early throws
    // CArchiveException, and the blocks are unchanged then too.
    ELoad Load(CArchive& ar);

    std::array<SStatusFileBlock, 2> m_blocks;

private:
    static void StoreBlock(CArchive& ar, const SStatusFileBlock& block);
    static SStatusFileBlock LoadBlock(CArchive& ar);
};
