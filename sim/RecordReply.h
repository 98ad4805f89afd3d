#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/InputSettings.h"

namespace kelvra {

// The unit's record replies: runs of 12-character records ":0" + index (4 hex digits) + value
// (4 hex digits) + CR LF.
class CRecordReply {
public:
    static constexpr size_t kRecordLength = 12;
    static constexpr size_t kStatusRecords = 9;

    static std::string Record(uint16_t index, uint16_t value);
    // "*ST": the eight settings at indices 0-7 and a last record saying whether a head is
    // plugged in. That record has index 8 only when badLastIndex asks for the fault: the
    // program takes index 8 as "status invalid".
    static std::string Status(const CInputSettings& settings, bool headPresent, bool badLastIndex);
    // "*CM": one record per word, index k for word k. The halves of the thermal heads' four
    // 32-bit calibration quantities travel in swapped order.
    static std::string Connector(const std::vector<uint16_t>& words, bool thermalHead);

private:
    static constexpr uint16_t kHeadPresentIndex = 9;
    static constexpr uint16_t kInvalidStatusIndex = 8;
};

}  // namespace kelvra
