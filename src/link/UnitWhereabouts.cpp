/*
 * Stores the open port's name in the link state, together with the stable link found for that
 * name.
 */
#include "link/UnitWhereabouts.h"

#include "link/StablePortLink.h"

void RememberWhereTheUnitIs(CLinkState& state, const CUnitPort& port)
{
    state.m_strPortPath = port.PortName();
    state.m_strStableLink = CStablePortLink::Find(state.m_strPortPath);
}
