/*
 * Applies a status file to both channels without the Status dialog. It reads the file, fills each
 * channel's values from the channel, lays the file's block over them and puts back a recording
 * channel's recording settings. It then cuts the selections down to what the lists can offer. Both
 * channels pass the range checks before either is changed, so a failure leaves both channels and
 * the unit as they were. Run wraps this for the after-connect hook.
 */
#include "settings/StatusFileApplication.h"

#include <array>

#include "common/Prompt.h"
#include "settings/StatusApply.h"
#include "settings/StatusFileReader.h"
#include "settings/StatusLists.h"

bool CStatusFileApplication::Apply()
{
    const CStatusFileReader::SResult read = CStatusFileReader::Read(m_strPath);
    if (read.load != CStatusFileReader::ELoad::Loaded) {
        m_parts.prompt.Error(read.strError);
        return false;
    }
    std::array<SStatusChannelValues, 2> values;
    std::array<SStatusSelections, 2> selections;
    const std::array<CDetectorChannel*, 2> channels{&m_parts.channel1, &m_parts.channel2};
    for (int index : {0, 1}) {
        CDetectorChannel& channel = *channels[index];
        // LoadFrom comes first so that the fields a status file lacks (energy mode, anticipation,
        // the check) keep the channel's values; its selections are dropped because the file's
        // replace them.
        values[index].LoadFrom(channel);
        SStatusSelections loaded = values[index].FromBlock(read.file.m_blocks[index]);
        // A recording goes on with the settings it began with, whatever the file says.
        if (channel.IsAcquiring()) {
            // Puts the channel's file name, rates, duration and time stamp back over the file's
            // values, in both the values and the loaded selections.
            values[index].LoadRecordingSettingsFrom(channel, loaded);
        }
        // Positions that a list lacks, and scales that the head lacks, become -1, which CopyTo
        // reads as "keep the channel's value".
        selections[index] = StatusLists::Offered(channel, loaded);
    }
    const std::array<SStatusChange, 2> changes{
        SStatusChange{*channels[0], values[0], selections[0]},
        SStatusChange{*channels[1], values[1], selections[1]}};
    // Both channels are checked before anything is applied, so one channel is never changed while
    // the other is refused.
    if (const auto failure = CStatusApply::FirstFailure(changes[0], changes[1])) {
        m_parts.prompt.Warning(failure->strMessage);
        return false;
    }
    CStatusApply::Apply(changes, m_parts.port, m_parts.pause);
    return true;
}

SStatusChoice CStatusFileApplication::Run(int bSynchronous)
{
    // An empty path skips Apply without a word. A failed Apply has already shown its own error or
    // warning, and this adds a second one.
    if (!m_strPath.isEmpty() && !Apply()) {
        m_parts.prompt.Warning("The status file " + m_strPath.toStdString() +
                               " was not applied: the unit keeps its own settings.");
    }
    // The streams start whether or not the file was applied.
    return {bSynchronous, HeadType::IsSupported(m_parts.channel1.DetectorType()),
            HeadType::IsSupported(m_parts.channel2.DetectorType())};
}
