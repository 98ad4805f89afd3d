#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "channel/HeadRecord.h"

// Writes into a head record's byte image the way the unit lays fields out: little-endian at a
// byte offset, texts with their NUL.
inline void PutBytes(CHeadRecord& record, int nOffset, uint32_t value, int nSize)
{
    for (int n = 0; n < nSize; ++n, value >>= 8) {
        const int nByte = nOffset + n;
        uint16_t& word = record.m_connector[nByte / 2];
        word = nByte % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | (value & 0xFF))
                              : static_cast<uint16_t>((word & 0x00FF) | (value & 0xFF) << 8);
    }
}
inline void PutInt8(CHeadRecord& r, int nOffset, int v)
{
    PutBytes(r, nOffset, uint32_t(v), 1);
}
inline void PutInt16(CHeadRecord& r, int nOffset, int v)
{
    PutBytes(r, nOffset, uint32_t(v), 2);
}
inline void PutInt32(CHeadRecord& r, int nOffset, int v)
{
    PutBytes(r, nOffset, uint32_t(v), 4);
}
inline void PutFloat(CHeadRecord& r, int nOffset, float v)
{
    PutBytes(r, nOffset, std::bit_cast<uint32_t>(v), 4);
}
inline void PutText(CHeadRecord& r, int nOffset, std::string_view text)
{
    for (char c : text) {
        PutInt8(r, nOffset++, static_cast<unsigned char>(c));
    }
    PutInt8(r, nOffset, 0);
}
