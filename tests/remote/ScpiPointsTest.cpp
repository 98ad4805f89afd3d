/*
 * Checks how a CScpiSession queues timed points for FETCh:POINts?. A channel collects only after
 * its first such query, OfferPoints adds points to that channel's queue, and each query hands back
 * the oldest points, at most kMaxPointsPerAnswer of them. Points builds numbered test points, and
 * ParsePoints reduces an answer to its count and sequence numbers, so the tests can see which
 * points arrived and in what order. The fixture's queue capacity can be lowered, which
 * ScpiSmallPointQueueTest does to reach overflow with few points.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "remote/ScpiCommands.h"
#include "remote/ScpiSession.h"
#include "support/FakeRemoteInstrument.h"

namespace {

using SPoint = CRemoteInstrument::SPoint;

// Builds nCount points numbered from nFirst, each with its sequence number in thousandths as its
// time and a fixed value of 0.5; for example, Points(8, 5) gives sequences 8 to 12.
std::vector<SPoint> Points(uint64_t nFirst, size_t nCount)
{
    std::vector<SPoint> points;
    for (size_t n = 0; n < nCount; ++n) {
        const uint64_t nSequence = nFirst + n;
        points.push_back({nSequence, static_cast<double>(nSequence) * 1e-3, 0.5});
    }
    return points;
}

// The fields of one FETCh:POINts? answer: the count, then sequence, time, value per point.
struct SPointsAnswer {
    size_t nCount = 0;
    std::vector<uint64_t> sequences;
};

// Reads the leading count, then takes the first of every three following fields as a sequence and
// skips the time and value; an answer of "0" leaves sequences empty, and a field that is not a
// number makes stoul throw.
SPointsAnswer ParsePoints(const std::string& strAnswer)
{
    SPointsAnswer answer;
    std::istringstream fields(strAnswer);
    std::string strField;
    std::getline(fields, strField, ',');
    answer.nCount = std::stoul(strField);
    while (std::getline(fields, strField, ',')) {
        answer.sequences.push_back(std::stoull(strField));
        std::getline(fields, strField, ',');
        std::getline(fields, strField, ',');
    }
    return answer;
}

class ScpiPointsTest : public testing::Test {
protected:
    // The capacity goes to the session's point queues; ScpiSmallPointQueueTest passes 10.
    explicit ScpiPointsTest(size_t nQueueCapacity = CPointQueue::kDefaultCapacity)
        : m_session(m_instrument, nQueueCapacity)
    {
    }

    std::string Ask(const std::string& strLine)
    {
        const std::string strBytes = strLine + "\n";
        return m_session.Feed(strBytes.data(), strBytes.size());
    }
    void Offer(int nChannel, const std::vector<SPoint>& points)
    {
        m_session.OfferPoints(nChannel, points.data(), points.size());
    }
    SPointsAnswer Fetch(int nChannel)
    {
        std::string strAnswer = Ask("FETC" + std::to_string(nChannel) + ":POIN?");
        // Every answer ends with one newline; it is checked and removed so that the last field
        // parses as a plain number.
        EXPECT_EQ(strAnswer.back(), '\n');
        strAnswer.pop_back();
        return ParsePoints(strAnswer);
    }

    CFakeRemoteInstrument m_instrument;
    // Constructed after m_instrument, because members are initialised in declaration order.
    CScpiSession m_session;
};

TEST_F(ScpiPointsTest, CollectingStartsAtTheFirstAskOfThatChannel)
{
    // Points offered before any query are not kept: the first FETC:POIN? answers 0 and only then
    // turns on collection for channel 1, the channel used when no suffix is given.
    Offer(1, Points(0, 5));
    EXPECT_FALSE(m_session.IsCollecting(1));
    EXPECT_EQ(Ask("FETC:POIN?"), "0\n");
    EXPECT_TRUE(m_session.IsCollecting(1));
    EXPECT_FALSE(m_session.IsCollecting(2));

    Offer(2, Points(0, 5));  // not collecting: nothing kept
    Offer(1, {{7, 0.0125, 1.5e-3}, {8, 1234.000001, 9.87654321e-7}});
    // The count comes first, then each point's own short text, so 1.5e-3 reads 0.0015.
    EXPECT_EQ(Ask("FETC:POIN?"), "2,7,0.0125,0.0015,8,1234.000001,9.87654321e-07\n");
    // FETC2:POIN? only starts channel 2 here, so it answers 0; channel 1 was emptied by the
    // previous fetch.
    EXPECT_EQ(Ask("FETC2:POIN?;:FETC1:POIN?"), "0;0\n");
}

// A point beyond the measuring range reads as FETCh? reads then, not as the scale's end.
TEST_F(ScpiPointsTest, APointBeyondTheRangeCarriesTheOverRangeValue)
{
    Ask("FETC2:POIN?");
    Offer(2, {{1, 0.5, static_cast<double>(1e-3f), true}, {2, 0.75, static_cast<double>(4e-3f)}});
    // The flag on point 1 makes its value read 9.9e+37; point 2's float 4e-3f reads 0.004.
    EXPECT_EQ(Ask("FETC2:POIN?"), "2,1,0.5,9.9e+37,2,0.75,0.004\n");
}

// *RST empties the connection's point queues and its status; the unit is left as it is.
TEST_F(ScpiPointsTest, ResetEmptiesThePointQueuesAndTheStatusAlone)
{
    Ask("FETC2:POIN?");
    Offer(2, Points(0, 5));
    Ask("FOO?");
    // The reset empties channel 2's five points and the -113 from FOO?, so the queue, the error
    // count and *ESR? all read 0.
    EXPECT_EQ(Ask("*RST;:FETC2:POIN?;:SYST:ERR:COUN?;*ESR?"), "0;0;0\n");
    EXPECT_EQ(m_instrument.nChanges, 0);
    // Collection on channel 2 survives the reset, so 5 and 6 are kept.
    Offer(2, Points(5, 2));
    EXPECT_EQ(Fetch(2).sequences, (std::vector<uint64_t>{5, 6}));
}

TEST_F(ScpiPointsTest, PointsComeInOrderAcrossAsksAtMostTheCapEach)
{
    Ask("FETC2:POIN?");
    Offer(2, Points(0, kMaxPointsPerAnswer - 2));
    // kMaxPointsPerAnswer - 2 plus 5 puts the cap plus 3 points in the queue across two offers.
    Offer(2, Points(kMaxPointsPerAnswer - 2, 5));

    const SPointsAnswer first = Fetch(2);
    EXPECT_EQ(first.nCount, kMaxPointsPerAnswer);
    ASSERT_EQ(first.sequences.size(), kMaxPointsPerAnswer);
    for (size_t n = 0; n < first.sequences.size(); ++n) {
        ASSERT_EQ(first.sequences[n], n);
    }
    const SPointsAnswer second = Fetch(2);
    EXPECT_EQ(second.nCount, 3u);
    EXPECT_EQ(second.sequences, (std::vector<uint64_t>{kMaxPointsPerAnswer, kMaxPointsPerAnswer + 1,
                                                       kMaxPointsPerAnswer + 2}));
    EXPECT_EQ(Fetch(2).nCount, 0u);
    // Filling an answer to the cap queues no error.
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "0\n");
}

// A line whose answer passes the bound stops at its next query; what was not fetched stays.
TEST_F(ScpiPointsTest, TheAnswerToOneLineIsBounded)
{
    Ask("FETC:POIN?");
    Offer(1, Points(1000000, CPointQueue::kDefaultCapacity));
    const std::string strAnswer = Ask("FETC:POIN?;POIN?;POIN?;POIN?;POIN?;POIN?");
    // The query that crosses kMaxAnswerBytes is finished, the ones after it are not run, and -200
    // is queued, so the answer lies between one and two times the bound.
    EXPECT_GE(strAnswer.size(), CScpiSession::kMaxAnswerBytes);
    EXPECT_LT(strAnswer.size(), 2 * CScpiSession::kMaxAnswerBytes);
    EXPECT_EQ(Ask("SYST:ERR?").substr(0, 5), "-200,");

    const size_t nAnswers = std::count(strAnswer.begin(), strAnswer.end(), ';') + 1;
    EXPECT_LT(nAnswers, 6u);
    // Each query that ran took a full cap of points, so with 3 answers the next fetch would start
    // at 1000000 + 3 × kMaxPointsPerAnswer.
    EXPECT_EQ(Fetch(1).sequences.front(), 1000000 + nAnswers * kMaxPointsPerAnswer);
}

class ScpiSmallPointQueueTest : public ScpiPointsTest {
protected:
    ScpiSmallPointQueueTest() : ScpiPointsTest(10) {}
};

// The newest points are dropped, so what is queued continues where the last fetch ended; the
// loss is one -350 per overflow episode, counting every point dropped in it.
TEST_F(ScpiSmallPointQueueTest, AnOverflowDropsTheNewestAndIsToldOncePerEpisode)
{
    Ask("FETC2:POIN?");
    Offer(2, Points(0, 8));
    Offer(2, Points(8, 5));
    // Capacity 10: the first 8 points fit, then 8 and 9 fit, 10 to 12 are dropped, and 13 to 16
    // are dropped too, so 7 are lost.
    Offer(2, Points(13, 4));
    // The overflow is not queued as an error until a fetch runs.
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "0\n");

    const SPointsAnswer first = Fetch(2);
    EXPECT_EQ(first.sequences, (std::vector<uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Ask("SYST:ERR?;ERR?"),
              "-350,\"Queue overflow;channel 2 lost 7 points\";0,\"No error\"\n");

    // Once the episode has been reported, an offer that fits adds no new error.
    Offer(2, Points(17, 3));
    EXPECT_EQ(Fetch(2).sequences, (std::vector<uint64_t>{17, 18, 19}));
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "0\n");

    // Eleven points into ten free places: point 30 is dropped, and the text uses the singular
    // form.
    Offer(2, Points(20, 11));
    Fetch(2);
    EXPECT_EQ(Ask("SYST:ERR?"), "-350,\"Queue overflow;channel 2 lost 1 point\"\n");

    // Points the program lost before it could offer them count in the same episode.
    m_session.CountLostPoints(2, 5);
    // The 5 counted losses (31 to 35), then 2 points that fit and 9 of which 8 fit: 5 + 1 = 6 lost
    // in one episode.
    Offer(2, Points(36, 2));
    Offer(2, Points(38, 9));
    Fetch(2);
    EXPECT_EQ(Ask("SYST:ERR?"), "-350,\"Queue overflow;channel 2 lost 6 points\"\n");
    m_session.CountLostPoints(1, 3);
    // Channel 1 is not collecting, and no error is queued for its 3 points.
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "0\n");
}

}  // namespace
