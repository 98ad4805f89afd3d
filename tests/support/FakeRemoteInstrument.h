/*
 * Stands in for a remote instrument in tests. Two channel records hold everything the getters
 * return, and every setter goes through Change, which either applies the edit and counts it or
 * returns a refusal the test set up and clears it. Tests arrange state by writing Channel(n),
 * identity, connection and refusal directly, then read nChanges and nCommits to see what the code
 * under test did. Channels are numbered 1 and 2; any other number makes the array's at throw
 * std::out_of_range.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "remote/RemoteInstrument.h"

// An instrument whose state a test sets and reads back, and which refuses a change when the
// test has set a refusal for it. Channel 1 holds an energy head, channel 2 a power head.
class CFakeRemoteInstrument final : public CRemoteInstrument {
public:
    // Per-channel state. The defaults give a 1064 nm wavelength, a full scale of 1.0 chosen from
    // seven offered scales, and a trigger level of 10 percent.
    struct SChannel {
        SHead head;
        SReading reading;
        SStatistics statistics;
        int nWavelength = 1064;
        double dFullScale = 1.0;
        std::vector<double> fullScales{0.003, 0.01, 0.03, 0.1, 0.3, 1.0, 3.0};
        double dTriggerLevel = 10.0;
        bool bRecording = false;
        std::string strRecordingFile;
    };

    CFakeRemoteInstrument()
    {
        // Channel 1 starts with an energy reading and energy statistics, channel 2 with a power
        // reading.
        m_channels[0].head = {"ZX-E10", "E1234", EMode::Energy, true};
        m_channels[0].reading = {0.00125, true, false};
        m_channels[0].statistics.bEnergy = true;
        m_channels[1].head = {"ZX-T100", "T5678", EMode::Power, true};
        m_channels[1].reading = {2.5, false, false};
    }

    // Writable access for tests and setters; like At, it takes the 1-based channel number.
    SChannel& Channel(int nChannel) { return m_channels.at(nChannel - 1); }

    SIdentity identity{"1.0.18.0", "2.07", "ZX-E10 E1234 ZX-T100 T5678"};
    EConnection connection = EConnection::Connected;
    // The next change asked for is refused with this, once.
    std::optional<SRefusal> refusal;

    SIdentity Identity() const override { return identity; }
    EConnection Connection() const override { return connection; }
    SHead Head(int nChannel) const override { return At(nChannel).head; }
    SReading Reading(int nChannel) const override { return At(nChannel).reading; }
    SStatistics Statistics(int nChannel) const override { return At(nChannel).statistics; }
    int Wavelength(int nChannel) const override { return At(nChannel).nWavelength; }
    double FullScale(int nChannel) const override { return At(nChannel).dFullScale; }
    std::vector<double> FullScales(int nChannel) const override { return At(nChannel).fullScales; }
    double TriggerLevel(int nChannel) const override { return At(nChannel).dTriggerLevel; }
    bool IsRecording(int nChannel) const override { return At(nChannel).bRecording; }
    std::string RecordingFile(int nChannel) const override { return At(nChannel).strRecordingFile; }

    Outcome SetWavelength(int nChannel, int nNanometres) override
    {
        return Change([&] { Channel(nChannel).nWavelength = nNanometres; });
    }
    Outcome SetFullScale(int nChannel, double dFullScale) override
    {
        return Change([&] { Channel(nChannel).dFullScale = dFullScale; });
    }
    Outcome SetTriggerLevel(int nChannel, double dPercent) override
    {
        return Change([&] { Channel(nChannel).dTriggerLevel = dPercent; });
    }
    Outcome SetMode(int nChannel, EMode mode) override
    {
        return Change([&] { Channel(nChannel).head.mode = mode; });
    }
    Outcome StartRecording(int nChannel) override
    {
        return Change([&] {
            Channel(nChannel).bRecording = true;
            // Starting a recording always gives the same file name, which a test can check through
            // RecordingFile.
            Channel(nChannel).strRecordingFile = "/data/run.txt";
        });
    }
    Outcome StopRecording(int nChannel) override
    {
        // Stopping leaves strRecordingFile as it was.
        return Change([&] { Channel(nChannel).bRecording = false; });
    }

    int nChanges = 0;  // changes made, refused ones not counted
    int nCommits = 0;

    // Commits are never refused and are counted apart from nChanges.
    void CommitSettings() override { ++nCommits; }

private:
    const SChannel& At(int nChannel) const { return m_channels.at(nChannel - 1); }

    template <typename Apply>
    Outcome Change(Apply apply)
    {
        // A refusal is used up by the very next setter call, whichever setter it is; that call
        // changes nothing and is not counted.
        if (refusal) {
            Outcome refused = refusal;
            refusal.reset();
            return refused;
        }
        apply();
        ++nChanges;
        // An empty Outcome means the change went through.
        return std::nullopt;
    }

    std::array<SChannel, 2> m_channels;
};
