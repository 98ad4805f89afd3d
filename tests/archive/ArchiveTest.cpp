/*
 * Checks the byte layout of CArchive, the stream that stores and loads values. Each case writes
 * through a ForStoring archive, compares Bytes() with an exact table, then reads the same bytes
 * back through ForLoading. Integers and floats take four bytes, lowest byte first. Strings carry a
 * length prefix that grows in steps, and 16-bit character strings written by other writers come
 * back as UTF-8. A read past the end, or through a damaged prefix, must throw CArchiveException
 * with a cause, and its message names the file or says it has no name.
 */
#include "archive/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Returns the storing archive by value, so a test can inspect its bytes after the single
// WriteInt32.
CArchive StoredInt(int32_t value)
{
    CArchive ar = CArchive::ForStoring();
    ar.WriteInt32(value);
    return ar;
}

}  // namespace

TEST(ArchiveTest, Int32IsLittleEndianAndReadsBack)
{
    struct {
        int32_t value;
        Bytes bytes;
    } const cases[] = {
        {2000, {0xD0, 0x07, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<int32_t>::min(), {0x00, 0x00, 0x00, 0x80}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
    };
    // For example, 0x12345678 is stored as 78 56 34 12, lowest byte first; the minimum int32 sets
    // only the top bit of the last byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const CArchive stored = StoredInt(c.value);
        EXPECT_EQ(stored.Bytes(), c.bytes);
        CArchive loaded = CArchive::ForLoading(c.bytes);
        EXPECT_EQ(loaded.ReadInt32(), c.value);
    }
}

TEST(ArchiveTest, FloatIsLittleEndianSinglePrecision)
{
    struct {
        float value;
        Bytes bytes;
    } const cases[] = {
        {1.0f, {0x00, 0x00, 0x80, 0x3F}},
        {-2.5f, {0x00, 0x00, 0x20, 0xC0}},
        {1064.0f, {0x00, 0x00, 0x85, 0x44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Floats use the same four-byte, lowest-first order as integers: 1.0f's high bytes 3F 80
        // come last, as 80 3F.
        CArchive stored = CArchive::ForStoring();
        stored.WriteFloat(c.value);
        EXPECT_EQ(stored.Bytes(), c.bytes);
        CArchive loaded = CArchive::ForLoading(c.bytes);
        EXPECT_EQ(loaded.ReadFloat(), c.value);
    }
}

// The prefix grows at 0xFF and again at 0xFFFE, whose 16-bit form is a marker, not a length.
TEST(ArchiveTest, StringLengthPrefixTakesTheShortestForm)
{
    struct {
        size_t length;
        Bytes prefix;
    } const cases[] = {
        {0, {0x00}},
        {5, {0x05}},
        {0xFE, {0xFE}},
        {0xFF, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The text has exactly c.length bytes, so any difference between the expected size and the
        // real size can only come from the prefix.
        std::string text(c.length, 'x');
        if (!text.empty()) {
            text.back() = '\xE9';  // 8-bit characters pass unchanged
        }
        CArchive stored = CArchive::ForStoring();
        stored.WriteString(text);
        // The integer behind the string shows the reader stopped exactly at the string's end; a
        // prefix read with the wrong width would leave the 7 misaligned.
        stored.WriteInt32(7);
        const Bytes& bytes = stored.Bytes();
        // For example, 70000 is 0x00011170: the escapes FF and FF FF, then 70 11 01 00, giving 7 +
        // 70000 + 4 bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 4);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

        CArchive loaded = CArchive::ForLoading(bytes);
        EXPECT_EQ(loaded.ReadString(), text);
        EXPECT_EQ(loaded.ReadInt32(), 7);
    }
}

TEST(ArchiveTest, ReadingPastTheEndFailsWithTheFileName)
{
    struct {
        const char* what;
        Bytes bytes;
        // Captureless lambdas convert to this pointer, so each case names the read that runs on
        // its bytes.
        void (*read)(CArchive&);
    } const cases[] = {
        {"empty", {}, [](CArchive& ar) { ar.ReadInt32(); }},
        {"three bytes of an integer", {1, 2, 3}, [](CArchive& ar) { ar.ReadFloat(); }},
        {"no length", {}, [](CArchive& ar) { ar.ReadString(); }},
        {"half a 16-bit length", {0xFF, 0x10}, [](CArchive& ar) { ar.ReadString(); }},
        {"text shorter than its length", {0x05, 'a', 'b'}, [](CArchive& ar) { ar.ReadString(); }},
        {"32-bit length beyond the file",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
         [](CArchive& ar) { ar.ReadString(); }},
    };
    // The last case's prefix, behind FF FF FF, claims 0x7FFFFFFF bytes and holds one; it must end
    // as a plain end of file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument names the file, and the message must quote that name.
        CArchive ar = CArchive::ForLoading(c.bytes, "/tmp/short.lay");
        try {
            c.read(ar);
            ADD_FAILURE() << "read past the end did not fail";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Cause(), CArchiveException::ECause::EndOfFile);
            EXPECT_STREQ(e.what(), "Attempted to access /tmp/short.lay past its end.");
        }
    }
}

TEST(ArchiveTest, EndOfAnUnnamedFileSaysSo)
{
    // Without a file name the message reads "an unnamed file" after the first integer is used up.
    CArchive ar = CArchive::ForLoading(Bytes{0xD0, 0x07, 0x00, 0x00});
    EXPECT_EQ(ar.ReadInt32(), 2000);
    try {
        ar.ReadInt32();
        FAIL() << "read past the end did not fail";
    } catch (const CArchiveException& e) {
        EXPECT_STREQ(e.what(), "Attempted to access an unnamed file past its end.");
    }
}

// Other writers store 16-bit characters behind the marker 0xFF 0xFFFE and a length in
// characters; the program's text is UTF-8.
TEST(ArchiveTest, SixteenBitCharacterStringsReadAsUtf8)
{
    // FF FE FF is the marker, FF then escapes to a 16-bit character count, and 2C 01 is 300.
    Bytes longName = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};  // 300 characters
    for (int i = 0; i < 300; ++i) {
        longName.insert(longName.end(), {'b', 0x00});
    }
    struct {
        const char* what;
        Bytes bytes;
        std::string text;
    } const cases[] = {
        {"empty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
        {"ascii", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b', 0x00}, "ab"},
        {"latin", {0xFF, 0xFE, 0xFF, 0x01, 0xE9, 0x00}, "\xC3\xA9"},
        {"pair", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"lone surrogate", {0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xDC, 'x', 0x00}, "?x"},
        {"16-bit length", longName, std::string(300, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = c.bytes;
        // The 7 behind each string shows exactly its bytes were taken.
        bytes.insert(bytes.end(), {0x07, 0x00, 0x00, 0x00});
        CArchive ar = CArchive::ForLoading(bytes);
        // A lone low surrogate becomes "?" and the character after it is kept; a surrogate pair
        // becomes one four-byte UTF-8 character.
        EXPECT_EQ(ar.ReadString(), c.text);
        EXPECT_EQ(ar.ReadInt32(), 7);
    }
}

TEST(ArchiveTest, DamagedSixteenBitStringsFail)
{
    struct {
        const char* what;
        Bytes bytes;
        CArchiveException::ECause cause;
    } const cases[] = {
        {"marker twice",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00},
         CArchiveException::ECause::BadFormat},
        {"odd byte count",
         {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'},
         CArchiveException::ECause::EndOfFile},
        {"length beyond the file",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         CArchiveException::ECause::EndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "odd byte count" lacks the high byte of its second character, so it is an end of file; a
        // second marker where a count should be is BadFormat.
        CArchive ar = CArchive::ForLoading(c.bytes);
        try {
            ar.ReadString();
            ADD_FAILURE() << "a damaged string was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Cause(), c.cause);
        }
    }
}
