/*
 * Runs one update check with an HTTP version source and a desktop URL opener. The version file's
 * address is resolved from the settings before the check starts.
 */
#include "shell/UpdateCommand.h"

#include "settings/ProfileStore.h"
#include "shell/UpdateAddress.h"
#include "update/UpdateCheck.h"
#include "update/gui/DesktopUrlOpener.h"
#include "update/gui/HttpVersionSource.h"

void CUpdateCommand::Run(CPrompt& prompt, const CProfileStore& profile)
{
    const std::string strAddress = CUpdateAddress::Read(profile);
    CHttpVersionSource source;
    CDesktopUrlOpener opener;
    // The lookup answers only IDS_VERSION_FILE_ADDRESS, with the address read above, and gives any
    // other id an empty string. strAddress outlives check.
    CUpdateCheck check({prompt, source, opener, [&strAddress](int nStringId) {
                            return nStringId == CUpdateCheck::IDS_VERSION_FILE_ADDRESS
                                       ? strAddress
                                       : std::string();
                        }});
    check.Run(CUpdateCheck::IDS_VERSION_FILE_ADDRESS);
}
