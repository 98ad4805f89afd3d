/*
 * Sends one channel's settings and scale steps to the unit. SendParameters walks the setting table
 * for the head's type through SendCommand, which pauses after each write. ScaleUp and ScaleDown
 * check the port, the channel and the head's scale limits before StepScale writes the command and
 * moves the local scale by one.
 */
#include "link/ChannelCommands.h"

#include "link/UnitCommands.h"
#include "link/UnitSettingTable.h"

namespace {
// The unit needs this long to take in one setting before the next.
constexpr int kCommandPauseMs = 100;
}  // namespace

void CChannelCommands::SendCommand(std::string_view command)
{
    m_port.WriteIfOpen(command);
    m_pause.Pause(kCommandPauseMs);
}

void CChannelCommands::SendParameters()
{
    if (!m_channel.IsActive()) {
        return;
    }
    // Copied once, so every command in the pass uses the same values.
    const SUnitSettingValues values = m_channel.Settings().unit;
    for (const SUnitSettingRow* pRow : UnitSettingTable::SendOrder(m_channel.DetectorType())) {
        // Each row builds its command from the channel number and the field that its member
        // pointer selects.
        SendCommand(pRow->command(m_channel.m_nChannel, values.*pRow->pField));
    }
}

void CChannelCommands::ScaleUp()
{
    if (!CanStepScale()) {
        return;
    }
    // Seeded with the current scale: if GetMaxScale leaves it unchanged, no step is made. For
    // example, scale 3 with highest 5 steps to 4.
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

bool CChannelCommands::CanStepScale() const
{
    return m_port.IsOpen() && m_channel.IsActive();
}

void CChannelCommands::StepScale(std::string_view command, int nStep)
{
    // WriteCommand rather than SendCommand, so no 100 ms pause follows a scale step.
    m_port.WriteCommand(command);
    SUnitSettingValues values = m_channel.Settings().unit;
    values.m_nScale += nStep;
    m_channel.ApplyUnitSettings(values);
}
