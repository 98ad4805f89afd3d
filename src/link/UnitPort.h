#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/ByteSource.h"

// The port as the command side of the link sees it: open by name, write whole commands, read
// the few replies, close. The program's one is the serial port; tests script a unit behind it
// and see every command in order.
class CUnitPort : public CByteSource {
public:
    // Remembers the name as the chosen port and opens it at the unit's baud rate; 1 or 0, and
    // the port is closed after a failure.
    virtual int OpenNamed(const std::string& strPortName) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Writes the command in one piece; the number of bytes written, or -1.
    virtual int WriteCommand(std::string_view command) = 0;
    // A command for a port that was closed or let go meanwhile is dropped: the sequences and
    // their pauses go on the same whether or not a unit is there to take it.
    void WriteIfOpen(std::string_view command)
    {
        if (IsOpen()) {
            WriteCommand(command);
        }
    }
    // What went wrong with the last failed Open, for the user.
    virtual std::string ErrorText() const = 0;
    virtual std::string PortName() const = 0;
    // Every connection runs at the unit's baud rate, whatever was set before.
    virtual void UseUnitBaudRate() = 0;
    // Whether the line behind the open port has gone (unplugged, or hung up at the far end),
    // which tells a reply that never came from a unit that is no longer there. A port that
    // cannot tell says no.
    virtual bool HasHungUp() { return false; }
};
