// kelvra-sim: a simulated Kelvra unit on a pseudo-terminal, for running Zentrix without one.

#include <signal.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "sim/SimOptions.h"
#include "sim/SimulatedUnit.h"

namespace {

constexpr long kLogPollNanoseconds = 200'000'000;

// Ignored input may be binary; show it the way a terminal log can.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        if (std::isprint(c)) {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown;
}

// Prints the entries added to a log since the last call.
void PrintNew(const std::vector<std::string>& entries, size_t& shown, const char* label)
{
    for (; shown < entries.size(); ++shown) {
        std::cerr << label << Printable(entries[shown]) << '\n';
    }
}

int Run(const kelvra::CSimOptions& options)
{
    // Block the stop signals before any thread starts, so they are only taken by the wait
    // below and the unit's thread never sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    kelvra::CSimulatedUnit unit(options.m_config);
    std::cout << unit.Start() << std::endl;
    std::cerr << "Simulated Kelvra unit ready on " << unit.SlavePath() << "; Ctrl+C stops it.\n";

    size_t commandsShown = 0;
    size_t ignoredShown = 0;
    int nDropOutsShown = 0;
    int nReturnsShown = 0;
    const timespec logPoll{0, kLogPollNanoseconds};
    while (sigtimedwait(&stopSignals, nullptr, &logPoll) < 0 && !unit.IsHungUp()) {
        for (; nDropOutsShown < unit.DropOuts(); ++nDropOutsShown) {
            std::cerr << "Dropped out.\n";
        }
        for (; nReturnsShown < unit.Returns(); ++nReturnsShown) {
            std::cerr << "Back on " << unit.SlavePath() << ".\n";
        }
        if (options.m_bVerbose) {
            PrintNew(unit.ReceivedCommands(), commandsShown, "received: ");
            PrintNew(unit.IgnoredInput(), ignoredShown, "ignored: ");
        }
    }
    if (unit.IsHungUp()) {
        std::cerr << "The line hung up.\n";
    }
    unit.Stop();
    std::cerr << "Sent " << unit.SamplesSent(1) << " samples on channel 1, " << unit.SamplesSent(2)
              << " on channel 2, " << unit.BytesSent() << " bytes; " << unit.SamplesDiscarded()
              << " samples lost to a blocked line.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    kelvra::CSimOptions options;
    try {
        options = kelvra::CSimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "kelvra-sim: " << error.what() << "\nTry 'kelvra-sim --help'.\n";
        return 2;
    }
    if (options.m_bHelp) {
        std::cout << kelvra::CSimOptions::Usage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "kelvra-sim: " << error.what() << '\n';
        return 1;
    }
}
