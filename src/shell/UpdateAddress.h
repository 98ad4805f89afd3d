#pragma once

#include <string>

class CProfileStore;

// Where the version file is published: the download server, followed by the file's fixed
// path. The server comes from the environment variable ZENTRIX_UPDATE_SERVER when it is set,
// else from the entry "Server" of the profile section "Update", else the maker's server.
class CUpdateAddress {
public:
    static constexpr const char* kEnvironmentVariable = "ZENTRIX_UPDATE_SERVER";
    static constexpr const char* kSection = "Update";
    static constexpr const char* kEntry = "Server";
    static constexpr const char* kDefaultServer = "http://www.kelvra-instruments.example";
    static constexpr const char* kVersionFilePath = "/software/update/Zentrix_Kelvra.txt";

    // "http://host[:port]" plus the path; a "/" at the server's end is not doubled.
    static std::string Read(const CProfileStore& profile);
};
