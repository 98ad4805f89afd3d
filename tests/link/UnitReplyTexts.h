#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "link/RecordReply.h"

// Replies as the unit sends them: 12-character records, padded to the reply's length with
// records of an index the program does not use.
namespace UnitReplyTexts {

inline std::string Record(int nIndex, int nValue)
{
    char text[CRecordReply::kRecordLength + 1];
    std::snprintf(text, sizeof text, ":0%04X%04X\r\n", nIndex & 0xFFFF, nValue & 0xFFFF);
    return text;
}

inline std::string Padded(std::string reply, size_t nLength, int nUnusedIndex)
{
    while (reply.size() < nLength) {
        reply += Record(nUnusedIndex, 0);
    }
    return reply.substr(0, nLength);
}

using CRecords = std::vector<std::pair<int, int>>;

inline std::string Status(const CRecords& records)
{
    std::string reply;
    for (const auto& [index, value] : records) {
        reply += Record(index, value);
    }
    constexpr int kUnusedStatusIndex = 3;
    return Padded(reply, CRecordReply::kStatusLength, kUnusedStatusIndex);
}

// A status reply the program accepts: wavelength, scale, trigger level and flags.
inline std::string ValidStatus(int nWavelength, int nScale)
{
    return Status({{0, nWavelength}, {1, nScale}, {2, 1024}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
}

// A head record with the given words; every other word the reply carries is 0.
inline std::string Connector(const CRecords& words)
{
    std::string reply;
    for (const auto& [index, value] : words) {
        reply += Record(index, value);
    }
    constexpr int kUnusedWord = 1000;
    return Padded(reply, CRecordReply::kConnectorLength, kUnusedWord);
}

}  // namespace UnitReplyTexts
