/*
 * Runs the whole update check, with the HTTP version source and the desktop opener, against
 * servers on 127.0.0.1. An in-process Qt server gives canned replies, hangs, redirects and acts as
 * a proxy; a Python server gives cut-off or compressed bodies and TLS. The recording prompt is
 * told beforehand which message or question to expect, and cleanup verifies that each one was
 * shown. Pages the check opens reach openedByDesktop through URL handlers. Proxy variables are
 * unset at the start and after every test, because one test sets one.
 */
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QTest>
#include <QUrl>

#include "LocalHttpServer.h"
#include "PythonHttpServer.h"
#include "gui_support/RecordingPrompt.h"
#include "update/UpdateCheck.h"
#include "update/gui/DesktopUrlOpener.h"
#include "update/gui/HttpVersionSource.h"

namespace {

// Bounds the wait on hung servers. The failure test requires a check to end within ten times this,
// 3000 ms, and for hangs to last at least this long.
constexpr int kShortTimeoutMs = 300;
const QString kNotes = "https://example.invalid/notes";

std::string NewerText(uint32_t dwRunningHigh, uint32_t dwRunningLow, uint32_t dwPublishedHigh,
                      uint32_t dwPublishedLow)
{
    return CUpdateCheck::NewerVersionText(dwRunningHigh, dwRunningLow, dwPublishedHigh,
                                          dwPublishedLow);
}

}  // namespace

// The whole check against a real HTTP server on this machine. What reaches the desktop's
// "open" is caught by URL handlers, so no browser starts.
class UpdateCheckHttpTest : public QObject {
    Q_OBJECT

public slots:
    // Must keep this name, because initTestCase registers it by string. Fully encoded text makes
    // the recorded addresses comparable with the expected strings.
    void openedByDesktop(const QUrl& url) { m_opened << url.toString(QUrl::FullyEncoded); }

private:
    CRecordingPrompt m_prompt;
    // Used for the hang tests; the patient source has no explicit time-out.
    CHttpVersionSource m_source{kShortTimeoutMs};
    // For servers that always end their replies: a TLS handshake and a Python server starting
    // on a loaded machine may take longer than the short time-out, which those tests do not test.
    CHttpVersionSource m_patientSource;
    CDesktopUrlOpener m_opener;
    QStringList m_opened;

    CUpdateCheck MakeCheck(const QString& strRunningVersion)
    {
        // The empty lookup means Run is given the address itself, not a resource id.
        return CUpdateCheck({m_prompt, m_source, m_opener, {}, strRunningVersion.toStdString()});
    }
    void RunCheck(const QString& strAddress, const QString& strRunningVersion = "1.0.2.0")
    {
        MakeCheck(strRunningVersion).Run(strAddress.toStdString());
    }
    void RunPatientCheck(const QString& strAddress)
    {
        CUpdateCheck({m_prompt, m_patientSource, m_opener, {}, "1.0.2.0"})
            .Run(strAddress.toStdString());
    }

    // Requests to 127.0.0.1 must not go through a proxy the machine may name.
    static void UnsetProxy()
    {
        // Both lower and upper case are cleared, because either spelling may be read.
        for (const char* pszVariable : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"}) {
            qunsetenv(pszVariable);
        }
    }

private slots:
    void initTestCase()
    {
        UnsetProxy();
        // Handlers are set for file and javascript too, so that a wrongly opened address is
        // recorded rather than reaching the desktop.
        for (const char* pszScheme : {"http", "https", "file", "javascript"}) {
            QDesktopServices::setUrlHandler(pszScheme, this, "openedByDesktop");
        }
    }
    void cleanupTestCase()
    {
        for (const char* pszScheme : {"http", "https", "file", "javascript"}) {
            QDesktopServices::unsetUrlHandler(pszScheme);
        }
    }
    void init() { m_opened.clear(); }
    void cleanup()
    {
        UnsetProxy();
        // Fails the test if any expected message or question was not shown.
        QVERIFY(m_prompt.AllShown());
    }

