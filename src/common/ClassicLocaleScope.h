#pragma once

#include <locale.h>
#include <clocale>

// While it lives, printf, strftime and their kin format on the calling thread as in the "C"
// locale ("0.25", "Monday, 14 December"), whatever locale the process has been given. The
// unit's commands, the acquisition files and the range texts are C-locale texts: a desktop in
// a decimal-comma language must not turn "*TL150.0" into "*TL150,0", which the unit cannot
// parse. Only the calling thread is affected, so other threads and the desktop's language in
// Qt's own widgets stay as they are.
class CClassicLocaleScope {
public:
    CClassicLocaleScope();
    ~CClassicLocaleScope();

    CClassicLocaleScope(const CClassicLocaleScope&) = delete;
    CClassicLocaleScope& operator=(const CClassicLocaleScope&) = delete;

private:
    locale_t m_previous;
};
