/*
 * Checks how CStatusFile stores and loads its file through CArchive: a version integer, 10006,
 * then one block of settings per channel. The test compares Store's output byte for byte and reads
 * long file names back. Load must refuse other versions and throw on short files or impossible
 * string lengths, leaving m_blocks as it was in both cases. A counting source shows that Load
 * reads no further than the format needs.
 */
#include "archive/StatusFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Each field gets its own value from nBase, so blocks built from different bases differ field by
// field and a misplaced field shows up.
SStatusFileBlock SampleBlock(int32_t nBase)
{
    SStatusFileBlock block;
    block.m_nScale = nBase + 1;
    block.m_nWavelength = nBase + 2;
    block.m_fMultiplier = 2.5f;
    block.m_fOffset = -1.0f;
    block.m_nSampleRate = nBase + 3;
    block.m_nSamplePeriod = nBase + 4;
    block.m_nTotalDuration = nBase + 5;
    block.m_bAttenuator = 1;
    block.m_bExternalTrigger = 0;
    block.m_nSampleRateUnit = 4;
    block.m_nSamplePeriodUnit = 5;
    block.m_nTotalDurationUnit = 6;
    block.m_nTimeStamp = 1;
    return block;
}

// Serialises the file into a fresh storing archive and returns the bytes.
Bytes Stored(const CStatusFile& file)
{
    CArchive ar = CArchive::ForStoring();
    file.Store(ar);
    return ar.Bytes();
}

// Little-endian by shifts: 10006 is 0x2716 and gives 16 27 00 00, the order CArchive writes.
Bytes Int32Bytes(int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

// A large file without the memory: its first bytes, then zeros up to its size. Counts the
// bytes it hands out.
class CLargeFileSource final : public CArchiveSource {
public:
    // Only the first bytes are held; everything up to nSize reads as zero, so a 400 MiB file costs
    // no memory.
    CLargeFileSource(Bytes start, uint64_t nSize) : m_start(std::move(start)), m_nSize(nSize) {}

    size_t Read(uint8_t* pBuffer, size_t nBytes) override
    {
        // m_nRead grows only by nCount, which is at most m_nSize - m_nRead, so the subtraction
        // never underflows; at the end Read returns 0.
        const size_t nCount = static_cast<size_t>(std::min<uint64_t>(nBytes, m_nSize - m_nRead));
        for (size_t i = 0; i < nCount; ++i) {
            const uint64_t nAt = m_nRead + i;
            pBuffer[i] = nAt < m_start.size() ? m_start[nAt] : 0;
        }
        m_nRead += nCount;
        return nCount;
    }

    // Lets a test see exactly how far the loader pulled from the source.
    uint64_t BytesRead() const { return m_nRead; }

private:
    Bytes m_start;
    uint64_t m_nSize;
    uint64_t m_nRead = 0;
};

}  // namespace

// Version, then per channel: scale, wavelength, multiplier, offset, two one-byte empty
// strings and nine integers: 4 + 2 x 54 bytes.
TEST(StatusFileTest, EmptyStringsGiveTheFixedLayout)
{
    CStatusFile file;
    file.m_blocks = {SampleBlock(10), SampleBlock(20)};
    const Bytes bytes = Stored(file);
    ASSERT_EQ(bytes.size(), 112u);

    // Built in store order; 2.5f and -1.0f appear as their little-endian float bytes, and the two
    // 0x00 bytes are the empty strings' prefixes.
    Bytes expected = Int32Bytes(10006);
    for (int32_t nBase : {10, 20}) {
        for (const Bytes& field :
             {Int32Bytes(nBase + 1), Int32Bytes(nBase + 2), Bytes{0x00, 0x00, 0x20, 0x40},
              Bytes{0x00, 0x00, 0x80, 0xBF}, Bytes{0x00}, Bytes{0x00}, Int32Bytes(nBase + 3),
              Int32Bytes(nBase + 4), Int32Bytes(nBase + 5), Int32Bytes(1), Int32Bytes(0),
              Int32Bytes(4), Int32Bytes(5), Int32Bytes(6), Int32Bytes(1)}) {
            expected.insert(expected.end(), field.begin(), field.end());
        }
    }
    EXPECT_EQ(bytes, expected);
}

