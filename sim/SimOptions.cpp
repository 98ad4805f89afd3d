/*
 * Turns command-line arguments into CSimOptions through a table that maps each option name to a
 * function that applies it. Parse works in two passes. The first matches every argument against
 * the table and pairs each value-taking option with the next argument. The second applies the
 * options, running every input-replacing --headN first so it cannot wipe out tuning given earlier
 * on the command line. An unknown option, a missing value or a bad number throws
 * std::invalid_argument.
 */
#include "sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "sim/HeadCatalog.h"

namespace kelvra {

namespace {

template <typename T>
T Number(std::string_view option, std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x", an empty string, a leading space or '+', and
    // out-of-range values all throw. For unsigned types "-1" throws as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("invalid number '" + std::string(text) + "' for " +
                                    std::string(option));
    }
    return value;
}

double Positive(std::string_view option, std::string_view text)
{
    const double value = Number<double>(option, text);
    // The negation also rejects NaN, which from_chars accepts from "nan".
    if (!(value > 0.0)) {
        throw std::invalid_argument(std::string(option) + " needs a number above 0");
    }
    return value;
}

size_t InputIndex(std::string_view option, std::string_view text)
{
    const int input = Number<int>(option, text);
    if (input != 1 && input != 2) {
        throw std::invalid_argument(std::string(option) + " needs input 1 or 2");
    }
    // Maps input 1 to index 0 and input 2 to index 1.
    return static_cast<size_t>(input - 1);
}

using CApply = std::function<void(CSimOptions&, size_t input, std::string_view option,
                                  std::string_view value)>;

struct COption {
    std::string_view m_name;  // per-input options take the input's digit right after the name
    bool m_bPerInput;
    bool m_bTakesValue;
    // Receives the input index (0 for options that are not per input), the argument text as given,
    // and the value (empty when the option takes none).
    CApply m_apply;
    // Replaces the whole input, so it applies before the options that tune the input.
    bool m_bReplacesInput = false;
};

const std::vector<COption>& Options()
{
    // Built once on first use; the table order is the order Find tries names in.
    static const std::vector<COption> kOptions = {
        {"--head", true, true,
         [](CSimOptions& o, size_t input, std::string_view option, std::string_view value) {
             const int type = Number<int>(option, value);
             if (type != CDetectorHead::kNone && !CHeadCatalog::IsSupportedType(type)) {
                 throw std::invalid_argument("unknown head type " + std::string(value));
             }
             // The catalogue head and its default laser replace everything set on this input so
             // far, which is why Parse applies this option before all others.
             o.m_config.m_inputs[input] = CInputConfig::ForHead(type);
         },
         true},
        {"--power", true, true,
         [](CSimOptions& o, size_t input, std::string_view option, std::string_view value) {
             o.m_config.m_inputs[input].m_signal.m_dPowerW = Positive(option, value);
         }},
        {"--energy", true, true,
         [](CSimOptions& o, size_t input, std::string_view option, std::string_view value) {
             o.m_config.m_inputs[input].m_signal.m_dPulseJ = Positive(option, value);
         }},
        {"--rate", true, true,
         [](CSimOptions& o, size_t input, std::string_view option, std::string_view value) {
             o.m_config.m_inputs[input].m_signal.m_dRepetitionHz = Positive(option, value);
         }},
        {"--energy-mode", true, false,
         [](CSimOptions& o, size_t input, std::string_view, std::string_view) {
             o.m_config.m_inputs[input].m_bEnergyMode = true;
         }},
        {"--noise", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             // Zero is allowed here, unlike in the Positive options, and the one value goes to
             // both inputs.
             const double noise = Number<double>(option, value);
             if (noise < 0.0) {
                 throw std::invalid_argument("--noise cannot be negative");
             }
             for (CInputConfig& input : o.m_config.m_inputs) {
                 input.m_signal.m_dNoise = noise;
             }
         }},
        {"--seed", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             // A negative value or one above 4294967295 throws.
             o.m_config.m_nSeed = Number<uint32_t>(option, value);
         }},
        {"--flood", false, false,
         [](CSimOptions& o, size_t, std::string_view, std::string_view) {
             o.m_config.m_eMode = EStreamMode::Flood;
         }},
        {"--unpaced", false, false,
         [](CSimOptions& o, size_t, std::string_view, std::string_view) {
             o.m_config.m_eMode = EStreamMode::Unpaced;
         }},
        {"--bad-pairs", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             // Zero or a negative count is accepted; CPairFramer::IsNth treats both as never.
             o.m_config.m_faults.m_nBadPairEvery = Number<int>(option, value);
         }},
        {"--drop-bytes", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_nDropByteEvery = Number<int>(option, value);
         }},
        {"--status-index8", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             // The value names an input, not a count. Giving the option twice, once with 1 and
             // once with 2, sets the fault on both inputs.
             o.m_config.m_faults.m_statusIndex8[InputIndex(option, value)] = true;
         }},
        {"--short-status", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_statusReply[InputIndex(option, value)] = EReplyFault::Short;
         }},
        {"--no-status", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_statusReply[InputIndex(option, value)] = EReplyFault::Missing;
         }},
        {"--short-connector", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_connectorReply[InputIndex(option, value)] = EReplyFault::Short;
         }},
        {"--no-connector", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_connectorReply[InputIndex(option, value)] = EReplyFault::Missing;
         }},
        {"--hang-up-after", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_nHangUpAfterBytes = Number<uint64_t>(option, value);
         }},
        {"--drop-out-after", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_nDropOutAfterBytes = Number<uint64_t>(option, value);
         }},
        {"--drop-out-for", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_dDropOutSeconds = Positive(option, value);
         }},
        {"--stable-link", false, true,
         [](CSimOptions& o, size_t, std::string_view, std::string_view value) {
             // The path is taken as given, without any check.
             o.m_config.m_strStableLink = std::string(value);
         }},
        {"--over-rate", false, true,
         [](CSimOptions& o, size_t, std::string_view option, std::string_view value) {
             o.m_config.m_faults.m_dRateFactor = Positive(option, value);
         }},
        {"--verbose", false, false,
         [](CSimOptions& o, size_t, std::string_view, std::string_view) { o.m_bVerbose = true; }},
        {"--help", false, false,
         [](CSimOptions& o, size_t, std::string_view, std::string_view) { o.m_bHelp = true; }},
    };
    return kOptions;
}

