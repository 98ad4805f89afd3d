/*
 * Builds MQTT topic names and JSON payload texts by hand, appending to a string key by key.
 * AppendKey decides the separating comma from the last character, so every payload starts as "{"
 * and keys are added in order. Strings go through AppendString's escaping, measured values through
 * AppendReading and other numbers through AppendNumber; non-finite values are written as null.
 * PrefixError and the two Default functions settle the prefix that every topic starts with.
 */
#include "mqtt/MqttMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "common/ShortestNumberText.h"

namespace MqttMessages {
namespace {

void AppendString(std::string& strOut, const std::string& strText)
{
    strOut += '"';
    for (const char c : strText) {
        switch (c) {
            case '"': strOut += "\\\""; break;
            case '\\': strOut += "\\\\"; break;
            case '\n': strOut += "\\n"; break;
            case '\r': strOut += "\\r"; break;
            case '\t': strOut += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char szEscape[8];
                    std::snprintf(szEscape, sizeof szEscape, "\\u%04x", c);
                    strOut += szEscape;
                } else {
                    strOut += c;
                }
        }
    }
    strOut += '"';
}

// Shortest text that reads back as the same double; JSON has no infinity or NaN.
void AppendNumber(std::string& strOut, double dValue)
{
    if (!std::isfinite(dValue)) {
        strOut += "null";
        return;
    }
    char szText[32];
    // The general form, as the readings' shortest text is written ("0.0001", "1e-06").
    const auto result =
        std::to_chars(szText, szText + sizeof szText, dValue, std::chars_format::general);
    // result.ptr marks the end of the digits, since to_chars writes no terminating zero.
    strOut.append(szText, result.ptr);
}

// A measured value: the unit's readings are single precision, so the shortest text of the
// float, not the digits of its widening to double.
void AppendReading(std::string& strOut, double dValue)
{
    if (!std::isfinite(dValue)) {
        strOut += "null";
        return;
    }
    strOut += ShortestFloatText(static_cast<float>(dValue));
}

void AppendKey(std::string& strOut, const char* pszKey)
{
    // Requires strOut to be non-empty: a comma goes before every key except the first one after
    // the opening brace.
    if (strOut.back() != '{') {
        strOut += ',';
    }
    strOut += '"';
    strOut += pszKey;
    strOut += "\":";
}

void AppendHead(std::string& strOut, int nChannel, const SHeadText& head)
{
    // Every channel payload except the no-head one opens with these four keys in this order.
    AppendKey(strOut, "channel");
    strOut += std::to_string(nChannel);
    AppendKey(strOut, "head");
    AppendString(strOut, head.strName);
    AppendKey(strOut, "serial");
    AppendString(strOut, head.strSerial);
    AppendKey(strOut, "unit");
    AppendString(strOut, head.strUnit);
}

}  // namespace

std::string PrefixError(const std::string& strPrefix)
{
    if (strPrefix.empty()) {
        return "The MQTT topic prefix is empty.";
    }
    if (strPrefix.find_first_of("+#") != std::string::npos) {
        return "The MQTT topic prefix may not hold \"+\" or \"#\".";
    }
    // A broker closes the connection of a client that publishes to such a topic.
    if (std::ranges::any_of(strPrefix, [](char c) {
            // Bytes 0x00 to 0x1f and DEL are refused; bytes 0x80 and above pass, since they are
            // compared as unsigned.
            return static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
        })) {
        return "The MQTT topic prefix may not hold control characters.";
    }
    // This runs after the empty test, so front and back exist; "a//b", "/a" and "a/" all fail.
    if (strPrefix.front() == '$' || strPrefix.front() == '/' || strPrefix.back() == '/' ||
        strPrefix.find("//") != std::string::npos) {
        return "The MQTT topic prefix may not start with \"$\" or have an empty level (\"/\" "
               "at either end or twice).";
    }
    // The length is checked last, so a long prefix with a bad character is reported for the
    // character.
    if (strPrefix.size() > 200) {
        return "The MQTT topic prefix is longer than 200 characters.";
    }
    return {};
}

std::string DefaultPrefix(const std::string& strHostName, const std::string& strPortName)
{
    std::string strLevel;
    const std::string strStation =
        strPortName.empty() ? strHostName : strHostName + "-" + strPortName;
    // For host "lab pc" and port "ttyUSB0" the level is "lab_pc-ttyUSB0": each byte other than a
    // letter, digit, '-', '_' or '.' becomes one '_'.
    for (const char c : strStation) {
        const auto u = static_cast<unsigned char>(c);
        strLevel += std::isalnum(u) || c == '-' || c == '_' || c == '.' ? c : '_';
    }
    // Only an empty host with no port gives an empty level, which becomes "station".
    return "zentrix/" + (strLevel.empty() ? std::string("station") : strLevel);
}

std::string DefaultClientId(const std::string& strHostName, const std::string& strPortName)
{
    // Unlike the prefix, the names are used as given, without replacing any character.
    return "zentrix-" + strHostName + (strPortName.empty() ? "" : "-" + strPortName);
}

std::string StateTopic(const std::string& strPrefix)
{
    return strPrefix + "/state";
}

std::string ChannelTopic(const std::string& strPrefix, int nChannel, const char* pszLeaf)
{
    return strPrefix + "/channel/" + std::to_string(nChannel) + "/" + pszLeaf;
}