TEST(StatusFileTest, LongFileNamesTakeTheLongerPrefixAndReadBack)
{
    struct {
        size_t length;
        Bytes prefix;
    } const cases[] = {
        {255, {0xFF, 0xFF, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CStatusFile file;
        // The name is exactly c.length characters: six for "/data/" and the rest 'n'.
        file.m_blocks[1].m_strFileName = "/data/" + std::string(c.length - 6, 'n');
        file.m_blocks[1].m_strTriggerLevel = "12.5 %";
        const Bytes bytes = Stored(file);
        // The longer prefix replaces a one-byte empty prefix, so the size grows by prefix - 1, the
        // name, and 6 for "12.5 %", whose one-byte prefix also replaces an empty one. For 255: 112
        // + 2 + 255 + 6 = 375.
        ASSERT_EQ(bytes.size(), 112 + c.prefix.size() - 1 + c.length + 6);
        // Channel 2's file name follows its four numbers.
        const size_t nNameAt = 4 + 54 + 16;
        // The offset 4 + 54 + 16 counts the version, all of channel 1's block, and channel 2's
        // scale, wavelength, multiplier and offset.
        EXPECT_EQ(Bytes(bytes.begin() + nNameAt, bytes.begin() + nNameAt + c.prefix.size()),
                  c.prefix);

        CStatusFile loaded;
        CArchive ar = CArchive::ForLoading(bytes);
        EXPECT_EQ(loaded.Load(ar), CStatusFile::ELoad::Loaded);
        // Whole blocks are compared, so the trigger level behind the long name must come back too.
        EXPECT_EQ(loaded.m_blocks, file.m_blocks);
    }
}

TEST(StatusFileTest, OtherVersionsAreNotRead)
{
    CStatusFile file;
    file.m_blocks = {SampleBlock(1), SampleBlock(2)};
    // A text file, and a layout file's version.
    for (const std::string& text :
         {std::string("Wavelength 1064 nm\nscale 3 W\n"), std::string("\xD0\x07\0\0", 4)}) {
        // D0 07 00 00 reads as 2000, not 10006, and the text's first four characters read as some
        // other integer.
        CArchive ar = CArchive::ForLoading(Bytes(text.begin(), text.end()));
        // A wrong version is a return value, not an exception.
        EXPECT_EQ(file.Load(ar), CStatusFile::ELoad::WrongVersion);
        EXPECT_EQ(file.m_blocks[0], SampleBlock(1));
    }
}

// A file that ends anywhere before its last field, even inside channel 2's block, changes
// nothing.
TEST(StatusFileTest, ShortFilesFailAndChangeNothing)
{
    CStatusFile written;
    written.m_blocks = {SampleBlock(30), SampleBlock(40)};
    const Bytes full = Stored(written);
    // Lengths 0 and 3 end inside the version, 4 right after it, 60 two bytes into channel 2's
    // block (which starts at byte 58), and size - 1 one byte before the end.
    for (size_t nLength : {size_t{0}, size_t{3}, size_t{4}, size_t{60}, full.size() - 1}) {
        SCOPED_TRACE(nLength);
        CStatusFile file;
        file.m_blocks = {SampleBlock(1), SampleBlock(2)};
        CArchive ar = CArchive::ForLoading(Bytes(full.begin(), full.begin() + nLength));
        try {
            file.Load(ar);
            ADD_FAILURE() << "a short file was read";
        } catch (const CArchiveException& e) {
            // ForLoading got no name, so the message speaks of an unnamed file.
            EXPECT_STREQ(e.what(), "Attempted to access an unnamed file past its end.");
        }
        // Both blocks unchanged shows Load assigns nothing until every field has been read.
        EXPECT_EQ(file.m_blocks[0], SampleBlock(1));
        EXPECT_EQ(file.m_blocks[1], SampleBlock(2));
    }
}

// A string whose length claims more than the file holds must not be believed.
TEST(StatusFileTest, StringLongerThanTheFileFails)
{
    // The version, then four zero integers in the places of channel 1's scale, wavelength,
    // multiplier and offset, then a file-name prefix claiming 0x7FFFFFFF bytes with one byte
    // behind it.
    Bytes bytes = Int32Bytes(10006);
    for (int i = 0; i < 4; ++i) {
        bytes.insert(bytes.end(), {0, 0, 0, 0});
    }
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'});
    CStatusFile file;
    CArchive ar = CArchive::ForLoading(bytes);
    EXPECT_THROW(file.Load(ar), CArchiveException);
    EXPECT_EQ(file.m_blocks[0], SStatusFileBlock{});
}

// The loader takes only what the format asks for: a file of another kind its version, a
// status file its own bytes, whatever lies behind them.
TEST(StatusFileTest, LoadReadsOnlyWhatTheFormatAsksFor)
{
    // 400 << 20 is 400 MiB, far more than either case may read.
    constexpr uint64_t kLarge = 400ull << 20;
    CStatusFile written;
    written.m_blocks = {SampleBlock(50), SampleBlock(60)};
    const Bytes status = Stored(written);
    const std::string text = "Scale 3 W\nWavelength 1064\n";
    struct {
        const char* name;
        Bytes start;
        CStatusFile::ELoad result;
        uint64_t nRead;
    } const cases[] = {
        {"text file", Bytes(text.begin(), text.end()), CStatusFile::ELoad::WrongVersion, 4},
        {"status file with more behind it", status, CStatusFile::ELoad::Loaded, status.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLargeFileSource source(c.start, kLarge);
        CArchive ar = CArchive::ForLoading(source);
        CStatusFile file;
        EXPECT_EQ(file.Load(ar), c.result);
        // The text file is left after its 4 version bytes, and the status file after its own
        // bytes, with the zeros behind them unread.
        EXPECT_EQ(source.BytesRead(), c.nRead);
    }
}
