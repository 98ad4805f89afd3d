/*
 * Table-driven checks of SVersionReply::Parse. Each case gives the raw bytes received, the two
 * words and the page expected, and a name that becomes the test's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "update/VersionReply.h"

namespace {

struct SReplyCase {
    // Used by the name generator at the end of the file, so it may hold only characters allowed in
    // a test name.
    const char* pszName;
    std::string received;
    uint32_t dwHigh;
    uint32_t dwLow;
    std::string strPage;
};

class VersionReplyTest : public testing::TestWithParam<SReplyCase> {};

TEST_P(VersionReplyTest, ReadsWordsLikeStrtolAndKeepsThePageAsItStands)
{
    const SReplyCase& c = GetParam();
    const SVersionReply reply = SVersionReply::Parse(c.received);
    EXPECT_EQ(reply.published.dwHigh, c.dwHigh);
    EXPECT_EQ(reply.published.dwLow, c.dwLow);
    EXPECT_EQ(reply.strPage, c.strPage);
}

// 600 bytes, longer than the 511 that a parse keeps.
const std::string kPadding(600, 'a');

INSTANTIATE_TEST_SUITE_P(
    Replies, VersionReplyTest,
    testing::Values(SReplyCase{"AllThreeFields", "65538|196612|https://x.invalid/notes", 65538,
                               196612, "https://x.invalid/notes"},
                    SReplyCase{"PageKeepsItsLineEnd", "1|2|https://x.invalid/\r\n", 1, 2,
                               "https://x.invalid/\r\n"},
                    SReplyCase{"WhiteSpaceBeforeNumbers", "  \t65536| \n131073|p", 65536, 131073,
                               "p"},
                    SReplyCase{"LettersCountAsZero", "abc|def|ghi", 0, 0, "ghi"},
                    SReplyCase{"DigitsUpToTheFirstOtherCharacter", "12abc|34.5|", 12, 34, ""},
                    SReplyCase{"SignsAndNegativeAsUnsigned", "+7|-1|", 7, 4294967295u, ""},
                    SReplyCase{"OutOfRangeTakesTheNearestLimit", "99999999999|-99999999999|",
                               2147483647u, 2147483648u, ""},
                    SReplyCase{"MissingFieldsAreEmpty", "65536", 65536, 0, ""},
                    SReplyCase{"Empty", "", 0, 0, ""},
                    SReplyCase{"PageEndsAtTheNextSeparator", "1|2|page|more", 1, 2, "page"},
                    SReplyCase{"TextEndsAtANulByte", std::string("1|2|ab\0cd", 9), 1, 2, "ab"},
                    SReplyCase{"NulByteBeforeTheNumbers", std::string(1, '\0') + "1|2|p", 0, 0, ""},
                    SReplyCase{"ExactlyOneBufferLessOneIsWhole", "1|2|" + kPadding.substr(0, 507),
                               1, 2, kPadding.substr(0, 507)},
                    SReplyCase{"LongReplyCutToFirst511Bytes", "1|2|" + kPadding, 1, 2,
                               kPadding.substr(0, 507)}),
    [](const testing::TestParamInfo<SReplyCase>& info) { return info.param.pszName; });

}  // namespace
