/*
 * Finds the window program and replaces the current process with it. An executable copy beside the
 * running program wins; otherwise the path under the libexec folder, relative to the own folder,
 * is used.
 */
#include "session/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

std::string CWindowProgram::Path(const std::string& strOwnFolder)
{
    const std::filesystem::path folder(strOwnFolder);
    const std::filesystem::path beside = folder / kFileName;
    if (::access(beside.c_str(), X_OK) == 0) {
        return beside.string();
    }
    // This path is not checked: a missing file shows up as execv's error in Exec.
    return (folder / ZENTRIX_LIBEXEC_FROM_BIN / "zentrix" / kFileName).lexically_normal().string();
}

std::string CWindowProgram::OwnFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the current directory is used.
    return error ? std::string(".") : self.parent_path().string();
}

int CWindowProgram::Exec(char** argv)
{
    const std::string strPath = Path(OwnFolder());
    ::execv(strPath.c_str(), argv);
    // errno is saved because fprintf and strerror may change it.
    const int nError = errno;
    std::fprintf(stderr, "zentrix: the window program %s cannot be started: %s\n", strPath.c_str(),
                 std::strerror(nError));
    return 1;
}
