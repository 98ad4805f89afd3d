#pragma once

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

// A disk that fills up at a given file size, as this process sees it: a write that reaches the
// size is cut short, and the next one fails, as on a full file system. Making a small file
// system of our own would take root; a file size limit does not. The limit holds for every
// file the process writes, so it is set only for the life of this object.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t nBytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &m_before) != 0) {
            throw std::runtime_error("no file size limit to read");
        }
        // The kernel signals a write past the limit, and the signal would end the test; ignored,
        // the write fails with EFBIG instead.
        m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = nBytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            std::signal(SIGXFSZ, m_signalBefore);
            throw std::runtime_error("file size limit refused");
        }
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signalBefore);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signalBefore)(int) = SIG_DFL;
};
