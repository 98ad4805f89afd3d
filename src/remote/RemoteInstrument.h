#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a remote client may ask of the program and change in it, whatever carries the request.
// The SCPI commands are parsed and answered against this; the program's implementation reads
// the channels through their snapshots and changes settings the way the Status dialog does.
// Channels are numbered 1 and 2. Every call runs on the thread that serves the clients.
class CRemoteInstrument {
public:
    enum class EConnection { Connected, Searching, Closed };
    enum class EMode { Power, Energy };

    struct SIdentity {
        std::string strProgramVersion;
        std::string strUnitVersion;  // "N/A" before the unit answered
        std::string strHeads;        // both heads, as "name serial" each; empty when none
    };

    // Why a channel has no figure to give: it has no head, the link to the unit is down (the
    // last values are stale), or no value has come since the streams started.
    enum class EAbsence { None, NoHead, Stale, NoValue };

    struct SReading {
        double dValue = 0.0;  // W or J
        bool bEnergy = false;
        bool bOutOfRange = false;
        EAbsence absence = EAbsence::None;  // when not None, dValue means nothing
    };

    // The figures of the statistics pane. A power head's pane shows the first seven and the
    // seconds into the sample period; an energy head's the first ten.
    struct SStatistics {
        double dCurrent = 0.0;
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        double dAverage = 0.0;
        double dPtpStability = 0.0;  // %
        double dRmsStability = 0.0;  // %
        double dStdDeviation = 0.0;
        double dAveragePower = 0.0;
        double dFrequency = 0.0;  // Hz
        int64_t nPulses = 0;
        int64_t nElapsedSeconds = 0;
        bool bEnergy = false;
        EAbsence absence = EAbsence::None;  // when not None, no figure means anything
    };

    struct SHead {
        std::string strName;
        std::string strSerial;
        EMode mode = EMode::Power;
        bool bPresent = false;
    };

    // One sample as it arrived: its number in the channel's stream (consecutive unless
    // samples were lost), seconds since the stream started, the value in W or J, and whether
    // it was beyond the measuring range (the value is then only the scale's end).
    struct SPoint {
        uint64_t nSequence = 0;
        double dTime = 0.0;
        double dValue = 0.0;
        bool bOutOfRange = false;
    };

    // A change refused: the SCPI error code and the text to queue with it.
    struct SRefusal {
        int nCode = 0;
        std::string strText;
    };
    using Outcome = std::optional<SRefusal>;  // empty: done

    virtual ~CRemoteInstrument() = default;

    virtual SIdentity Identity() const = 0;
    virtual EConnection Connection() const = 0;
    virtual SHead Head(int nChannel) const = 0;
    virtual SReading Reading(int nChannel) const = 0;
    virtual SStatistics Statistics(int nChannel) const = 0;

    virtual int Wavelength(int nChannel) const = 0;                  // nm
    virtual double FullScale(int nChannel) const = 0;                // W or J
    virtual std::vector<double> FullScales(int nChannel) const = 0;  // the head's scales
    virtual double TriggerLevel(int nChannel) const = 0;             // % of full scale
    virtual Outcome SetWavelength(int nChannel, int nNanometres) = 0;
    virtual Outcome SetFullScale(int nChannel, double dFullScale) = 0;
    virtual Outcome SetTriggerLevel(int nChannel, double dPercent) = 0;
    virtual Outcome SetMode(int nChannel, EMode mode) = 0;
    // The settings changed since the last call go to the unit, together: the changes of one
    // program message line cost the unit one stop of its streams, and none when nothing
    // changed. The session calls it before any other command reads or acts and at the end of
    // each line; until then a setting may be held back. Every check was made when the
    // setting was asked for.
    virtual void CommitSettings() {}

    virtual bool IsRecording(int nChannel) const = 0;
    virtual std::string RecordingFile(int nChannel) const = 0;
    virtual Outcome StartRecording(int nChannel) = 0;
    virtual Outcome StopRecording(int nChannel) = 0;
};
