#pragma once

#include <functional>

#include "channel/ChannelSnapshots.h"
#include "remote/RemoteInstrument.h"
#include "remote/app/RemoteSettingsChange.h"

class CDetectorChannel;
class CPause;
class CUnitPort;
class CUnitSearch;
struct CLinkState;

// The program as a remote client sees it: both channels read through their snapshots, the
// link as the window shows it, settings changed as the Status dialog's "Apply" changes them
// (CRemoteSettingsChange) and recordings started and stopped as the Acquisition menu does.
// Everything runs on the UI thread, like the window's commands.
class CProgramInstrument final : public CRemoteInstrument {
public:
    struct SParts {
        CDetectorChannel& channel1;
        CDetectorChannel& channel2;
        const CLinkState& state;
        CUnitPort& port;
        const CUnitSearch& search;
        CPause& pause;
        std::function<bool()> isStatusDialogOpen;  // empty: the run has no such dialog
        std::function<bool()> isUnitBusy;          // see CRemoteSettingsChange::SParts
    };

    static constexpr const char* kNoWavelengthFormat =
        "The head on channel %d is flat over wavelength: it has no wavelength to set.";
    static constexpr const char* kNoTriggerLevelFormat =
        "The head on channel %d uses no trigger level in power mode.";
    static constexpr const char* kNoModeFormat = "The head on channel %d has no %s mode.";
    static constexpr const char* kNoScaleFormat = "The head on channel %d has no full scale of %g.";

    explicit CProgramInstrument(const SParts& parts);

    SIdentity Identity() const override;
    EConnection Connection() const override;
    SHead Head(int nChannel) const override;
    SReading Reading(int nChannel) const override;
    SStatistics Statistics(int nChannel) const override;

    int Wavelength(int nChannel) const override;
    double FullScale(int nChannel) const override;
    std::vector<double> FullScales(int nChannel) const override;
    double TriggerLevel(int nChannel) const override;
    Outcome SetWavelength(int nChannel, int nNanometres) override;
    Outcome SetFullScale(int nChannel, double dFullScale) override;
    Outcome SetTriggerLevel(int nChannel, double dPercent) override;
    Outcome SetMode(int nChannel, EMode mode) override;
    void CommitSettings() override { m_settings.Commit(); }

    bool IsRecording(int nChannel) const override;
    std::string RecordingFile(int nChannel) const override;
    Outcome StartRecording(int nChannel) override;
    Outcome StopRecording(int nChannel) override;

private:
    CDetectorChannel& Channel(int nChannel) const;
    EAbsence Absence(const CDetectorChannel& channel,
                     const CChannelSnapshots::SStatistics& statistics) const;

    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    const CLinkState& m_state;
    CUnitPort& m_port;
    const CUnitSearch& m_search;
    CRemoteSettingsChange m_settings;
};
