#pragma once

#include "link/StreamStarter.h"
#include "link/UnitExchange.h"
#include "link/UnitStatusReader.h"

// How the connect and reconnect sequences talk to the unit before the reader thread runs.
struct SUnitTalk {
    CUnitExchange& exchange;
    CUnitStatusReader& statusReader;
    CStreamStarter& streamStarter;
};