// Finds the option an argument names; input receives the digit of a per-input option.
const COption* Find(std::string_view argument, size_t& input)
{
    for (const COption& option : Options()) {
        // Options that are not per input must match exactly.
        if (!option.m_bPerInput && argument == option.m_name) {
            return &option;
        }
        // A per-input name must be followed by exactly one character. "--energy-mode1" therefore
        // does not match "--energy", and "--head" or "--head3" match nothing.
        const bool hasDigit = argument.size() == option.m_name.size() + 1 &&
                              argument.substr(0, option.m_name.size()) == option.m_name;
        if (option.m_bPerInput && hasDigit && (argument.back() == '1' || argument.back() == '2')) {
            // '1' gives index 0, '2' gives index 1.
            input = static_cast<size_t>(argument.back() - '1');
            return &option;
        }
    }
    return nullptr;
}

struct CGivenOption {
    const COption* m_pOption = nullptr;
    size_t m_nInput = 0;
    // These views point into Parse's args, which outlive every use inside Parse.
    std::string_view m_name;
    std::string_view m_value;
};

}  // namespace

CSimOptions CSimOptions::Parse(const std::vector<std::string>& args)
{
    std::vector<CGivenOption> given;
    for (size_t i = 0; i < args.size(); ++i) {
        CGivenOption option;
        option.m_name = args[i];
        option.m_pOption = Find(args[i], option.m_nInput);
        if (!option.m_pOption) {
            throw std::invalid_argument("unknown option '" + args[i] + "'");
        }
        if (option.m_pOption->m_bTakesValue) {
            // The next argument is taken as the value even when it starts with "--": "--power1
            // --seed" hands "--seed" to --power1, which then fails as a number.
            if (i + 1 == args.size()) {
                throw std::invalid_argument(args[i] + " needs a value");
            }
            option.m_value = args[++i];
        }
        given.push_back(option);
    }
    // The partition is stable, so the --head options run first in their given order, then the rest
    // in theirs; a repeated option ends with its last value. "--power1 7 --head1 2" keeps the 7 W.
    std::stable_partition(given.begin(), given.end(), [](const CGivenOption& option) {
        return option.m_pOption->m_bReplacesInput;
    });
    // The result starts from the defaults: head 3 on input 1 and head 3004 on input 2.
    CSimOptions result;
    for (const CGivenOption& option : given) {
        // The full argument text, digit included, is passed on, so error messages name options
        // such as "--power1".
        option.m_pOption->m_apply(result, option.m_nInput, option.m_name, option.m_value);
    }
    return result;
}

std::string CSimOptions::Usage()
{
    return R"(Usage: kelvra-sim [options]

Runs a simulated Kelvra interface unit on a pseudo-terminal. The first line printed is the
terminal to connect to (for instance: zentrix /dev/pts/5). Runs until interrupted (Ctrl+C)
or terminated, or until its line hangs up.

Heads and laser (N is the input, 1 or 2):
  --headN TYPE        head on input N: 2, 3 (thermal), 1003, 1004, 3004 (energy),
                      3005 (photodiode), or 0 for none; default 3 on input 1, 3004 on input 2
  --powerN WATTS      power the head's reading settles at
  --energyN JOULES    energy of each pulse
  --rateN HZ          pulse repetition rate
  --energy-modeN      a thermal head starts in energy mode
  --noise FRACTION    relative noise of every reading, both inputs (0 for none)
  --seed N            seed of the noise

Stream:
  --flood             keep the link full: 46,080 samples per second over both inputs
  --unpaced           send as fast as the terminal takes the bytes

Faults:
  --bad-pairs N        every Nth sample pair fits neither channel
  --drop-bytes N       every Nth sample pair loses its second byte
  --status-index8 N    input N's status reply ends with a record of index 8
  --short-status N     input N's status reply is cut in half
  --no-status N        input N's status reply is left out
  --short-connector N  input N's head record reply is cut in half
  --no-connector N     input N's head record reply is left out
  --hang-up-after N    hang the line up after N bytes
  --drop-out-after N   drop out after N bytes on each line: the line hangs up, and the
                       unit comes back, freshly powered on, on a new terminal
  --drop-out-for SECS  how long a drop-out lasts (default 3)
  --over-rate FACTOR   stream FACTOR times faster than the link can carry

Line:
  --stable-link PATH  keep a symbolic link at PATH pointing at the present terminal, as
                      /dev/serial/by-id/ links point at a USB adapter's present tty

  --verbose           print every command received and any input ignored
  --help              print this text
)";
}

}  // namespace kelvra
