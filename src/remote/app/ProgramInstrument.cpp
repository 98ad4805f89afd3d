#include "remote/app/ProgramInstrument.h"

#include <QString>

#include <array>
#include <charconv>

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "channel/MonitorScales.h"
#include "link/LinkState.h"
#include "link/UnitSearch.h"
#include "link/UnitSettingTable.h"
#include "remote/ScpiError.h"
#include "resources/Resource.h"
#include "settings/HeadFeatures.h"
#include "settings/TriggerLevelText.h"

using SRefusal = CRemoteInstrument::SRefusal;
using Outcome = CRemoteInstrument::Outcome;

namespace {

SRefusal HeadLacks(const char* pFormat, int nChannel)
{
    return {SScpiError::kSettingsConflict, QString::asprintf(pFormat, nChannel).toStdString()};
}

// The shortest text that reads back as the same number, as a user could type it.
std::string NumberText(double dValue)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), dValue);
    return std::string(buffer.data(), result.ptr);
}

// A scale's full scale is a round decimal number kept as a float, and worked out in floats
// (0.030000001 for 0.03): the double of its text to 6 significant digits, which a float holds
// and no scale has more of, so that 0.03 reads 0.03.
double ScaleValue(int nRow)
{
    constexpr int kFloatDigits = 6;
    std::array<char, 32> buffer{};
    const auto printed =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), theScales[nRow].FullScale(),
                      std::chars_format::general, kFloatDigits);
    double dValue = 0.0;
    std::from_chars(buffer.data(), printed.ptr, dValue);
    return dValue;
}

bool IsEnergy(const CDetectorChannel& channel)
{
    return channel.IsEnergyPath();
}

}  // namespace

CProgramInstrument::CProgramInstrument(const SParts& parts)
    : m_channel1(parts.channel1),
      m_channel2(parts.channel2),
      m_state(parts.state),
      m_port(parts.port),
      m_search(parts.search),
      m_settings({parts.channel1, parts.channel2, parts.state, parts.port, parts.pause,
                  parts.isStatusDialogOpen, parts.isUnitBusy})
{
}

CDetectorChannel& CProgramInstrument::Channel(int nChannel) const
{
    return nChannel == 2 ? m_channel2 : m_channel1;
}

CRemoteInstrument::SIdentity CProgramInstrument::Identity() const
{
    SIdentity identity{ZENTRIX_VERSION_TEXT, m_state.m_strVersion, {}};
    for (int nChannel : {1, 2}) {
        const SHead head = Head(nChannel);
        if (head.bPresent) {
            identity.strHeads += identity.strHeads.empty() ? "" : " ";
            identity.strHeads += head.strName + ' ' + head.strSerial;
        }
    }
    return identity;
}

CRemoteInstrument::EConnection CProgramInstrument::Connection() const
{
    if (m_port.IsOpen()) {
        return EConnection::Connected;
    }
    return m_search.IsSearching() ? EConnection::Searching : EConnection::Closed;
}

CRemoteInstrument::SHead CProgramInstrument::Head(int nChannel) const
{
    const CDetectorChannel& channel = Channel(nChannel);
    SHead head;
    head.bPresent = channel.IsActive();
    if (head.bPresent) {
        channel.GetDetectorName(head.strName);
        channel.GetSerialNumber(head.strSerial);
    }
    head.mode = IsEnergy(channel) ? EMode::Energy : EMode::Power;
    return head;
}

// Before a channel's first value in range its statistics hold their empty markers (the
// largest float either way), and its reading is the 0 it started with.
CRemoteInstrument::EAbsence CProgramInstrument::Absence(
    const CDetectorChannel& channel, const CChannelSnapshots::SStatistics& statistics) const
{
    if (!channel.IsActive()) {
        return EAbsence::NoHead;
    }
    if (Connection() != EConnection::Connected) {
        return EAbsence::Stale;
    }
    return statistics.m_fMaximum < statistics.m_fMinimum ? EAbsence::NoValue : EAbsence::None;
}

CRemoteInstrument::SReading CProgramInstrument::Reading(int nChannel) const
{
    CDetectorChannel& channel = Channel(nChannel);
    const CChannelSnapshots::SReading reading = CChannelSnapshots::Reading(channel);
    SReading answer{reading.m_fValue, IsEnergy(channel), reading.m_bOutOfRange};
    answer.absence = Absence(channel, CChannelSnapshots::Statistics(channel, nullptr));
    // A value beyond the range is a reading, though it is kept out of the statistics.
    if (answer.absence == EAbsence::NoValue && answer.bOutOfRange) {
        answer.absence = EAbsence::None;
    }
    return answer;
}

// As the statistics pane reads them: in power mode with the seconds into the sample period.
CRemoteInstrument::SStatistics CProgramInstrument::Statistics(int nChannel) const
{
    CDetectorChannel& channel = Channel(nChannel);
    const bool bEnergy = IsEnergy(channel);
    const CChannelSnapshots::SStatistics s =
        CChannelSnapshots::Statistics(channel, bEnergy ? nullptr : &channel.Clock());
    SStatistics answer{s.m_fCurrent,      s.m_fMaximum,      s.m_fMinimum,      s.m_fAverage,
                       s.m_fPtpStability, s.m_fRmsStability, s.m_fStdDeviation, s.m_fAveragePower,
                       s.m_fFrequency,    s.m_nPulses,       s.m_nElapsedSeconds, bEnergy};
    answer.absence = Absence(channel, s);
    return answer;
}

int CProgramInstrument::Wavelength(int nChannel) const
{
    return Channel(nChannel).Settings().unit.m_nWavelength;
}

