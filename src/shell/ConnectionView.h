#pragma once

class CAcquisitionCommands;
class CSerialUnitPort;
class CUnitSearch;
struct CLinkState;

// What the window's status bar and command states read of the unit: whether it is connected
// or looked for, the link's flags, and the recordings.
struct SConnectionView {
    const CSerialUnitPort& port;
    const CUnitSearch& unitSearch;
    const CAcquisitionCommands& acquisition;
    const CLinkState& state;
};
