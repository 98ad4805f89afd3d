/*
 * Resolves the named port to its real device and, for USB adapters only, scans the folder for a
 * symbolic link that resolves to the same device, returning the first such link.
 */
#include "link/StablePortLink.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "link/ComAccess.h"

namespace fs = std::filesystem;

namespace {

bool IsUsbAdapter(const fs::path& device)
{
    const std::string strName = device.filename().string();
    for (std::string_view prefix : {"ttyUSB", "ttyACM"}) {
        if (strName.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string CStablePortLink::Find(const std::string& strPortName, const std::string& strFolder)
{
    std::error_code error;
    // Error codes are used rather than exceptions: a port that does not resolve, or a folder that
    // cannot be listed, gives an empty result.
    const fs::path device = fs::canonical(ComAccess::DevicePath(strPortName), error);
    if (error || !IsUsbAdapter(device)) {
        return {};
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(strFolder, error)) {
        std::error_code entryError;
        if (entry.is_symlink(entryError) && fs::canonical(entry.path(), entryError) == device &&
            !entryError) {
            return entry.path().string();
        }
    }
    return {};
}
