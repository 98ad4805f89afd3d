/*
 * Drives the remote-interface menu item through a CFrameHarness built afresh for each test.
 * Running ID_REMOTE_INTERFACE toggles the item, and the tests check its mark, the Enabled and
 * Address entries the profile keeps, the server's bound address and limits, and that a
 * CRemoteClient gets an answer over TCP. Any message a failed turn-on must show is announced to
 * the harness prompt beforehand with ExpectMessage, and cleanup fails the test if one of them
 * never appeared. The last pair of slots is a data-driven table for SRemoteAddress::Parse, the
 * text form that both the profile and the command line use.
 */
#include <QTcpServer>
#include <QTest>

#include <memory>

#include "RemoteClient.h"
#include "gui_support/FrameHarness.h"
#include "remote/net/RemoteAddress.h"
#include "resources/Resource.h"
#include "shell/RemoteControl.h"

using namespace Resource;

// The Communication menu's "Remote Interface (SCPI)": its mark, what the profile keeps of it,
// the start of a run, and the addresses the profile and the command line may hold.
class RemoteMenuTest : public QObject {
    Q_OBJECT

private:
    // Replaced in init, so every test starts with a fresh frame and an empty profile.
    std::unique_ptr<CFrameHarness> m_pHarness;

    CRemoteControl& Remote() { return m_pHarness->m_frame.Remote(); }
    QString Profile(const char* pszEntry)
    {
        return m_pHarness->m_profile.GetProfileString(CRemoteControl::kSection, pszEntry);
    }
    void SetProfile(const char* pszEntry, const QString& strValue)
    {
        m_pHarness->m_profile.WriteProfileString(CRemoteControl::kSection, pszEntry, strValue);
    }
    // A port nothing listens on now.
    static quint16 FreePort()
    {
        // Listening on port 0 lets the system pick an unused port; probe closes when it goes out
        // of scope at return, so the port is free but nothing holds it for the caller.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

private slots:
    void init() { m_pHarness = std::make_unique<CFrameHarness>(); }
    void cleanup()
    {
        // Fails the test if a message announced with ExpectMessage never appeared; the harness is
        // then dropped, so the next init starts from nothing.
        QVERIFY(m_pHarness->m_prompt.AllShown());
        m_pHarness.reset();
    }

    void theItemTurnsTheInterfaceOnAndOffAndTheProfileKeepsIt()
    {
        QVERIFY(!m_pHarness->IsChecked(ID_REMOTE_INTERFACE));
        // A free loopback port keeps the test off the default port, which another test or program
        // may hold.
        const QString strAddress = QString("127.0.0.1:%1").arg(FreePort());
        SetProfile(CRemoteControl::kAddressEntry, strAddress);

        m_pHarness->Run(ID_REMOTE_INTERFACE);
        QVERIFY(m_pHarness->IsChecked(ID_REMOTE_INTERFACE));
        QCOMPARE(Remote().Service().Address(), strAddress);
        // A successful turn-on writes Enabled=1; turning off writes 0 further down.
        QCOMPARE(Profile(CRemoteControl::kEnabledEntry), QString("1"));
        // The client connects to the port the server reports it bound, so the query crosses a real
        // socket and the SCPI session before its answer comes back.
        CRemoteClient client(Remote().Service().Server().Address().nPort);
        QCOMPARE(client.Query("SYST:CONN?"), QByteArray("CLOS"));

        m_pHarness->Run(ID_REMOTE_INTERFACE);
        QVERIFY(!m_pHarness->IsChecked(ID_REMOTE_INTERFACE));
        QVERIFY(!Remote().IsOn());
        // Turning off closes the open client connection as well as the listener.
        QVERIFY(client.WaitClosed());
        QCOMPARE(Profile(CRemoteControl::kEnabledEntry), QString("0"));
    }

    // The test holds the default port itself (or something else on this computer does): the
    // turn-on tries the default address, is told it is in use, and writes nothing out.
    void aFirstTurnOnTriesTheDefaultAddress()
    {
        QTcpServer holder;
        // The listen result is not needed: if another program already holds the port, the turn-on
        // fails the same way.
        holder.listen(QHostAddress::LocalHost, SRemoteAddress::kDefaultPort);
        m_pHarness->m_prompt.ExpectMessage(
            QString("The remote interface cannot listen at %1: The bound address is already in use")
                .arg(CRemoteControl::kDefaultAddress)
                .toStdString());
        m_pHarness->Run(ID_REMOTE_INTERFACE);
        QVERIFY(!Remote().IsOn());
        // The default address that was tried is not saved to the profile when listening fails.
        QVERIFY(Profile(CRemoteControl::kAddressEntry).isEmpty());
    }

    void aPortInUseIsToldAndTheItemStaysUnchecked()
    {
        QTcpServer holder;
        // Port 0 again, but the holder keeps listening, so the profile's address is known to be in
        // use.
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        const QString strAddress = QString("127.0.0.1:%1").arg(holder.serverPort());
        SetProfile(CRemoteControl::kAddressEntry, strAddress);
        m_pHarness->m_prompt.ExpectMessage(
            QString("The remote interface cannot listen at %1: The bound address is already in use")
                .arg(strAddress)
                .toStdString());
        m_pHarness->Run(ID_REMOTE_INTERFACE);
        QVERIFY(!m_pHarness->IsChecked(ID_REMOTE_INTERFACE));
        // A failed turn-on leaves Enabled unwritten; it does not write 0.
        QVERIFY(Profile(CRemoteControl::kEnabledEntry).isEmpty());
    }

    void theStartListensAsTheProfileOrTheCommandLineSays()
    {
        const QString strProfileAddress = QString("127.0.0.1:%1").arg(FreePort());
        SetProfile(CRemoteControl::kAddressEntry, strProfileAddress);
        // An empty command-line address and no Enabled entry leave the interface off, even though
        // an Address entry is present.
        Remote().Start({});
        QVERIFY(!Remote().IsOn());

        SetProfile(CRemoteControl::kEnabledEntry, "1");
        // With Enabled=1, the start listens at the profile's address.
        Remote().Start({});
        QCOMPARE(Remote().Service().Address(), strProfileAddress);

        // The command line's address for this run, the profile left as it is.
        const QString strThisRun = QString("[::1]:%1").arg(FreePort());
        // The bracketed IPv6 loopback shows that the command line takes the same text form as the
        // profile.
        Remote().Start(strThisRun);
        QCOMPARE(Remote().Service().Address(), strThisRun);
        QCOMPARE(Profile(CRemoteControl::kAddressEntry), strProfileAddress);
    }

    // The profile's limits apply from the next turn-on; a bad entry is told and keeps its
    // default.
    void theProfileSetsTheLimitsOnClients()
    {
        SetProfile(CRemoteControl::kAddressEntry, QString("127.0.0.1:%1").arg(FreePort()));
        SetProfile(SRemoteLimits::kMaxClientsEntry, "2");
        SetProfile(SRemoteLimits::kIdleLimitEntry, "600");
        // Limits are read at turn-on; the second Run turns the interface off, so the entries
        // changed below take effect at the next turn-on.
        m_pHarness->Run(ID_REMOTE_INTERFACE);
        QCOMPARE(Remote().Service().Server().Limits().nMaxClients, 2);
        QCOMPARE(Remote().Service().Server().Limits().nIdleSeconds, 600);
        m_pHarness->Run(ID_REMOTE_INTERFACE);

        SetProfile(SRemoteLimits::kMaxClientsEntry, "0");
        SetProfile(SRemoteLimits::kIdleLimitEntry, "ten");
        // Both bad entries are reported in one message, each naming its range and the default that
        // replaces it: MaxClients 1 to 64 falls back to 4, IdleLimit 0 to 604800 falls back to 0.
        m_pHarness->m_prompt.ExpectMessage(
            "The profile's [Remote] MaxClients=0 is no whole number from 1 to 64; 4 is used.\n"
            "The profile's [Remote] IdleLimit=ten is no whole number from 0 to 604800; 0 is "
            "used.");
        m_pHarness->Run(ID_REMOTE_INTERFACE);
        // Bad limits do not stop the turn-on.
        QVERIFY(Remote().IsOn());
        QCOMPARE(Remote().Service().Server().Limits().nMaxClients, 4);
        QCOMPARE(Remote().Service().Server().Limits().nIdleSeconds, 0);
    }

    // Each row pairs a text with what Text() reads back after parsing; an empty expectation means
    // Parse must refuse the text.
    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");  // as read back; empty: refused
        // A port alone binds the IPv4 loopback, and localhost comes back as 127.0.0.1.
        QTest::newRow("port alone") << "5025"
                                    << "127.0.0.1:5025";
        QTest::newRow("IPv4") << "192.168.1.20:6000"
                              << "192.168.1.20:6000";
        QTest::newRow("any address") << "0.0.0.0:5025"
                                     << "0.0.0.0:5025";
        QTest::newRow("localhost") << "localhost:5025"
                                   << "127.0.0.1:5025";
        QTest::newRow("IPv6") << "[::1]:5025"
                              << "[::1]:5025";
        QTest::newRow("blanks around") << " 127.0.0.1:5025 "
                                       << "127.0.0.1:5025";
        QTest::newRow("highest port") << "65535"
                                      << "127.0.0.1:65535";
        // Refused: port 0, ports above 65535, a sign before the port, a missing port, empty text,
        // a host name such as example.org, IPv6 without brackets or with an unclosed one, and an
        // IPv4 part above 255.
        QTest::newRow("port 0") << "0" << QString();
        QTest::newRow("port too high") << "65536" << QString();
        QTest::newRow("signed port") << "+5025" << QString();
        QTest::newRow("no port") << "127.0.0.1:" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("host name") << "example.org:5025" << QString();
        QTest::newRow("IPv6 without brackets") << "::1:5025" << QString();
        QTest::newRow("unclosed bracket") << "[::1:5025" << QString();
        QTest::newRow("bad IPv4") << "300.1.1.1:5025" << QString();
    }
    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        // Parse yields either the address or a message; every refusal's message is checked to name
        // the [ADDRESS:]PORT form.
        const auto parsed = SRemoteAddress::Parse(text);
        if (address.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(parsed));
            QVERIFY(std::get<QString>(parsed).contains("[ADDRESS:]PORT"));
        } else {
            QVERIFY(std::holds_alternative<SRemoteAddress>(parsed));
            QCOMPARE(std::get<SRemoteAddress>(parsed).Text(), address);
        }
    }
};

QTEST_MAIN(RemoteMenuTest)
#include "RemoteMenuTest.moc"
