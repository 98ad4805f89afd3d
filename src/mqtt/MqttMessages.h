#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The topics the program publishes under its prefix and their JSON payloads (docs/mqtt.md):
//   PREFIX/state                 retained: "connected", "searching", "closed"; the will "offline"
//   PREFIX/channel/N/settings    retained: the channel's head and settings, when they change
//   PREFIX/channel/N/statistics  per interval: count, mean, minimum, maximum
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

// Empty when the prefix can be used; otherwise why not. A prefix holds no wildcards, starts
// with no "$" (the broker's own topics) and no "/", and has no empty level.
std::string PrefixError(const std::string& strPrefix);
// "zentrix/HOST", the host's name made fit for a topic level.
std::string DefaultPrefix(const std::string& strHostName);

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
                              Clock::time_point end, const SIntervalFigures& figures);
// The points' times are seconds after the first's ("t"), the sequence numbers consecutive
// from "first_sequence" unless samples were lost ("sequence_gaps" counts the missing).
std::string PointsPayload(int nChannel, const SHeadText& head, const SPoint* pFirst,
                          size_t nCount);

}  // namespace MqttMessages
