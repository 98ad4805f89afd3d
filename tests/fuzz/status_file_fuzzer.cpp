// Arbitrary status files through the loader the Status dialog uses: a file it takes must store
// back to one that loads to the same values, and a file it refuses must change nothing.
#include <cstdint>
#include <vector>

#include "archive/StatusFile.h"

namespace {

void Require(bool bHolds)
{
    if (!bHolds) {
        __builtin_trap();
    }
}

std::vector<uint8_t> Stored(const CStatusFile& status)
{
    CArchive ar = CArchive::ForStoring();
    status.Store(ar);
    return ar.Bytes();
}

// Values no file of the test can hold all at once, so that a partial change shows.
CStatusFile Untouched()
{
    CStatusFile status;
    for (SStatusFileBlock& block : status.m_blocks) {
        block.m_nScale = 7;
        block.m_strFileName = "untouched";
        block.m_nTimeStamp = 3;
    }
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CStatusFile before = Untouched();
    CStatusFile status = before;
    CArchive ar = CArchive::ForLoading({pData, pData + nSize}, "fuzz.sta");
    CStatusFile::ELoad result = CStatusFile::ELoad::WrongVersion;
    try {
        result = status.Load(ar);
    } catch (const CArchiveException&) {
        Require(Stored(status) == Stored(before));
        return 0;
    }
    if (result == CStatusFile::ELoad::WrongVersion) {
        Require(Stored(status) == Stored(before));
        return 0;
    }
    const std::vector<uint8_t> bytes = Stored(status);
    CStatusFile reloaded = before;
    CArchive again = CArchive::ForLoading(bytes);
    Require(reloaded.Load(again) == CStatusFile::ELoad::Loaded);
    Require(Stored(reloaded) == bytes);
    return 0;
}