    void outcomeOfThePublishedVersion_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("opened");

        const QString kNewer = QString::fromStdString(NewerText(65536, 131072, 65536, 131073));
        QCOMPARE(kNewer,
                 "You currently use version 1.0.2.0 of this program. The newest version 1.0.2.1 "
                 "is available online. Do you want to see more information?");
        const QString kUpToDate = CUpdateCheck::kUpToDateText;
        // The page ends with CR LF, yet the Yes row expects it opened without them.
        const QByteArray kNewerWithNotes = "65536|131073|" + kNotes.toLatin1() + "\r\n";

        QTest::newRow("newer, Yes")
            << "1.0.2.0" << kNewerWithNotes << kNewer << true << true << QStringList{kNotes};
        QTest::newRow("newer, No")
            << "1.0.2.0" << kNewerWithNotes << kNewer << true << false << QStringList{};
        QTest::newRow("newer without a page")
            << "1.0.2.0" << QByteArray("65536|131073") << kNewer << true << true << QStringList{};
        // The page is a local program rather than a web address, so nothing is opened even though
        // the answer is Yes.
        QTest::newRow("newer with a local program")
            << "1.0.2.0" << QByteArray("65536|131073|/usr/bin/xterm") << kNewer << true << true
            << QStringList{};
        QTest::newRow("spaces before the numbers") << "1.0.2.0"
                                                   << "  65536| \t131073|" + kNotes.toLatin1()
                                                   << kNewer << true << true << QStringList{kNotes};
        // Changing the low word to the running one makes the versions equal, so the outcome is the
        // up-to-date message.
        QTest::newRow("equal") << "1.0.2.0"
                               << QByteArray(kNewerWithNotes).replace("131073", "131072")
                               << kUpToDate << false << false << QStringList{};
        QTest::newRow("high lower, low higher")
            << "2.0.0.5" << QByteArray("65545|9|" + kNotes.toLatin1()) << kUpToDate << false
            << false << QStringList{};
        QTest::newRow("letters only") << "1.0.2.0" << QByteArray("no version here") << kUpToDate
                                      << false << false << QStringList{};

