#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>

// A file system that stalls, as a USB stick or a network share does: a named pipe that the
// program records into and that only takes bytes while the test reads them. Until then its
// few kilobytes fill up and every further write of the program blocks.
class CStallingFile {
public:
    CStallingFile()
    {
        static int nFile = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("zentrix-stall-" + std::to_string(::getpid()) + "-" + std::to_string(nFile++));
        if (::mkfifo(m_path.c_str(), 0600) != 0) {
            throw std::runtime_error("no named pipe");
        }
        // Opened first, without waiting, so the program's open for writing finds a reader.
        m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            throw std::runtime_error("named pipe cannot be read");
        }
        constexpr int kSmallestPipe = 4096;
        ::fcntl(m_fd, F_SETPIPE_SZ, kSmallestPipe);
    }
    ~CStallingFile()
    {
        ::close(m_fd);
        std::filesystem::remove(m_path);
    }
    CStallingFile(const CStallingFile&) = delete;
    CStallingFile& operator=(const CStallingFile&) = delete;

    std::string Path() const { return m_path.string(); }

    // Takes everything the program writes until it closes the file. Only once the program has
    // opened it: before that the pipe reads as ended.
    std::string ReadUntilClosed()
    {
        std::string text;
        char buffer[65536];
        for (;;) {
            pollfd request{m_fd, POLLIN, 0};
            constexpr int kGiveUpMs = 20000;
            if (::poll(&request, 1, kGiveUpMs) <= 0) {
                throw std::runtime_error("the program neither wrote nor closed the file");
            }
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EAGAIN) {
                return text;
            }
        }
    }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};
