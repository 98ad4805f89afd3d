#include "link/UnitCommands.h"

#include <cstdio>

#include "common/ClassicLocaleScope.h"

namespace UnitCommands {
namespace {

// Room for the longest command with any int argument ("*TL10-104857600.0" and the like).
constexpr size_t kMaxCommandLength = 32;

template <typename... Args>
std::string Format(const char* format, Args... args)
{
    char text[kMaxCommandLength];
    const CClassicLocaleScope classic;
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

std::string ReadStatus(int nChannel)
{
    return Format("*ST%i", nChannel);
}
std::string ReadConnector(int nChannel)
{
    return Format("*CM%i", nChannel);
}
std::string StartStream(int nChannel)
{
    return Format("*CA%i", nChannel);
}
std::string StopStream(int nChannel)
{
    return Format("*CS%i", nChannel);
}
std::string ScaleUp(int nChannel)
{
    return Format("*SU%i", nChannel);
}
std::string ScaleDown(int nChannel)
{
    return Format("*SD%i", nChannel);
}

std::string EnergyMode(int nChannel, int bEnergyMode)
{
    return Format("*EM%i%i", nChannel, bEnergyMode);
}

std::string Scale(int nChannel, int nScale)
{
    return Format("*SC%i%.2i", nChannel, nScale);
}

std::string Wavelength(int nChannel, int nWavelength)
{
    return Format("*PW%i%.5i", nChannel, nWavelength);
}

std::string ExternalTrigger(int nChannel, int bExternalTrigger)
{
    return Format("*ET%i%i", nChannel, bExternalTrigger);
}

std::string Anticipation(int nChannel, int bAnticipation)
{
    return Format("*AN%i%i", nChannel, bAnticipation);
}

std::string Attenuator(int nChannel, int bAttenuator)
{
    return Format("*AT%i%i", nChannel, bAttenuator);
}

std::string TriggerLevel(int nChannel, int nLevel)
{
    // 2048 device units are 100 %. The unit expects two digits before the point, so a level
    // below 10 % gets a leading zero; the choice is made on the unrounded value, which is why
    // 9.96 % goes out as "010.0".
    constexpr float kPercentPerUnit = 100.0f / 2048.0f;
    constexpr float kTwoDigitPercent = 10.0f;
    const float percent = static_cast<float>(nLevel) * kPercentPerUnit;
    if (percent < kTwoDigitPercent) {
        return Format("*TL%i0%.1f", nChannel, percent);
    }
    return Format("*TL%i%.1f", nChannel, percent);
}

}  // namespace UnitCommands
