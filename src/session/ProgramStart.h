#pragma once

#include <memory>
#include <string>

namespace kelvra {
class CSimulatedUnit;
}
class CPrompt;
class CSerialUnitPort;

// What both programs (the window and the run without it) make at their start.
namespace ProgramStart {

// The program's port as every part that sends commands sees it. It lives as long as the
// program: a close worker stuck on a unit that does not let go may hold it after the window
// (or the run) and the application have gone. The one place that names theComPort.
CSerialUnitPort& Port();

// Starts the built-in simulated unit into pUnit; the terminal to connect to, or empty when it
// cannot start, which has been told.
std::string StartSimulatedUnit(std::unique_ptr<kelvra::CSimulatedUnit>& pUnit, CPrompt& prompt);

}  // namespace ProgramStart
