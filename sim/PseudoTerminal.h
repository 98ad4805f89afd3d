#pragma once

#include <string>

namespace kelvra {

// A pseudo-terminal pair standing in for the unit's serial line: the unit answers on the
// master side and the program opens the slave path as it would open /dev/ttyUSB0. Both sides
// are raw (no echo, no CR/LF mapping, no XON/XOFF), as the binary stream needs. The terminal
// keeps a slave descriptor of its own, since the master's reads fail with EIO while no slave
// is open. Closing the master hangs the slave up: the stand-in for pulling the cable.
class CPseudoTerminal {
public:
    CPseudoTerminal() = default;
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    // Throws std::system_error when the system refuses. An open terminal is replaced by one
    // with another name.
    void Open();
    // Closes the master only; the slave side sees a hang-up.
    void HangUp();
    void Close();

    int Master() const { return m_nMaster; }
    const std::string& SlavePath() const { return m_strSlavePath; }

private:
    static void MakeRaw(int fd);
    static void CloseDescriptor(int& fd);

    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_strSlavePath;
};

}  // namespace kelvra
