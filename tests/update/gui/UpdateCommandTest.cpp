#include <QStandardPaths>
#include <QTest>

#include "LocalHttpServer.h"
#include "gui_support/FrameHarness.h"
#include "resources/Resource.h"
#include "shell/UpdateAddress.h"
#include "update/UpdateCheck.h"

// "Check for Updates..." in the window and the setting that names the download server.
class UpdateCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's settings file moves to a test location, and the variable is set only
        // by the tests that want it, so the user's own server setting cannot interfere.
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv(CUpdateAddress::kEnvironmentVariable);
        for (const char* pszVariable : {"http_proxy", "HTTP_PROXY"}) {
            qunsetenv(pszVariable);
        }
    }
    void cleanup() { qunsetenv(CUpdateAddress::kEnvironmentVariable); }

    void serverFromEnvironmentThenProfileThenDefault()
    {
        QTemporaryDir folder;
        CProfileStore profile(folder.filePath("Zentrix.ini"));
        const std::string strPath = CUpdateAddress::kVersionFilePath;

        QCOMPARE(CUpdateAddress::Read(profile), CUpdateAddress::kDefaultServer + strPath);

        profile.WriteProfileString(CUpdateAddress::kSection, CUpdateAddress::kEntry,
                                   "http://updates.lab.invalid:8080/");
        QCOMPARE(CUpdateAddress::Read(profile), "http://updates.lab.invalid:8080" + strPath);

        qputenv(CUpdateAddress::kEnvironmentVariable, "https://mirror.invalid");
        QCOMPARE(CUpdateAddress::Read(profile), "https://mirror.invalid" + strPath);
    }

    void helpMenuChecksTheConfiguredServer()
    {
        CLocalHttpServer server;
        server.Answer("65536|1179648|https://example.invalid/notes");  // this program's 1.0.18.0
        qputenv(CUpdateAddress::kEnvironmentVariable, server.Server().toLatin1());

        CFrameHarness harness;
        harness.m_prompt.ExpectMessage(CUpdateCheck::kUpToDateText);
        harness.m_frame.Actions().Action(Resource::ID_CHECK_FOR_UPDATES)->trigger();
        QVERIFY(harness.m_prompt.AllShown());
        QCOMPARE(server.Requests().size(), 1);
    }

    // The server the window's own settings name, not one of a settings file read elsewhere.
    void helpMenuChecksTheServerOfTheWindowsSettings()
    {
        CLocalHttpServer server;
        server.Answer("65536|1179648|https://example.invalid/notes");

        CFrameHarness harness;
        harness.m_profile.WriteProfileString(CUpdateAddress::kSection, CUpdateAddress::kEntry,
                                             server.Server());
        harness.m_prompt.ExpectMessage(CUpdateCheck::kUpToDateText);
        harness.m_frame.Actions().Action(Resource::ID_CHECK_FOR_UPDATES)->trigger();
        QVERIFY(harness.m_prompt.AllShown());
        QCOMPARE(server.Requests().size(), 1);
    }
};

QTEST_MAIN(UpdateCommandTest)
#include "UpdateCommandTest.moc"
