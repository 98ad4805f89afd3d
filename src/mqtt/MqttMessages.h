#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The topics the program publishes under its prefix and their JSON payloads (docs/mqtt.md):
//   PREFIX/state                 retained: "connected", "searching", "closed"; the will "offline"
//   PREFIX/channel/N/settings    retained: the channel's head and settings, when they change
//   PREFIX/channel/N/statistics  per interval: count, mean, minimum, maximum, spread; the
//                                messages lost so far
//   PREFIX/channel/N/points      every point, in batches
// Times are UTC ISO-8601 with milliseconds, values in SI units (W, J, m).
namespace MqttMessages {

using Clock = std::chrono::system_clock;

struct SHeadText {
    std::string strName;
    std::string strSerial;
    std::string strUnit;  // "W" or "J"
};

struct SIntervalFigures {
    uint64_t nCount = 0;
    double dMean = 0.0;  // the three are null in the payload when nCount is 0
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    double dStdDeviation = 0.0;  // of the values about their mean, as the statistics pane's
};

// Messages of this run that never reached the broker, so far: dropped while waiting (the broker
// away or too slow) and refused (by the client library or, under MQTT 5, by the broker).
struct SLosses {
    uint64_t nDropped = 0;
    uint64_t nRefused = 0;
};

struct SSettings {
    SHeadText head;
    std::string strMode;  // "power" or "energy"
    double dWavelengthMetres = 0.0;
    double dFullScale = 0.0;  // in the head's unit
    std::optional<double> triggerLevelPercent;  // empty: the head has none in this mode
};

struct SPoint {
    uint64_t nSequence = 0;
    Clock::time_point time;
    double dValue = 0.0;
};

// Empty when the prefix can be used; otherwise why not. A prefix holds no wildcards and no
// control characters, starts with no "$" (the broker's own topics) and no "/", and has no
// empty level.
std::string PrefixError(const std::string& strPrefix);
// "zentrix/HOST-PORT" ("zentrix/HOST" without a port), the names made fit for one topic
// level, so that runs for two units on one computer do not share their topics.
std::string DefaultPrefix(const std::string& strHostName, const std::string& strPortName);
// "zentrix-HOST-PORT": two runs on one computer must not take each other's place at the broker.
std::string DefaultClientId(const std::string& strHostName, const std::string& strPortName);

std::string StateTopic(const std::string& strPrefix);
std::string ChannelTopic(const std::string& strPrefix, int nChannel, const char* pszLeaf);
inline constexpr const char* kSettingsLeaf = "settings";
inline constexpr const char* kStatisticsLeaf = "statistics";
inline constexpr const char* kPointsLeaf = "points";

std::string IsoTime(Clock::time_point time);

std::string StatePayload(const std::string& strState, Clock::time_point time);
// The last will: the broker publishes it when the program goes without a word.
std::string WillPayload();
std::string SettingsPayload(int nChannel, const SSettings& settings);
// The channel's settings while no head is plugged in.
std::string NoHeadPayload(int nChannel);
std::string StatisticsPayload(int nChannel, const SHeadText& head, Clock::time_point start,
                              Clock::time_point end, const SIntervalFigures& figures,
                              const SLosses& losses);
// The points' times are seconds after "start" (the first point's time to the millisecond
// below it) to the microsecond ("t"), so that start + t never goes back from one batch to
// the next; the sequence numbers consecutive
// from "first_sequence" unless samples were lost ("sequence_gaps" counts the missing).
std::string PointsPayload(int nChannel, const SHeadText& head, const SPoint* pFirst,
                          size_t nCount);

}  // namespace MqttMessages
