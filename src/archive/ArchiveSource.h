#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Where a loading archive takes its bytes from. The archive asks for exactly what the format
// needs next, so a file of another kind is refused after its first field, however large it is.
class CArchiveSource {
public:
    virtual ~CArchiveSource() = default;

    // Up to nBytes into pBuffer; fewer only at the end of the data (or when it cannot be read).
    virtual size_t Read(uint8_t* pBuffer, size_t nBytes) = 0;
};

// Bytes already in memory.
class CMemoryArchiveSource final : public CArchiveSource {
public:
    explicit CMemoryArchiveSource(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    size_t Read(uint8_t* pBuffer, size_t nBytes) override;

private:
    std::vector<uint8_t> m_bytes;
    size_t m_nPosition = 0;
};
