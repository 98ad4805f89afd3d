#include "remote/ScpiCommands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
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

// SCPI's not-a-number: a figure that is not there.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Why a figure is missing, queued with the not-a-number that stands in for it.
void TellAbsence(SScpiCall& call, int nChannel, CRemoteInstrument::EAbsence absence)
{
    using EAbsence = CRemoteInstrument::EAbsence;
    switch (absence) {
        case EAbsence::None:
            break;
        case EAbsence::NoHead:
            call.errors.Push({SScpiError::kHardwareMissing, ChannelName(nChannel) + " has no head"});
            break;
        case EAbsence::Stale:
            call.errors.Push({SScpiError::kDataStale, "the link to the unit is down"});
            break;
        case EAbsence::NoValue:
            call.errors.Push({SScpiError::kDataStale, ChannelName(nChannel) + " has no value yet"});
            break;
    }
}

// The channel's latest value; not-a-number, with the reason queued, when there is none.
std::string ReadingText(SScpiCall& call, int nChannel)
{
    const CRemoteInstrument::SReading reading = call.instrument.Reading(nChannel);
    TellAbsence(call, nChannel, reading.absence);
    if (reading.absence != CRemoteInstrument::EAbsence::None) {
        return FormatScpiNumber(kNotANumber);
    }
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

// Operations are done when the next command is read: *OPC marks that at once.
Outcome OperationCompleteEvent(SScpiCall& call)
{
    call.errors.SetEvent(CScpiErrorQueue::kOperationComplete);
    return std::nullopt;
}

// A reset of the unit's settings, which a user may be watching in the window, is not a
// remote client's to make: *RST resets what is the connection's own, its point queues and its
// status, and leaves the unit as it is.
Outcome Reset(SScpiCall& call)
{
    call.points.Clear();
    call.errors.Clear();
    return std::nullopt;
}

// There is no self-test to run on a program: 0, passed.
Outcome SelfTest(SScpiCall& call)
{
    call.strAnswer = "0";
    return std::nullopt;
}

// A register's value from 0 to 255, as *ESE and *SRE take it.
Outcome ReadRegister(const SScpiParameter& parameter, int& nValue)
{
    double dValue = 0.0;
    if (Outcome error = ReadScpiNumber(parameter, {}, dValue)) {
        return error;
    }
    dValue = std::round(dValue);
    if (dValue < 0.0 || dValue > 255.0) {
        return SScpiError{SScpiError::kDataOutOfRange, "a register holds 0 to 255"};
    }
    nValue = static_cast<int>(dValue);
    return std::nullopt;
}

Outcome EventStatus(SScpiCall& call)
{
    call.strAnswer = std::to_string(call.errors.TakeEventStatus());
    return std::nullopt;
}

Outcome EventEnable(SScpiCall& call)
{
    call.strAnswer = std::to_string(call.enables.nEvent);
    return std::nullopt;
}

Outcome SetEventEnable(SScpiCall& call)
{
    return ReadRegister(*call.pParameter, call.enables.nEvent);
}

// Bit 6 of the service request enable register cannot be set: it is the summary itself.
constexpr int kMasterSummary = 0x40;

Outcome ServiceRequestEnable(SScpiCall& call)
{
    call.strAnswer = std::to_string(call.enables.nServiceRequest);
    return std::nullopt;
}

Outcome SetServiceRequestEnable(SScpiCall& call)
{
    Outcome error = ReadRegister(*call.pParameter, call.enables.nServiceRequest);
    call.enables.nServiceRequest &= ~kMasterSummary;
    return error;
}

// The status byte: bit 2 an error queued, bit 5 an enabled standard event, bit 6 the summary
// of the bits enabled by *SRE. Answers go out at the end of their line, so bit 4 (a message
// waiting) is never set when *STB? is read.
Outcome StatusByte(SScpiCall& call)
{
    constexpr int kErrorQueued = 0x04;
    constexpr int kEventSummary = 0x20;
    int nStatus = call.errors.Count() > 0 ? kErrorQueued : 0;
    if ((call.errors.EventStatus() & call.enables.nEvent) != 0) {
        nStatus |= kEventSummary;
    }
    if ((nStatus & call.enables.nServiceRequest) != 0) {
        nStatus |= kMasterSummary;
    }
    call.strAnswer = std::to_string(nStatus);
    return std::nullopt;
}

// The SCPI version the commands follow.
Outcome Version(SScpiCall& call)
{
    call.strAnswer = "1999.0";
    return std::nullopt;
}

Outcome NextError(SScpiCall& call)
{
    call.strAnswer = call.errors.Pop().Answer();
    return std::nullopt;
}

// Every queued error, oldest first, taken out; 0,"No error" when there is none.
Outcome AllErrors(SScpiCall& call)
{
    call.strAnswer = call.errors.Pop().Answer();
    while (call.errors.Count() > 0) {
        call.strAnswer += ',' + call.errors.Pop().Answer();
    }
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
    call.strAnswer = ReadingText(call, call.nChannel);
    return std::nullopt;
}

Outcome FetchBoth(SScpiCall& call)
{
    call.strAnswer = ReadingText(call, 1);
    call.strAnswer += ',' + ReadingText(call, 2);
    return std::nullopt;
}

Outcome FetchUnit(SScpiCall& call)
{
    call.strAnswer = call.instrument.Reading(call.nChannel).bEnergy ? "J" : "W";
    return std::nullopt;
}

// What the statistics pane shows for the head's mode: a power head's figures and the seconds
// into the sample period, an energy head's figures with its pulses.
Outcome FetchStatistics(SScpiCall& call)
{
    CRemoteInstrument::SStatistics s = call.instrument.Statistics(call.nChannel);
    TellAbsence(call, call.nChannel, s.absence);
    const bool bNone = s.absence != CRemoteInstrument::EAbsence::None;
    std::vector<double> figures{s.dCurrent,      s.dMaximum,      s.dMinimum,     s.dAverage,
                                s.dPtpStability, s.dRmsStability, s.dStdDeviation};
    if (s.bEnergy) {
        figures.insert(figures.end(), {s.dAveragePower, s.dFrequency});
    }
    if (bNone) {
        figures.assign(figures.size(), kNotANumber);
    }
    call.strAnswer = JoinNumbers(figures) + ',';
    const int64_t nCount = s.bEnergy ? s.nPulses : s.nElapsedSeconds;
    call.strAnswer += bNone ? FormatScpiNumber(kNotANumber) : std::to_string(nCount);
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
                          FormatScpiTime(point.dTime) + ',' +
                          FormatScpiNumber(point.bOutOfRange ? kOverRange : point.dValue);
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
    if (!call.instrument.Head(call.nChannel).bPresent) {
        TellAbsence(call, call.nChannel, CRemoteInstrument::EAbsence::NoHead);
        call.strAnswer = FormatScpiNumber(kNotANumber);
        return std::nullopt;
    }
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
    table.Add("*OPC", none, OperationCompleteEvent);
    table.Add("*RST", none, Reset);
    table.Add("*TST?", none, SelfTest);
    table.Add("*ESR?", none, EventStatus);
    table.Add("*ESE?", none, EventEnable);
    table.Add("*ESE", one, SetEventEnable);
    table.Add("*SRE?", none, ServiceRequestEnable);
    table.Add("*SRE", one, SetServiceRequestEnable);
    table.Add("*STB?", none, StatusByte);
    table.Add("SYSTem:VERSion?", none, Version);
    table.Add("SYSTem:ERRor[:NEXT]?", none, NextError);
    table.Add("SYSTem:ERRor:ALL?", none, AllErrors);
    table.Add("SYSTem:ERRor:COUNt?", none, ErrorCount);
    table.Add("SYSTem:CONNection?", none, Connection);
    table.Add("FETCh#[:SCALar]?", none, FetchValue);
    table.Add("FETCh:ALL?", none, FetchBoth);
    table.Add("FETCh#:UNIT?", none, FetchUnit);
    table.Add("FETCh#:STATistics?", none, FetchStatistics);
    table.Add("FETCh#:POINts?", none, FetchPoints);
    table.Add("SENSe#:HEAD?", none, Head);
    table.Add("SENSe#:WAVelength?", none, Wavelength);
    table.AddSetting("SENSe#:WAVelength", SetWavelength);
    table.Add("SENSe#:RANGe[:UPPer]?", none, Range);
    table.AddSetting("SENSe#:RANGe[:UPPer]", SetRange);
    table.Add("SENSe#:RANGe:LIST?", none, RangeList);
    table.Add("SENSe#:TRIGger:LEVel?", none, TriggerLevel);
    table.AddSetting("SENSe#:TRIGger:LEVel", SetTriggerLevel);
    table.Add("SENSe#:MODE?", none, Mode);
    table.AddSetting("SENSe#:MODE", SetMode);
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
