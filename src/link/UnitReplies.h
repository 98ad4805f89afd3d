#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "channel/DetectorChannel.h"
#include "link/RecordReply.h"
#include "link/UnitPort.h"

// Reads the unit's few replies ("*VER", "*ST", "*CM") from the port into the channels. They
// are read by the connect sequence itself, before the reader thread runs, once the pause after
// the command has given the unit time to answer: what is queued then is the whole reply.
class CUnitReplies {
public:
    explicit CUnitReplies(CUnitPort& port) : m_port(port) {}

    // Whatever text is queued, possibly empty.
    std::string ReadVersion();
    // Applies the channel's settings from its status reply. False when the reply is missing
    // or short, or when it carries the record that marks it invalid (index 8).
    bool ReadStatus(CDetectorChannel& channel);
    // Stores the head record from the connector reply. False when the reply is missing or
    // short; the channel then keeps the record it had.
    bool ReadConnector(CDetectorChannel& channel);
    // Throws away what is still queued: the rest of a reply that came short or late would
    // otherwise reach the reader thread and be taken for samples.
    void DiscardLeftovers();

private:
    // The reply when at least nLength bytes are queued and nLength of them can be read.
    std::optional<CRecordReply> ReadRecordReply(size_t nLength);

    CUnitPort& m_port;
};
