#pragma once

#include <string>

namespace kelvra {

enum class ECommand {
    Version,          // "*VER"
    Reset,            // "*RST"
    Status,           // "*ST1"
    Connector,        // "*CM1"
    StartStream,      // "*CA1"
    StopStream,       // "*CS1"
    ScaleUp,          // "*SU1"
    ScaleDown,        // "*SD1"
    EnergyMode,       // "*EM11"
    Scale,            // "*SC105"
    Wavelength,       // "*PW101064"
    ExternalTrigger,  // "*ET10"
    Anticipation,     // "*AN11"
    Attenuator,       // "*AT10"
    TriggerLevel,     // "*TL105.0", "*TL150.0"
};

// One command as the unit understood it.
struct CCommand {
    ECommand m_eCode = ECommand::Version;
    int m_nChannel = 0;        // 1 or 2; 0 for the commands that concern the whole unit
    double m_dArgument = 0.0;  // the number after the channel digit, where there is one
    std::string m_strText;     // exactly as received
};

}  // namespace kelvra