        // One read takes 512 bytes; the text is what fits before the terminator.
        const QByteArray kLongPage = "https://example.invalid/" + QByteArray(600, 'a');
        QTest::newRow("600 bytes") << "1.0.2.0"
                                   << "65536|131073|" + kLongPage << kNewer << true << true
                                   << QStringList{kLongPage.left(511 - 13)};
    }
    void outcomeOfThePublishedVersion()
    {
        QFETCH(QString, running);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        QFETCH(bool, question);
        QFETCH(bool, answer);
        QFETCH(QStringList, opened);

        CLocalHttpServer server;
        server.Answer(reply);
        if (question) {
            m_prompt.ExpectQuestion(shown.toStdString(), answer);
        } else {
            m_prompt.ExpectMessage(shown.toStdString());
        }
        RunCheck(server.Address(), running);
        QCOMPARE(m_opened, opened);
    }

    void checksWithoutAVersionFileSayTheyFailed_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty reply") << "empty";
        QTest::newRow("error status") << "404";
        QTest::newRow("no server") << "none";
        QTest::newRow("server never answers") << "never";
        QTest::newRow("server hangs after its headers") << "headers";
        QTest::newRow("server hangs inside the body") << "half a body";
        QTest::newRow("redirect to a file") << "file";
        QTest::newRow("address of a file") << "file address";
    }
    void checksWithoutAVersionFileSayTheyFailed()
    {
        QFETCH(QString, answer);
        // Held by pointer so that the "none" row can destroy it, leaving an address where nothing
        // listens.
        auto pServer = std::make_unique<CLocalHttpServer>();
        QString strAddress = pServer->Address();
        if (answer == "empty") {
            pServer->Answer({});
        } else if (answer == "404") {
            pServer->AnswerStatus("404 Not Found");
        } else if (answer == "none") {
            pServer.reset();
        } else if (answer == "never") {
            pServer->NeverAnswer();
        } else if (answer == "headers" || answer == "half a body") {
            // A body longer than one read, so that only its end would complete the reply.
            const QByteArray body = "65536|131073|https://example.invalid/" + QByteArray(600, 'a');
            pServer->Answer(body);
            // 0 hangs right after the headers; 300 hangs part way through the 600-odd-byte body.
            pServer->HangInsideBody(answer == "headers" ? 0 : 300);
        } else if (answer == "file") {
            pServer->Redirect("file:///etc/passwd");
        } else {
            // The file address is passed straight to Run, not reached by a redirect.
            strAddress = "file:///etc/hostname";
        }
        m_prompt.ExpectMessage(CUpdateCheck::kCheckFailedText);
        QElapsedTimer elapsed;
        elapsed.start();
        RunCheck(strAddress);
        QVERIFY2(elapsed.elapsed() < 10 * kShortTimeoutMs, "the time-out did not end the wait");
        // For the hangs, a wait shorter than the time-out would mean the check gave up for some
        // other reason.
        if (answer == "never" || answer == "headers" || answer == "half a body") {
            QVERIFY(elapsed.elapsed() >= kShortTimeoutMs);
        }
    }

    // Only a reply that ends well is read, however much of its body came before the fault:
    // the start of a version file is not the version file.
    void repliesThatFailBeforeTheirEndSayTheCheckFailed_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("failed");
        QTest::newRow("whole body") << "body" << false;
        QTest::newRow("whole compressed body") << "gzip" << false;
        QTest::newRow("body cut off") << "cut-body" << true;
        QTest::newRow("body that cannot be decompressed") << "broken-gzip" << true;
    }
    void repliesThatFailBeforeTheirEndSayTheCheckFailed()
    {
        QFETCH(QString, mode);
        QFETCH(bool, failed);
        // Longer than one read, so that a reader which stops there never sees the fault.
        const QString strBody = "65536|131073|" + kNotes + "/" + QString(2000, 'a');
        // The mode names a behaviour of version_server.py. The body is 2000 bytes longer than
        // needed, so a fault comes only after the first read.
        CPythonHttpServer server(mode, strBody);
        QVERIFY(server.IsListening());
        if (failed) {
            m_prompt.ExpectMessage(CUpdateCheck::kCheckFailedText);
        } else {
            // Answered No so that a whole body opens nothing.
            m_prompt.ExpectQuestion(NewerText(65536, 131072, 65536, 131073), false);
        }
        RunPatientCheck(server.Address());
    }

    // A request to an https address is never redirected into the clear; from one https
    // server to another it goes on.
    void redirectFromHttpsNeverGoesToHttp()
    {
        CTestCertificate certificate;
        QVERIFY(certificate.IsMade());
        // Changes the default SSL configuration, so it must come before the check makes its
        // requests.
        certificate.Trust();
        CPythonHttpServer httpsTarget("body", "65536|131072|", &certificate);
        CLocalHttpServer httpTarget;
        httpTarget.Answer("65536|131072|");
        // The first target is the https server and the second the plain http one, which must be
        // refused.
        for (const QString& strTarget : {httpsTarget.Address(), httpTarget.Address()}) {
            CPythonHttpServer server("redirect", strTarget, &certificate);
            QVERIFY(server.IsListening() && httpsTarget.IsListening());
            const bool bIntoTheClear = strTarget.startsWith("http:");
            m_prompt.ExpectMessage(bIntoTheClear ? CUpdateCheck::kCheckFailedText
                                                 : CUpdateCheck::kUpToDateText);
            RunPatientCheck(server.Address());
            QVERIFY2(m_prompt.AllShown(), qPrintable(strTarget));
        }
        // The plain target received no request, so the redirect was refused before any connection
        // was made to it.
        QCOMPARE(httpTarget.Requests().size(), 0);
    }

    void redirectToAWebAddressIsFollowed()
    {
        CLocalHttpServer server;
        server.Redirect(server.Address("/moved.txt").toLatin1());
        server.Answer("65536|131072|", "/moved.txt");
        m_prompt.ExpectMessage(CUpdateCheck::kUpToDateText);
        RunCheck(server.Address());
        // One request for the original path and one for /moved.txt.
        QCOMPARE(server.Requests().size(), 2);
    }

    void everyCheckAsksTheServerWithTheWaitCursorShown()
    {
        CLocalHttpServer server;
        server.Answer("65536|131072|");
        // Run twice to show that each check asks the server again.
        for (int i = 0; i < 2; ++i) {
            m_prompt.ExpectMessage(CUpdateCheck::kUpToDateText);
            RunCheck(server.Address());
        }
        QCOMPARE(server.Requests().size(), 2);
        const QByteArray request = server.Requests().last();
        QVERIFY2(request.startsWith("GET /software/update/Zentrix_Kelvra.txt HTTP/1.1\r\n"),
                 request.constData());
        for (const QByteArray& header : {QByteArray("\r\nUser-Agent: Update search\r\n"),
                                         QByteArray("\r\nPragma: no-cache\r\n")}) {
            QVERIFY2(request.contains(header), request.constData());
        }
        // The override cursor is recorded at the moment each request arrives.
        QCOMPARE(server.CursorsSeen(), (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
        // Gone before the outcome is shown.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void requestGoesThroughTheSystemProxy()
    {
        CLocalHttpServer proxy;
        const QString strAddress = "http://updates.invalid/software/update/Zentrix_Kelvra.txt";
        // The answer is keyed by the full address, because a proxy's request line carries it in
        // place of a path.
        proxy.Answer("65536|131072|", strAddress);  // a proxy is asked for the whole address
        // Cleanup unsets this again, so later tests connect directly.
        qputenv("http_proxy", proxy.Server().toLatin1());
        m_prompt.ExpectMessage(CUpdateCheck::kUpToDateText);
        RunCheck(strAddress);
        QCOMPARE(proxy.Requests().size(), 1);
    }

    void timersKeepRunningWhileTheServerThinks()
    {
        CLocalHttpServer server;
        server.Answer("65536|131072|");
        // Delayed by 200 ms while a 10 ms ticker runs; at least 5 ticks shows that events were
        // handled during the wait.
        server.DelayAnswers(200);
        int nTicks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&nTicks] { ++nTicks; });
        ticker.start(10);
        m_prompt.ExpectMessage(CUpdateCheck::kUpToDateText);
        RunCheck(server.Address());
        QVERIFY2(nTicks >= 5, qPrintable(QString::number(nTicks)));
    }

    void openUrlOpensOnlyWebPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("file") << "file:///etc/passwd" << QStringList{};
        QTest::newRow("script") << "javascript:alert(1)" << QStringList{};
        QTest::newRow("program") << "/usr/bin/xterm" << QStringList{};
        QTest::newRow("space") << "https://example.invalid/my notes" << QStringList{};
        QTest::newRow("double quote") << "https://example.invalid/\"notes" << QStringList{};
        QTest::newRow("control character") << "https://example.invalid/\x1bnotes" << QStringList{};
        QTest::newRow("web page") << kNotes << QStringList{kNotes};
    }
    void openUrlOpensOnlyWebPages()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, opened);
        // No server is involved: OpenUrl alone decides whether the desktop is asked.
        MakeCheck("1.0.2.0").OpenUrl(address.toStdString());
        QCOMPARE(m_opened, opened);
    }
};

QTEST_MAIN(UpdateCheckHttpTest)
#include "UpdateCheckHttpTest.moc"
