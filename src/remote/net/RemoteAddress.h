#pragma once

#include <QHostAddress>
#include <QString>

#include <variant>

// Where the remote interface listens, as the menu's profile entry and the command line give
// it: "[ADDRESS:]PORT". The address is an IPv4 or IPv6 literal (IPv6 in brackets, as in
// "[::1]:5025") or "localhost"; without one it is the loopback address, so that only programs
// on this computer reach the instrument unless the user names another address.
struct SRemoteAddress {
    static constexpr quint16 kDefaultPort = 5025;  // the port SCPI instruments listen on

    QHostAddress address{QHostAddress::LocalHost};
    quint16 nPort = kDefaultPort;

    // The text Parse reads back: "127.0.0.1:5025", "[::1]:5025".
    QString Text() const;

    // The address, or what is wrong with the text, for the user.
    static std::variant<SRemoteAddress, QString> Parse(const QString& strText);
};
