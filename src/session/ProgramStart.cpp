/*
 * Creates what both programs share at start: the one port, which lives for the whole run, and the
 * simulated unit, whose start failures become an error message.
 */
#include "session/ProgramStart.h"

#include <exception>

#include "common/Prompt.h"
#include "link/ComAccess.h"
#include "link/SerialUnitPort.h"
#include "sim/SimulatedUnit.h"

CSerialUnitPort& ProgramStart::Port()
{
    static CSerialUnitPort port(theComPort);
    return port;
}

std::string ProgramStart::StartSimulatedUnit(std::unique_ptr<kelvra::CSimulatedUnit>& pUnit,
                                             CPrompt& prompt)
{
    try {
        pUnit = std::make_unique<kelvra::CSimulatedUnit>();
        return pUnit->Start();
    } catch (const std::exception& e) {
        prompt.Error(std::string("The simulated unit cannot start: ") + e.what());
        // Cleared so that the caller holds no half-started unit.
        pUnit.reset();
        return {};
    }
}
