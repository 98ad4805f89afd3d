#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "remote/RemoteInstrument.h"
#include "remote/ScpiError.h"
#include "remote/ScpiLineParser.h"

class CScpiErrorQueue;
class CPointCollection;

// The enable registers of IEEE 488.2's status reporting, set by *ESE and *SRE.
struct SScpiEnables {
    int nEvent = 0;           // the standard event status enable register
    int nServiceRequest = 0;  // the service request enable register
};

// What a command's handler works with: the instrument, the connection's error queue (with its
// event status) and point queues, the channel its header named, its parameter, and the answer
// a query writes.
struct SScpiCall {
    CRemoteInstrument& instrument;
    CScpiErrorQueue& errors;
    CPointCollection& points;
    SScpiEnables& enables;
    int nChannel = 1;
    const SScpiParameter* pParameter = nullptr;  // set when the command takes one
    std::string strAnswer;
};

// A command table: each command is a header pattern in SCPI's notation, what parameter it
// takes and its handler. A pattern's nodes are long forms whose capitals make the short form;
// "[:NODE]" may be left out, "#" after a node takes the channel number (1 or 2, 1 when not
// written), and a final "?" makes it a query:
//     "FETCh#[:SCALar]?", "SENSe#:WAVelength", "*IDN?"
class CScpiCommandTable {
public:
    enum class EParameter { None, One };
    using Outcome = std::optional<SScpiError>;
    using Handler = Outcome (*)(SScpiCall&);

    struct SCommand {
        struct SNode {
            std::string strLongForm;
            bool bOptional = false;
            bool bChannel = false;
        };
        std::vector<SNode> nodes;
        bool bQuery = false;
        EParameter parameter = EParameter::None;
        // A setting of the unit: held back until the line's settings go together.
        bool bSetting = false;
        Handler handler;
    };

    struct SFound {
        const SCommand* pCommand = nullptr;
        int nChannel = 1;
    };

    static constexpr int kChannels = 2;

    void Add(std::string_view pattern, EParameter parameter, Handler handler);
    // A command that changes one of the unit's settings, with one parameter.
    void AddSetting(std::string_view pattern, Handler handler);

    // The command a header names, or -113 (no such command) or -114 (no such channel).
    std::variant<SFound, SScpiError> Find(const std::vector<SScpiNode>& header, bool bQuery) const;

private:
    std::vector<SCommand> m_commands;
};
