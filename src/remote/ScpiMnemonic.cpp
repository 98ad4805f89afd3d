/*
 * Matches a written mnemonic against a long form whose leading capitals give the short form. The
 * comparison ignores case and requires the full length of one of the two forms.
 */
#include "remote/ScpiMnemonic.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string_view ShortForm(std::string_view longForm)
{
    // The short form ends at the first lower-case letter: "STATistics" gives "STAT", and an
    // all-capital form such as "OFF" is its own short form.
    const auto firstLower = std::find_if(longForm.begin(), longForm.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) != 0;
    });
    return std::string_view(longForm.begin(), firstLower);
}

}  // namespace

bool MatchesScpiMnemonic(std::string_view written, std::string_view longForm)
{
    return EqualIgnoringCase(written, longForm) || EqualIgnoringCase(written, ShortForm(longForm));
}
