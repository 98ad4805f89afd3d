#pragma once

#include <string>

// The texts of the unit's commands: plain ASCII beginning with "*", each written in one piece
// with no separator or terminator. The channel argument is the channel's number, 1 or 2.
namespace UnitCommands {

inline constexpr const char* kVersion = "*VER";
inline constexpr const char* kReset = "*RST";

std::string ReadStatus(int nChannel);
std::string ReadConnector(int nChannel);
std::string StartStream(int nChannel);
std::string StopStream(int nChannel);
std::string ScaleUp(int nChannel);
std::string ScaleDown(int nChannel);

std::string EnergyMode(int nChannel, int bEnergyMode);
std::string Scale(int nChannel, int nScale);
std::string Wavelength(int nChannel, int nWavelength);
std::string ExternalTrigger(int nChannel, int bExternalTrigger);
std::string Anticipation(int nChannel, int bAnticipation);
std::string Attenuator(int nChannel, int bAttenuator);
// The trigger level goes out in percent with one decimal; nLevel is in device units.
std::string TriggerLevel(int nChannel, int nLevel);

}  // namespace UnitCommands
