#include "link/ErrorText.h"

#include <cstdio>
#include <cstring>

void CErrorText::Set(const char* pszMessage, int nError, const char* pszAdvice)
{
    // strerror() may share one buffer between threads; the reentrant form does not.
    char szSystemText[128];
    const char* pszSystemText = strerror_r(nError, szSystemText, sizeof szSystemText);

    std::lock_guard lock(m_mutex);
    std::snprintf(m_szText, sizeof m_szText, "%s: (%d) %s\n%s", pszMessage, nError, pszSystemText,
                  pszAdvice);
}

std::string CErrorText::Text() const
{
    std::lock_guard lock(m_mutex);
    return m_szText;
}
