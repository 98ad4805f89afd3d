#pragma once

#include <QString>

#include <string>

// The program's texts end lines with "\r\n" or a lone "\r", as the unit's firmware and the
// message texts always have; Qt breaks lines at "\n" only. For the widget layers, not the core.
inline QString DisplayText(const std::string& text)
{
    QString display = QString::fromStdString(text);
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}
