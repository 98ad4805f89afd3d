/*
 * Decides what a lost link leads to: with the reconnect preference on, a unit search begins, and
 * otherwise the user is told and nothing looks. Disconnect, turning the preference off and ending
 * the recordings each call a running search off first. Every change of the search is shown through
 * the showSearchState hook.
 */
#include "session/LostUnitHandling.h"

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "link/LinkSequences.h"
#include "link/SerialUnitPort.h"
#include "link/UnitSearch.h"
#include "resources/Resource.h"
#include "session/AcquisitionCommands.h"
#include "session/ReconnectPreference.h"

using namespace Resource;

void CLostUnitHandling::OnLinkLost()
{
    // With the preference off, the unit is shown gone before the notice, and no search is started.
    if (!m_parts.reconnectPreference.IsOn()) {
        m_hooks.showUnitGone();
        m_hooks.showSearchState();
        m_parts.prompt.ErrorNotice(kLinkLostText);
        return;
    }
    m_parts.unitSearch.Begin();
    m_hooks.showSearchState();
}

void CLostUnitHandling::PollSearch()
{
    if (m_parts.unitSearch.Poll()) {
        m_hooks.showSearchState();
    }
}

void CLostUnitHandling::Disconnect()
{
    if (IsLookingForTheUnit()) {
        StopLookingForTheUnit();
    }
    m_parts.link.Disconnect();
}

void CLostUnitHandling::ToggleReconnectAutomatically()
{
    const bool bOn = !m_parts.reconnectPreference.IsOn();
    // Off means as if it had never been on: the search ends as a disconnect would end it,
    // and with it the recordings waiting for the unit.
    if (!bOn && IsLookingForTheUnit()) {
        // Answering No keeps both the search and the preference as they were, since Set is never
        // reached.
        if (AreRecordingsWaiting() && !m_parts.prompt.Question(kEndWaitingRecordingsQuestion)) {
            return;
        }
        Disconnect();
    }
    m_parts.reconnectPreference.Set(bOn);
}

bool CLostUnitHandling::IsLookingForTheUnit() const
{
    return m_parts.unitSearch.IsSearching();
}

bool CLostUnitHandling::AreRecordingsWaiting() const
{
    return !m_parts.port.IsOpen() && m_parts.acquisition.IsAnyAcquiring();
}

void CLostUnitHandling::EndRecordings()
{
    if (IsLookingForTheUnit()) {
        StopLookingForTheUnit();
    }
    // Both channels are looked at, and only those still acquiring are stopped.
    for (CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
        if (pChannel->IsAcquiring()) {
            pChannel->StopAcquisition();
        }
    }
}

void CLostUnitHandling::StopLookingForTheUnit()
{
    m_parts.unitSearch.CallOff();
    m_hooks.showSearchState();
}