double CProgramInstrument::FullScale(int nChannel) const
{
    const int nScale = Channel(nChannel).Settings().unit.m_nScale;
    return theScales.IsRow(nScale) ? ScaleValue(nScale) : 0.0;
}

// The scales the Status dialog lists for the head in the channel's mode.
std::vector<double> CProgramInstrument::FullScales(int nChannel) const
{
    const CDetectorChannel& channel = Channel(nChannel);
    std::vector<double> scales;
    if (!channel.IsActive()) {
        return scales;
    }
    int nFirst = -1;
    int nLast = -1;
    channel.GetMinScale(nFirst);
    channel.GetMaxScale(nLast);
    for (int nRow = nFirst; nRow <= nLast; ++nRow) {
        // A damaged head record may name rows the table does not have.
        if (theScales.IsRow(nRow)) {
            scales.push_back(ScaleValue(nRow));
        }
    }
    return scales;
}

double CProgramInstrument::TriggerLevel(int nChannel) const
{
    const int32_t nLevel = Channel(nChannel).Settings().unit.m_nTriggerLevel;
    return CTriggerLevelText::Percent(CTriggerLevelText::FromDeviceUnits(nLevel));
}

Outcome CProgramInstrument::SetWavelength(int nChannel, int nNanometres)
{
    return m_settings.Change(nChannel, [&](const CDetectorChannel& channel,
                                           SStatusChannelValues& values, SStatusSelections&) {
        if (HeadType::IsBroadband(channel.DetectorType())) {
            return Outcome(HeadLacks(kNoWavelengthFormat, nChannel));
        }
        values.unit.m_nWavelength = nNanometres;
        return Outcome();
    });
}

Outcome CProgramInstrument::SetFullScale(int nChannel, double dFullScale)
{
    return m_settings.Change(nChannel, [&](const CDetectorChannel& channel, SStatusChannelValues&,
                                           SStatusSelections& selections) {
        int nFirst = -1;
        int nLast = -1;
        channel.GetMinScale(nFirst);
        channel.GetMaxScale(nLast);
        for (int nRow = nFirst; nRow <= nLast; ++nRow) {
            if (theScales.IsRow(nRow) && ScaleValue(nRow) == dFullScale) {
                selections.nScaleRow = nRow;
                return Outcome();
            }
        }
        return Outcome(
            SRefusal{SScpiError::kIllegalParameterValue,
                     QString::asprintf(kNoScaleFormat, nChannel, dFullScale).toStdString()});
    });
}

Outcome CProgramInstrument::SetTriggerLevel(int nChannel, double dPercent)
{
    return m_settings.Change(nChannel, [&](const CDetectorChannel& channel,
                                           SStatusChannelValues& values, SStatusSelections&) {
        if (!CHeadFeatures(channel).UsesTriggerLevel(values.unit.m_bEnergyMode != 0)) {
            return Outcome(HeadLacks(kNoTriggerLevelFormat, nChannel));
        }
        values.strTriggerLevel = NumberText(dPercent);
        return Outcome();
    });
}

// The energy mode's switch of the Status dialog: the scales of the mode now chosen, starting
// at its first, and the sampling that suits it.
Outcome CProgramInstrument::SetMode(int nChannel, EMode mode)
{
    const bool bEnergy = mode == EMode::Energy;
    return m_settings.Change(
        nChannel, [&](const CDetectorChannel& channel, SStatusChannelValues& values,
                      SStatusSelections& selections) {
            // A switch held for this line counts as made.
            const bool bSwitchHeld = (values.unit.m_bEnergyMode != 0) !=
                                     (channel.Settings().unit.m_bEnergyMode != 0);
            if ((IsEnergy(channel) != bSwitchHeld) == bEnergy) {
                return Outcome();
            }
            if (!UnitSettingTable::Row(EUnitSetting::EnergyMode).isOffered(channel)) {
                return Outcome(SRefusal{
                    SScpiError::kSettingsConflict,
                    QString::asprintf(kNoModeFormat, nChannel, bEnergy ? "energy" : "power")
                        .toStdString()});
            }
            values.unit.m_bEnergyMode = bEnergy ? 1 : 0;
            const CHeadFeatures::SScaleRows rows = CHeadFeatures(channel).ScaleRowsOfMode(bEnergy);
            selections.nScaleRow = rows.nCurrent >= 0 ? rows.nCurrent : rows.nFirst;
            values.SetAcquisitionDefaultsOfMode(selections);
            return Outcome();
        });
}

bool CProgramInstrument::IsRecording(int nChannel) const
{
    return Channel(nChannel).IsAcquiring();
}

std::string CProgramInstrument::RecordingFile(int nChannel) const
{
    return CChannelSnapshots::FileName(Channel(nChannel));
}

// As the Acquisition menu starts one: into the channel's chosen file, whether or not the unit
// is there (the recording takes the samples when they come).
Outcome CProgramInstrument::StartRecording(int nChannel)
{
    if (Outcome refusal = m_settings.WaitRefusal()) {
        return refusal;
    }
    CDetectorChannel& channel = Channel(nChannel);
    if (channel.IsAcquiring()) {
        return std::nullopt;
    }
    if (CChannelSnapshots::FileName(channel).empty()) {
        return SRefusal{SScpiError::kSettingsConflict, Resource::kNoFileSelectedText};
    }
    if (const SRecordingStart start = channel.StartAcquisition(); !start) {
        return SRefusal{SScpiError::kExecutionError, start.strRefusal};
    }
    return std::nullopt;
}

Outcome CProgramInstrument::StopRecording(int nChannel)
{
    if (Outcome refusal = m_settings.WaitRefusal()) {
        return refusal;
    }
    CDetectorChannel& channel = Channel(nChannel);
    if (channel.IsAcquiring()) {
        channel.StopAcquisition();
    }
    return std::nullopt;
}
