#pragma once

#include <optional>
#include <string>

// Where the update check gets the published version file. The program asks the download
// server over HTTP; tests may answer from memory.
class CVersionSource {
public:
    virtual ~CVersionSource() = default;

    // The start of the reply's body, at most one read buffer's worth (and possibly empty);
    // nothing when the file could not be had (no server, an error status, no answer in time,
    // a reply that failed before its end).
    virtual std::optional<std::string> Fetch(const std::string& strAddress) = 0;
};
