#pragma once

#include <string>

// The window program, `zentrix-window`, which `zentrix` becomes for every run with a window:
// the same process (so its id, its signals and a service manager's view stay the same) with
// the same arguments, which then loads Qt's GUI libraries. It lies beside `zentrix` in the
// build tree, and in the installed libexec folder, found relative to the program's own folder
// so that an installed tree may be moved.
class CWindowProgram {
public:
    static constexpr const char* kFileName = "zentrix-window";

    // strOwnFolder: the folder of the running program.
    static std::string Path(const std::string& strOwnFolder);
    // The folder of the running program, from /proc/self/exe.
    static std::string OwnFolder();
    // Replaces this process by the window program; returns only when it could not, having
    // told why on standard error. The exit status then.
    static int Exec(char** argv);
};
