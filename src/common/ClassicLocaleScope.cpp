#include "common/ClassicLocaleScope.h"

namespace {

// Made once and kept for the life of the program; threads only read it.
locale_t ClassicLocale()
{
    static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return classic;
}

}  // namespace

// Should the "C" locale object ever be missing, uselocale(0) changes nothing and returns the
// thread's locale, so the texts merely follow the process's locale as before.
CClassicLocaleScope::CClassicLocaleScope() : m_previous(::uselocale(ClassicLocale())) {}

CClassicLocaleScope::~CClassicLocaleScope()
{
    ::uselocale(m_previous);
}
