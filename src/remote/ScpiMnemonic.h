#pragma once

#include <string_view>

// Whether a written mnemonic names the one given in its long form, where the capitals make
// the short form ("STATistics"): either form in full, in any case, and nothing between
// ("STAT", "statistics", but not "STATIS").
bool MatchesScpiMnemonic(std::string_view written, std::string_view longForm);
