#pragma once

class CDetectorChannel;

// What a channel's head measures now, as the panes and their commands see it. A thermal head
// measures power, or single-shot energy when its energy mode is on; the other heads measure one
// quantity only. The sets of head types are HeadType's.
class CChannelKind {
public:
    static bool IsEnergyMode(const CDetectorChannel& channel);
    static bool IsPowerMode(const CDetectorChannel& channel);
    // A ratio of two readings only means something when both are energies, or both come from
    // heads that read power.
    static bool CanShowRatio(const CDetectorChannel& channel1, const CDetectorChannel& channel2);
    // Whether either channel records to a file.
    static bool IsAnyAcquiring();
};
