#include "link/RecordReply.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Readable failure output for a record: {index, value}.
void PrintTo(const CRecordReply::SRecord& record, std::ostream* out)
{
    *out << '{' << record.nIndex << ", " << record.nValue << '}';
}

namespace {

using SRecord = CRecordReply::SRecord;

struct SReplyCase {
    const char* name;
    std::string text;
    std::vector<SRecord> expected;
};

TEST(RecordReply, DecodesRecordsWhereverTheyStart)
{
    const SReplyCase cases[] = {
        {"well-formed", ":00001000A\r\n", {{1, 10}}},
        {"upper and lower-case hex", ":0FFFFabCd..:0Aa0F0001xx", {{65535, 0xABCD}, {0xAA0F, 1}}},
        // A non-digit counts -1 at its weight: "00G1" is 0*4096 + 0*256 + (-1)*16 + 1.
        {"non-hex digit counts -1", ":000G1000A..", {{-15, 10}}},
        {"non-hex leading digit goes negative", ":0Z0000001..", {{-4096, 1}}},
        {"bytes before and between records are skipped",
         "xx:00002FFFF..q:00003000F..",
         {{2, 0xFFFF}, {3, 15}}},
        {"colon without zero is not a record", ":10001000A..", {}},
        // The inner ":0" belongs to the first record's value and is not a second start.
        {"record consumes twelve characters", ":00001:0001..", {{1, -4096}}},
        {"empty", "", {}},
    };
    for (const SReplyCase& c : cases) {
        EXPECT_EQ(CRecordReply(c.text).Records(), c.expected) << c.name;
    }
}

TEST(RecordReply, DigitsPastTheReplyReadAsZeroBytes)
{
    // A record cut off after its index: the missing value digits are zero bytes, -1 each.
    EXPECT_EQ(CRecordReply(":00001").Records(), (std::vector<SRecord>{{1, -4369}}));
    // Bytes beyond the reply's length are never looked at as record starts.
    const std::string reply = "...." + std::string(":00001000A..");
    EXPECT_TRUE(CRecordReply(std::string_view(reply).substr(0, 4)).Records().empty());
}

TEST(RecordReply, FullConnectorReplyDecodesAllRecords)
{
    std::string reply;
    char record[CRecordReply::kRecordLength + 1];
    for (int i = 0; i < 129; ++i) {
        std::snprintf(record, sizeof record, ":0%04X%04X\r\n", i, 0xFFFF - i);
        reply += record;
    }
    ASSERT_EQ(reply.size(), CRecordReply::kConnectorLength);
    const std::vector<SRecord> records = CRecordReply(reply).Records();
    ASSERT_EQ(records.size(), 129u);
    EXPECT_EQ(records.back(), (SRecord{128, 0xFFFF - 128}));
}

TEST(RecordReply, OverlongTextNeverReadsPastItsBuffer)
{
    // A reply that fills the buffer with record starts: decoding must stay inside.
    const std::string flood(4096, ':');
    EXPECT_TRUE(CRecordReply(flood).Records().empty());
    std::string zeros;
    for (int i = 0; i < 400; ++i) {
        zeros += ":0";
    }
    EXPECT_FALSE(CRecordReply(zeros).Records().empty());
}

}  // namespace