std::string IsoTime(Clock::time_point time)
{
    // Floors to whole milliseconds first, so the printed fraction is truncated: 1.2349 s after the
    // epoch prints as 1970-01-01T00:00:01.234Z.
    const auto milliseconds =
        std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    // gmtime_r fills the caller's tm, so concurrent calls do not share a static buffer.
    gmtime_r(&seconds, &utc);
    char szText[64];
    std::snprintf(szText, sizeof szText, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec, static_cast<int>(milliseconds % 1000));
    return szText;
}

std::string StatePayload(const std::string& strState, Clock::time_point time)
{
    std::string strOut = "{";
    AppendKey(strOut, "state");
    AppendString(strOut, strState);
    AppendKey(strOut, "time");
    AppendString(strOut, IsoTime(time));
    return strOut + "}";
}

std::string WillPayload()
{
    return "{\"state\":\"offline\"}";
}

std::string SettingsPayload(int nChannel, const SSettings& settings)
{
    std::string strOut = "{";
    AppendHead(strOut, nChannel, settings.head);
    AppendKey(strOut, "mode");
    AppendString(strOut, settings.strMode);
    AppendKey(strOut, "wavelength_m");
    AppendNumber(strOut, settings.dWavelengthMetres);
    AppendKey(strOut, "full_scale");
    AppendReading(strOut, settings.dFullScale);
    AppendKey(strOut, "trigger_level_percent");
    // A missing trigger level is written as null, the same as a non-finite value.
    if (settings.triggerLevelPercent) {
        AppendReading(strOut, *settings.triggerLevelPercent);
    } else {
        strOut += "null";
    }
    return strOut + "}";
}

std::string NoHeadPayload(int nChannel)
{
    return "{\"channel\":" + std::to_string(nChannel) + ",\"head\":null}";
}

std::string StatisticsPayload(int nChannel, const SHeadText& head, Clock::time_point start,
                              Clock::time_point end, const SIntervalFigures& figures,
                              const SLosses& losses)
{
    std::string strOut = "{";
    AppendHead(strOut, nChannel, head);
    AppendKey(strOut, "start");
    AppendString(strOut, IsoTime(start));
    AppendKey(strOut, "end");
    AppendString(strOut, IsoTime(end));
    AppendKey(strOut, "count");
    strOut += std::to_string(figures.nCount);
    // With no values the figures are ignored, and each statistic is written as null through the
    // NaN below.
    const bool bAny = figures.nCount != 0;
    const double dNone = std::numeric_limits<double>::quiet_NaN();
    AppendKey(strOut, "mean");
    AppendReading(strOut, bAny ? figures.dMean : dNone);
    AppendKey(strOut, "min");
    AppendReading(strOut, bAny ? figures.dMinimum : dNone);
    AppendKey(strOut, "max");
    AppendReading(strOut, bAny ? figures.dMaximum : dNone);
    AppendKey(strOut, "std_dev");
    AppendReading(strOut, bAny ? figures.dStdDeviation : dNone);
    // The RMS stability, as the pane shows it: the spread in percent of the mean.
    AppendKey(strOut, "stability_percent");
    // A zero mean would divide by zero, so it gives null; a mean of 2.0 W with a spread of 0.1 W
    // gives 5.
    AppendReading(strOut, bAny && figures.dMean != 0.0
                              ? std::fabs(figures.dStdDeviation / figures.dMean * 100.0)
                              : dNone);
    AppendKey(strOut, "messages_dropped");
    strOut += std::to_string(losses.nDropped);
    AppendKey(strOut, "messages_refused");
    strOut += std::to_string(losses.nRefused);
    return strOut + "}";
}

std::string PointsPayload(int nChannel, const SHeadText& head, const SPoint* pFirst,
                          size_t nCount)
{
    std::string strOut = "{";
    AppendHead(strOut, nChannel, head);
    // An empty batch has no start or sequence keys, only a zero count and empty arrays.
    if (nCount == 0) {
        return strOut + ",\"count\":0,\"t\":[],\"v\":[]}";
    }
    // A first point at 12.3456789 s gives a start of 12.345 s, so that point's own offset is
    // 0.0006789 s, written as 0.000679.
    const Clock::time_point start = std::chrono::floor<std::chrono::milliseconds>(pFirst->time);
    AppendKey(strOut, "start");
    AppendString(strOut, IsoTime(start));
    AppendKey(strOut, "first_sequence");
    strOut += std::to_string(pFirst->nSequence);
    AppendKey(strOut, "sequence_gaps");
    // Expects the points in ascending sequence order: first 10, last 19 and nCount 8 give 19 - 10
    // + 1 - 8 = 2 missing.
    strOut += std::to_string(pFirst[nCount - 1].nSequence - pFirst->nSequence + 1 - nCount);
    AppendKey(strOut, "count");
    strOut += std::to_string(nCount);
    // Reserves about 24 bytes per point across both arrays, so the string does not grow again and
    // again.
    strOut.reserve(strOut.size() + nCount * 24);
    AppendKey(strOut, "t");
    strOut += '[';
    for (size_t i = 0; i < nCount; ++i) {
        if (i != 0) {
            strOut += ',';
        }
        const std::chrono::duration<double> offset = pFirst[i].time - start;
        // Rounds to whole microseconds, so each time is written with at most six decimals.
        AppendNumber(strOut, std::round(offset.count() * 1e6) / 1e6);
    }
    strOut += ']';
    AppendKey(strOut, "v");
    strOut += '[';
    for (size_t i = 0; i < nCount; ++i) {
        if (i != 0) {
            strOut += ',';
        }
        // Values go through AppendReading and times through AppendNumber, because only the values
        // are single precision.
        AppendReading(strOut, pFirst[i].dValue);
    }
    return strOut + "]}";
}

}  // namespace MqttMessages
