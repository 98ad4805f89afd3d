#include "link/ChannelCommands.h"

#include <mutex>
#include <string>

#include "link/UnitCommands.h"

namespace {
// The unit needs this long to take in one setting before the next.
constexpr int kCommandPauseMs = 100;
}  // namespace

void CChannelCommands::SendCommand(std::string_view command)
{
    if (m_port.IsOpen()) {
        m_port.WriteCommand(command);
    }
    m_pause.Pause(kCommandPauseMs);
}

void CChannelCommands::SendParameters()
{
    if (!m_channel.IsActive()) {
        return;
    }
    using namespace UnitCommands;
    const int nChannel = m_channel.m_nChannel;
    const std::string wavelength = Wavelength(nChannel, m_channel.m_nWavelength);
    SendCommand(EnergyMode(nChannel, m_channel.m_bEnergyMode));
    SendCommand(Scale(nChannel, m_channel.m_nScale));
    if (!UsesPowerHeadOrder()) {
        SendCommand(wavelength);
    }
    SendCommand(ExternalTrigger(nChannel, m_channel.m_bExternalTrigger));
    SendCommand(Anticipation(nChannel, m_channel.m_bAnticipation));
    SendCommand(Attenuator(nChannel, m_channel.m_bAttenuator));
    if (UsesPowerHeadOrder()) {
        // The head's calibrated wavelengths depend on its attenuator, so its wavelength
        // follows the attenuator state.
        SendCommand(wavelength);
    }
    SendCommand(TriggerLevel(nChannel, m_channel.m_nTriggerLevel));
}

void CChannelCommands::ScaleUp()
{
    if (!CanStepScale()) {
        return;
    }
    int nHighest = m_channel.m_nScale;
    m_channel.GetMaxScale(nHighest);
    if (nHighest >= m_channel.m_nScale + 1) {
        StepScale(UnitCommands::ScaleUp(m_channel.m_nChannel), +1);
    }
}

void CChannelCommands::ScaleDown()
{
    if (!CanStepScale()) {
        return;
    }
    int nLowest = m_channel.m_nScale;
    m_channel.GetMinScale(nLowest);
    if (nLowest <= m_channel.m_nScale - 1) {
        StepScale(UnitCommands::ScaleDown(m_channel.m_nChannel), -1);
    }
}

bool CChannelCommands::CanScaleDown() const
{
    return m_channel.CanScaleDown(m_port.IsOpen());
}

bool CChannelCommands::UsesPowerHeadOrder() const
{
    return HeadType::HasAttenuatorCalibration(m_channel.DetectorType());
}

bool CChannelCommands::CanStepScale() const
{
    return m_port.IsOpen() && m_channel.IsActive();
}

void CChannelCommands::StepScale(std::string_view command, int nStep)
{
    m_port.WriteCommand(command);
    // The sample path converts with m_nScale.
    std::lock_guard lock(m_channel.Mutex());
    m_channel.m_nScale += nStep;
}
