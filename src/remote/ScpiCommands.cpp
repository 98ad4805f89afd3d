#include "remote/ScpiCommands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "remote/PointCollection.h"
#include "remote/ScpiErrorQueue.h"
#include "remote/ScpiParameter.h"
#include "remote/ScpiText.h"

namespace {

using Outcome = CScpiCommandTable::Outcome;
using EParameter = CScpiCommandTable::EParameter;
using EMode = CRemoteInstrument::EMode;

// A full scale asked for matches the head's scale within this share of it: the scales are
// steps of at least a factor 2 apart, and a client may send a value printed with few digits.
constexpr double kScaleTolerance = 1e-3;

// SCPI's value for a reading beyond the measuring range.
constexpr double kOverRange = 9.9e37;

Outcome FromRefusal(const CRemoteInstrument::Outcome& refusal)
{
    if (!refusal) {
        return std::nullopt;
    }
    return SScpiError{refusal->nCode, refusal->strText};
}

std::string ChannelName(int nChannel)
{
    return "channel " + std::to_string(nChannel);
}

// A field of *IDN? that is not known reads 0, as IEEE 488.2 has it.
std::string IdentityField(const std::string& strText)
{
    return strText.empty() ? "0" : ScpiField(strText);
}

std::string JoinNumbers(const std::vector<double>& values)
{
    std::string strJoined;
    for (double dValue : values) {
        strJoined += strJoined.empty() ? "" : ",";
        strJoined += FormatScpiNumber(dValue);
    }
    return strJoined;
}

std::string ReadingText(const CRemoteInstrument::SReading& reading)
{
    return FormatScpiNumber(reading.bOutOfRange ? kOverRange : reading.dValue);
}

Outcome Identify(SScpiCall& call)
{
    const CRemoteInstrument::SIdentity identity = call.instrument.Identity();
    call.strAnswer = "Zentrix," + IdentityField(identity.strUnitVersion) + ',' +
                     IdentityField(identity.strHeads) + ',' +
                     IdentityField(identity.strProgramVersion);
    return std::nullopt;
}

Outcome ClearStatus(SScpiCall& call)
{
    call.errors.Clear();
    return std::nullopt;
}

// Every command has finished when the next one is read, so *OPC? is always 1 and *WAI waits
// for nothing.
Outcome OperationComplete(SScpiCall& call)
{
    call.strAnswer = "1";
    return std::nullopt;
}

Outcome Wait(SScpiCall&)
{
    return std::nullopt;
}

// A remote client sets what it needs one setting at a time; a reset of everything on a unit
// that a user may be watching is not offered.
Outcome Reset(SScpiCall&)
{
    return SScpiError{SScpiError::kExecutionError, "*RST is not offered remotely"};
}

Outcome NextError(SScpiCall& call)
{
    call.strAnswer = call.errors.Pop().Answer();
    return std::nullopt;
}

Outcome ErrorCount(SScpiCall& call)
{
    call.strAnswer = std::to_string(call.errors.Count());
    return std::nullopt;
}

Outcome Connection(SScpiCall& call)
{
    switch (call.instrument.Connection()) {
        case CRemoteInstrument::EConnection::Connected:
            call.strAnswer = "CONN";
            break;
        case CRemoteInstrument::EConnection::Searching:
            call.strAnswer = "SEAR";
            break;
        case CRemoteInstrument::EConnection::Closed:
            call.strAnswer = "CLOS";
            break;
    }
    return std::nullopt;
}

Outcome FetchValue(SScpiCall& call)
{
    call.strAnswer = ReadingText(call.instrument.Reading(call.nChannel));
    return std::nullopt;
}

Outcome FetchBoth(SScpiCall& call)
{
    call.strAnswer =
        ReadingText(call.instrument.Reading(1)) + ',' + ReadingText(call.instrument.Reading(2));
    return std::nullopt;
}

Outcome FetchUnit(SScpiCall& call)
{
    call.strAnswer = call.instrument.Reading(call.nChannel).bEnergy ? "J" : "W";
    return std::nullopt;
}

Outcome FetchStatistics(SScpiCall& call)
{
    const CRemoteInstrument::SStatistics s = call.instrument.Statistics(call.nChannel);
    call.strAnswer =
        JoinNumbers({s.dCurrent, s.dMaximum, s.dMinimum, s.dAverage, s.dPtpStability,
                     s.dRmsStability, s.dStdDeviation, s.dAveragePower, s.dFrequency}) +
        ',' + std::to_string(s.nPulses);
    return std::nullopt;
}

// The count first, so that an answer without points is "0" and still a list of numbers.
Outcome FetchPoints(SScpiCall& call)
{
    CPointQueue& queue = call.points.Collect(call.nChannel);
    if (const uint64_t nLost = queue.TakeLostCount()) {
        call.errors.Push({SScpiError::kQueueOverflow, ChannelName(call.nChannel) + " lost " +
                                                          std::to_string(nLost) +
                                                          (nLost == 1 ? " point" : " points")});
    }
    const std::vector<CPointQueue::SPoint> points = queue.Take(kMaxPointsPerAnswer);
    call.strAnswer = std::to_string(points.size());
    for (const CPointQueue::SPoint& point : points) {
        call.strAnswer += ',' + std::to_string(point.nSequence) + ',' +
                          FormatScpiTime(point.dTime) + ',' + FormatScpiNumber(point.dValue);
    }
    return std::nullopt;
}

const char* ModeName(EMode mode)
{
    return mode == EMode::Energy ? "ENER" : "POW";
}

Outcome Head(SScpiCall& call)
{
    const CRemoteInstrument::SHead head = call.instrument.Head(call.nChannel);
    call.strAnswer = head.bPresent
                         ? QuotedScpiString(head.strName) + ',' + QuotedScpiString(head.strSerial) +
                               ',' + ModeName(head.mode)
                         : R"("","",NONE)";
    return std::nullopt;
}

Outcome Wavelength(SScpiCall& call)
{
    call.strAnswer = std::to_string(call.instrument.Wavelength(call.nChannel));
    return std::nullopt;
}

Outcome SetWavelength(SScpiCall& call)
{
    double dNanometres = 0.0;
    if (Outcome error = ReadScpiNumber(*call.pParameter, "NM", dNanometres)) {
        return error;
    }
    dNanometres = std::round(dNanometres);
    if (dNanometres < 1.0 || dNanometres > INT_MAX) {
        return SScpiError{SScpiError::kDataOutOfRange, "wavelength in nm"};
    }
    return FromRefusal(call.instrument.SetWavelength(call.nChannel, static_cast<int>(dNanometres)));
}

Outcome Range(SScpiCall& call)
{
    call.strAnswer = FormatScpiNumber(call.instrument.FullScale(call.nChannel));
    return std::nullopt;
}

std::optional<double> ScaleMatching(const std::vector<double>& scales, double dValue)
{
    for (double dScale : scales) {
        if (std::fabs(dScale - dValue) <= kScaleTolerance * std::fabs(dScale)) {
            return dScale;
        }
    }
    return std::nullopt;
}

Outcome SetRange(SScpiCall& call)
{
    SScpiNumberOrLimit value;
    if (Outcome error = ReadScpiNumberOrLimit(*call.pParameter, {}, value)) {
        return error;
    }
    const std::vector<double> scales = call.instrument.FullScales(call.nChannel);
    if (scales.empty()) {
        return SScpiError{SScpiError::kSettingsConflict,
                          ChannelName(call.nChannel) + " has no full scales"};
    }
    std::optional<double> scale;
    switch (value.limit) {
        case SScpiNumberOrLimit::ELimit::Minimum:
            scale = *std::min_element(scales.begin(), scales.end());
            break;
        case SScpiNumberOrLimit::ELimit::Maximum:
            scale = *std::max_element(scales.begin(), scales.end());
            break;
        case SScpiNumberOrLimit::ELimit::None:
            scale = ScaleMatching(scales, value.dValue);
            break;
    }
    if (!scale) {
        return SScpiError{SScpiError::kDataOutOfRange, "no full scale of " +
                                                           FormatScpiNumber(value.dValue) + " on " +
                                                           ChannelName(call.nChannel)};
    }
    return FromRefusal(call.instrument.SetFullScale(call.nChannel, *scale));
}

Outcome RangeList(SScpiCall& call)
{
    const std::vector<double> scales = call.instrument.FullScales(call.nChannel);
    call.strAnswer = std::to_string(scales.size());
    if (!scales.empty()) {
        call.strAnswer += ',' + JoinNumbers(scales);
    }
    return std::nullopt;
}

Outcome TriggerLevel(SScpiCall& call)
{
    call.strAnswer = FormatScpiNumber(call.instrument.TriggerLevel(call.nChannel));
    return std::nullopt;
}

Outcome SetTriggerLevel(SScpiCall& call)
{
    double dPercent = 0.0;
    if (Outcome error = ReadScpiNumber(*call.pParameter, "PCT", dPercent)) {
        return error;
    }
    return FromRefusal(call.instrument.SetTriggerLevel(call.nChannel, dPercent));
}

Outcome Mode(SScpiCall& call)
{
    call.strAnswer = ModeName(call.instrument.Head(call.nChannel).mode);
    return std::nullopt;
}

Outcome SetMode(SScpiCall& call)
{
    size_t nChoice = 0;
    if (Outcome error = ReadScpiChoice(*call.pParameter, {"POWer", "ENERgy"}, nChoice)) {
        return error;
    }
    return FromRefusal(
        call.instrument.SetMode(call.nChannel, nChoice == 0 ? EMode::Power : EMode::Energy));
}

Outcome Recording(SScpiCall& call)
{
    call.strAnswer = call.instrument.IsRecording(call.nChannel) ? "1" : "0";
    return std::nullopt;
}

// Asking for the state the recording is already in changes nothing, as for any setting.
Outcome SetRecording(SScpiCall& call)
{
    bool bOn = false;
    if (Outcome error = ReadScpiBoolean(*call.pParameter, bOn)) {
        return error;
    }
    if (bOn == call.instrument.IsRecording(call.nChannel)) {
        return std::nullopt;
    }
    return FromRefusal(bOn ? call.instrument.StartRecording(call.nChannel)
                           : call.instrument.StopRecording(call.nChannel));
}

Outcome RecordingFile(SScpiCall& call)
{
    call.strAnswer = QuotedScpiString(call.instrument.RecordingFile(call.nChannel));
    return std::nullopt;
}

CScpiCommandTable BuildTable()
{
    CScpiCommandTable table;
    const EParameter none = EParameter::None;
    const EParameter one = EParameter::One;
    table.Add("*IDN?", none, Identify);
    table.Add("*CLS", none, ClearStatus);
    table.Add("*OPC?", none, OperationComplete);
    table.Add("*WAI", none, Wait);
    table.Add("*RST", none, Reset);
    table.Add("SYSTem:ERRor[:NEXT]?", none, NextError);
    table.Add("SYSTem:ERRor:COUNt?", none, ErrorCount);
    table.Add("SYSTem:CONNection?", none, Connection);
    table.Add("FETCh#[:SCALar]?", none, FetchValue);
    table.Add("FETCh:ALL?", none, FetchBoth);
    table.Add("FETCh#:UNIT?", none, FetchUnit);
    table.Add("FETCh#:STATistics?", none, FetchStatistics);
    table.Add("FETCh#:POINts?", none, FetchPoints);
    table.Add("SENSe#:HEAD?", none, Head);
    table.Add("SENSe#:WAVelength?", none, Wavelength);
    table.Add("SENSe#:WAVelength", one, SetWavelength);
    table.Add("SENSe#:RANGe[:UPPer]?", none, Range);
    table.Add("SENSe#:RANGe[:UPPer]", one, SetRange);
    table.Add("SENSe#:RANGe:LIST?", none, RangeList);
    table.Add("SENSe#:TRIGger:LEVel?", none, TriggerLevel);
    table.Add("SENSe#:TRIGger:LEVel", one, SetTriggerLevel);
    table.Add("SENSe#:MODE?", none, Mode);
    table.Add("SENSe#:MODE", one, SetMode);
    table.Add("RECord#[:STATe]?", none, Recording);
    table.Add("RECord#[:STATe]", one, SetRecording);
    table.Add("RECord#:FILE?", none, RecordingFile);
    return table;
}

}  // namespace

const CScpiCommandTable& ZentrixScpiCommands()
{
    static const CScpiCommandTable table = BuildTable();
    return table;
}
