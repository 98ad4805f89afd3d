#pragma once

#include "link/LinkState.h"
#include "link/UnitPort.h"

// Keeps where the unit was found, to look for it there again should it be lost: the port as
// opened and the stable link that leads to it now.
void RememberWhereTheUnitIs(CLinkState& state, const CUnitPort& port);
