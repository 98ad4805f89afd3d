#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// An acquisition file open for reading at any offset, from any thread at once: the parallel
// reading, and the pictures that read a few lines back under a zoomed view.
class CRecordingFile {
public:
    // Empty, with errno set, when the file cannot be opened.
    static std::optional<CRecordingFile> Open(const std::string& strPath);

    CRecordingFile(CRecordingFile&& other) noexcept;
    CRecordingFile& operator=(CRecordingFile&&) = delete;
    CRecordingFile(const CRecordingFile&) = delete;
    CRecordingFile& operator=(const CRecordingFile&) = delete;
    ~CRecordingFile();

    // The size now: a recording may still be writing it. Empty, with errno set, on an error.
    std::optional<std::uint64_t> Size() const;
    // Up to nSize bytes at nOffset into `buffer`: fewer only at the file's end. -1 and errno on
    // an error.
    long long ReadAt(std::uint64_t nOffset, std::size_t nSize, char* pBuffer) const;
    const std::string& Path() const { return m_strPath; }

private:
    CRecordingFile(int nDescriptor, std::string strPath);

    int m_nDescriptor;
    std::string m_strPath;
};
