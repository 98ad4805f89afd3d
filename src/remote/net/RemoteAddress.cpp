/*
 * Reads and writes the remote interface's listen address in the form [ADDRESS:]PORT. Parse returns
 * either an SRemoteAddress or a message for the user built by Invalid, and Text writes the form
 * that Parse reads back.
 */
#include "remote/net/RemoteAddress.h"

#include <algorithm>

namespace {

std::variant<SRemoteAddress, QString> Invalid(const QString& strText, const QString& strWhy)
{
    // The message quotes the text as the user gave it, before trimming.
    return QString(
               "\"%1\" is no remote address: %2. Write [ADDRESS:]PORT, such as 5025 or "
               "127.0.0.1:5025.")
        .arg(strText, strWhy);
}

}  // namespace

QString SRemoteAddress::Text() const
{
    // An IPv6 address goes in brackets so that the port's colon stays apart from the address's own
    // colons.
    const QString strHost = address.protocol() == QAbstractSocket::IPv6Protocol
                                ? QString("[%1]").arg(address.toString())
                                : address.toString();
    return QString("%1:%2").arg(strHost).arg(nPort);
}

std::variant<SRemoteAddress, QString> SRemoteAddress::Parse(const QString& strText)
{
    const QString strTrimmed = strText.trimmed();
    QString strHost;
    QString strPort = strTrimmed;
    if (strTrimmed.startsWith('[')) {
        // For "[::1]:5025", nClose is 4, so the host is "::1" and the port is "5025".
        const qsizetype nClose = strTrimmed.indexOf("]:");
        if (nClose < 0) {
            return Invalid(strText, "an IPv6 address in brackets is followed by :PORT");
        }
        strHost = strTrimmed.mid(1, nClose - 1);
        strPort = strTrimmed.mid(nClose + 2);
    } else if (const qsizetype nColon = strTrimmed.lastIndexOf(':'); nColon >= 0) {
        strHost = strTrimmed.left(nColon);
        strPort = strTrimmed.mid(nColon + 1);
        if (strHost.contains(':')) {
            return Invalid(strText, "an IPv6 address goes in brackets");
        }
    }
    bool bNumber = false;
    const uint nPort = strPort.toUInt(&bNumber);
    // toUInt takes a leading '+' or blanks; a port is digits alone.
    const bool bDigits =
        !strPort.isEmpty() &&
        std::all_of(strPort.begin(), strPort.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    if (!bNumber || !bDigits || nPort < 1 || nPort > 65535) {
        return Invalid(strText, "the port is a number from 1 to 65535");
    }
    SRemoteAddress remote;
    remote.nPort = static_cast<quint16>(nPort);
    // An empty host keeps the default loopback address; "localhost" matches in any case because
    // setAddress reads only literals.
    if (strHost.compare("localhost", Qt::CaseInsensitive) == 0) {
        remote.address = QHostAddress::LocalHost;
    } else if (!strHost.isEmpty() && !remote.address.setAddress(strHost)) {
        return Invalid(strText, QString("\"%1\" is no IP address").arg(strHost));
    }
    return remote;
}
