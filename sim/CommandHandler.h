#pragma once

#include <array>
#include <string>

#include "sim/Command.h"
#include "sim/SimFaults.h"
#include "sim/UnitInput.h"

namespace kelvra {

// What the unit does on each command: change an input's settings, start or stop its stream,
// or build the reply ("*VER", "*ST", "*CM"), shortened or left out when a fault says so.
class CCommandHandler {
public:
    CCommandHandler(std::array<CUnitInput, 2>& inputs, std::string version);

    // Returns the reply to send, empty for the commands that have none. now: unit clock, s.
    std::string Handle(const CCommand& command, const CSimFaults& faults, double now);

private:
    static std::string WithFault(std::string reply, EReplyFault fault);
    void Apply(const CCommand& command, CUnitInput& input, double now);

    std::array<CUnitInput, 2>& m_inputs;
    std::string m_strVersion;
};

}  // namespace kelvra
