#pragma once

#include <string>
#include <vector>

#include "sim/SimConfig.h"

namespace kelvra {

// The command line of kelvra-sim.
struct CSimOptions {
    CSimConfig m_config;
    bool m_bHelp = false;
    bool m_bVerbose = false;

    // Throws std::invalid_argument with a message for the user.
    static CSimOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace kelvra
