#pragma once

#include <cstddef>

#include "remote/ScpiCommandTable.h"

// The commands Zentrix answers to, one table for every connection (docs/remote.md lists them).
const CScpiCommandTable& ZentrixScpiCommands();

// One FETCh:POINts? answer holds at most this many points; the rest wait for the next ask.
constexpr size_t kMaxPointsPerAnswer = 50000;
