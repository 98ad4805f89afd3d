#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RemoteClient.h"
#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "link/LinkSequences.h"
#include "link/UnitCommands.h"
#include "remote/ScpiText.h"
#include "remote/app/RemoteSettingsChange.h"
#include "remote/net/RemoteService.h"
#include "resources/Resource.h"
#include "resources/StatusDlgResource.h"
#include "sim/SimulatedUnit.h"

using namespace Resource;

// The remote interface of the main window connected to the simulated unit (a power head on
// channel 1, an energy head on channel 2), with the window's own pauses: clients on the
// loopback address change settings as the Status dialog does, and the server stays whole
// whatever a client does. The test functions run in order on one connection.
class RemoteFrameTest : public QObject {
    Q_OBJECT

private:
    kelvra::CSimulatedUnit m_unit;
    std::unique_ptr<CFrameHarness> m_pHarness;
    quint16 m_nPort = 0;

    CMainFrame& Frame() { return m_pHarness->m_frame; }
    CRemoteService& Service() { return Frame().Remote().Service(); }
    CRecordingPrompt& Prompt() { return m_pHarness->m_prompt; }
    std::vector<std::string> CommandsSince(size_t nMark)
    {
        const std::vector<std::string> commands = m_unit.ReceivedCommands();
        return {commands.begin() + static_cast<long>(std::min(nMark, commands.size())),
                commands.end()};
    }
    // The error queue's entry for a refusal with this text.
    static QByteArray Refusal(int nCode, const std::string& strText)
    {
        return QByteArray::number(nCode) + ",\"" +
               QByteArray::fromStdString(nCode == -200   ? "Execution error;"
                                         : nCode == -221 ? "Settings conflict;"
                                                         : "Data out of range;") +
               QByteArray::fromStdString(PrintableScpiText(strText)) + "\"";
    }
    // The unit's commands for one change of channel 1's settings: its streams stopped, the
    // channel's settings in the order of its head, the streams started again.
    static bool IsOneChange(const std::vector<std::string>& commands)
    {
        return commands.size() > 4 && commands[0] == "*CS1" && commands[1] == "*CS2" &&
               commands[commands.size() - 2] == "*CA1" && commands.back() == "*CA2" &&
               std::count(commands.begin(), commands.end(), "*CS1") == 1;
    }

private slots:
    void initTestCase()
    {
        const std::string strPath = m_unit.Start();
        m_pHarness = std::make_unique<CFrameHarness>(strPath);
        Frame().OnCommOpen();
        QVERIFY(theComPort.IsOpen());
        SRemoteAddress address;
        address.nPort = 0;
        QCOMPARE(Service().Listen(address), QString());
        m_nPort = Service().Server().Address().nPort;
        QVERIFY(m_nPort != 0);
        QCOMPARE(Service().Address(), QString("127.0.0.1:%1").arg(m_nPort));
    }
    void cleanup()
    {
        QVERIFY(Prompt().AllShown());
        // The clients of a test function have gone before the next one's come.
        QTRY_COMPARE(Service().Server().Clients(), 0);
    }

    void answersWhatTheChannelsHold()
    {
        CRemoteClient client(m_nPort);
        QVERIFY(client.IsConnected());
        QByteArray identity = client.Query("*IDN?");
        QVERIFY2(identity.startsWith("Zentrix,Kelvra"), identity);
        QVERIFY2(identity.endsWith("," ZENTRIX_VERSION_TEXT), identity);
        QCOMPARE(client.Query("SYST:CONN?"), QByteArray("CONN"));
        QCOMPARE(client.Query("FETC1:UNIT?;:FETC2:UNIT?;:SENS2:MODE?"), QByteArray("W;J;ENER"));
        QCOMPARE(client.Query("SENS1:WAV?"), QByteArray::number(theChannel1.m_nWavelength));
        // The scales as the Status dialog names them, not as floats hold them.
        QCOMPARE(client.Query("SENS1:RANG:LIST?"), QByteArray("9,0.03,0.1,0.3,1,3,10,30,100,300"));
        QCOMPARE(client.Query("SYST:ERR?"), QByteArray("0,\"No error\""));
    }

    void aWavelengthSetReachesTheUnitAndTheStatusDialog()
    {
        CRemoteClient client(m_nPort);
        const size_t nMark = m_unit.ReceivedCommands().size();
        QCOMPARE(client.Query("SENS1:WAV 600;WAV?"), QByteArray("600"));
        const std::vector<std::string> commands = CommandsSince(nMark);
        QVERIFY(IsOneChange(commands));
        QVERIFY(std::count(commands.begin(), commands.end(), UnitCommands::Wavelength(1, 600)));
        QCOMPARE(client.Query("SYST:ERR?"), QByteArray("0,\"No error\""));

        CStatusDlg dialog(theChannel1, theChannel2, m_pHarness->StatusDlgServices(), &Frame());
        dialog.OnInitDialog(0, false);
        auto* pField =
            dialog.findChild<QLineEdit*>(QString::number(kStatusChannel1Ids.nWavelength));
        QVERIFY(pField != nullptr);
        QCOMPARE(pField->text(), QString("600"));
    }

    void aValueOutOfRangeIsRefusedWithTheDialogsTextAndNothingSent()
    {
        CRemoteClient client(m_nPort);
        const size_t nMark = m_unit.ReceivedCommands().size();
        client.Send("SENS1:WAV 5\n");
        const std::string strText =
            QString::asprintf(kRangeIntFormat, kWavelengthName, 1, theChannel1.GetMinWavelength(),
                              theChannel1.GetMaxWavelength())
                .toStdString();
        QCOMPARE(client.Query("SYST:ERR?"), Refusal(-222, strText));
        QCOMPARE(client.Query("SENS1:WAV?"), QByteArray("600"));
        QVERIFY(CommandsSince(nMark).empty());
    }

    void changesWaitForTheStatusDialogToClose()
    {
        CRemoteClient client(m_nPort);
        QByteArray answer;
        m_pHarness->m_dialogs.m_runStatus = [&](int bSynchronous, bool) {
            client.Send("SENS1:WAV 700\n");
            answer = client.Query("SYST:ERR?");
            return CLinkSequences::SStatusChoice{bSynchronous, true, true};
        };
        Frame().OnCommand(ID_STATUS);
        m_pHarness->m_dialogs.m_runStatus = {};
        QCOMPARE(answer, Refusal(-200, "The Status dialog is open."));
        QCOMPARE(client.Query("SENS1:WAV?"), QByteArray("600"));
    }

    // The Status command stops the streams and waits for the unit before its dialog opens;
    // a change arriving in that wait would cut into the command's exchange with the unit.
    void changesWaitForTheProgramsOwnExchangeWithTheUnit()
    {
        CRemoteClient client(m_nPort);
        size_t nSentDuringThePause = 0;
        QTimer::singleShot(100, &client.m_socket, [&] {
            const size_t nMark = m_unit.ReceivedCommands().size();
            client.Send("SENS1:WAV 710\n");
            QTest::qWait(200);
            nSentDuringThePause = CommandsSince(nMark).size();
        });
        m_pHarness->m_dialogs.m_runStatus = [](int bSynchronous, bool) {
            return CLinkSequences::SStatusChoice{bSynchronous, true, true};
        };
        Frame().OnCommand(ID_STATUS);
        m_pHarness->m_dialogs.m_runStatus = {};
        QCOMPARE(nSentDuringThePause, size_t{0});
        QCOMPARE(client.Query("SYST:ERR?"), Refusal(-200, CRemoteSettingsChange::kUnitBusyText));
        QCOMPARE(client.Query("SENS1:WAV?"), QByteArray("600"));
    }

    void changesWaitForRecordingsToStop()
    {
        CRemoteClient client(m_nPort);
        client.Send("REC1 ON\n");
        QCOMPARE(client.Query("SYST:ERR?"), Refusal(-221, kNoFileSelectedText));

        theChannel2.m_strFileName = m_pHarness->m_folder.filePath("ch2.txt").toStdString();
        QCOMPARE(client.Query("REC2 ON;:REC2?"), QByteArray("1"));
        QVERIFY(theChannel2.IsAcquiring());
        const size_t nMark = m_unit.ReceivedCommands().size();
        client.Send("SENS1:WAV 650\n");
        QCOMPARE(client.Query("SYST:ERR?"),
                 Refusal(-221, CLinkSequences::kStopAcquisitionFirstText));
        QVERIFY(CommandsSince(nMark).empty());
        QCOMPARE(client.Query("REC2 OFF;:REC2?"), QByteArray("0"));
        QVERIFY(!theChannel2.IsAcquiring());
    }

    // A change pauses for the unit with the event loop running. What another client sends
    // meanwhile, a change included, runs once the first is done: the unit sees two whole
    // changes, one after the other.
    void commandsArrivingDuringAChangeWaitUntilItIsDone()
    {
        CRemoteClient first(m_nPort);
        CRemoteClient second(m_nPort);
        const size_t nMark = m_unit.ReceivedCommands().size();
        first.Send("SENS1:WAV 620\n");
        QTimer::singleShot(100, &second.m_socket, [&] {
            QVERIFY(Service().Server().Clients() == 2);
            second.Send("SENS1:WAV 630\nSENS1:WAV?\n");
        });
        QCOMPARE(second.Line(), QByteArray("630"));
        const std::vector<std::string> commands = CommandsSince(nMark);
        const auto second_start = std::find(commands.begin() + 1, commands.end(), "*CS1");
        QVERIFY(IsOneChange({commands.begin(), second_start}));
        QVERIFY(IsOneChange({second_start, commands.end()}));
        QVERIFY(std::count(commands.begin(), second_start, UnitCommands::Wavelength(1, 620)));
        QVERIFY(std::count(second_start, commands.end(), UnitCommands::Wavelength(1, 630)));
    }

    void aClientGoneDuringItsChangeHarmsNothing()
    {
        CRemoteClient other(m_nPort);
        {
            CRemoteClient leaving(m_nPort);
            leaving.Send("SENS1:WAV 640\nSENS1:WAV?\n");
            QTimer::singleShot(100, &leaving.m_socket, [&] { leaving.m_socket.abort(); });
            QTRY_COMPARE_WITH_TIMEOUT(theChannel1.m_nWavelength, 640, 20000);
        }
        QCOMPARE(other.Query("SENS1:WAV?"), QByteArray("640"));
        QTRY_COMPARE(Service().Server().Clients(), 1);
    }

    // A setting equal to the one the channel has sends the unit nothing; the settings of one
    // line reach it in one change, with one stop of the streams.
    void aLineSendsOnlyWhatChangesAndInOneChange()
    {
        CRemoteClient client(m_nPort);
        size_t nMark = m_unit.ReceivedCommands().size();
        const QByteArray present = client.Query("SENS1:WAV?");
        QCOMPARE(client.Query("SENS1:WAV " + present + ";*OPC?"), QByteArray("1"));
        QCOMPARE(client.Query("SENS1:MODE POW;*OPC?"), QByteArray("1"));
        QVERIFY(CommandsSince(nMark).empty());

        nMark = m_unit.ReceivedCommands().size();
        QCOMPARE(client.Query("SENS1:WAV 660;RANG 1;WAV 670;*OPC?;WAV?;RANG?"),
                 QByteArray("1;670;1"));
        const std::vector<std::string> commands = CommandsSince(nMark);
        QVERIFY(IsOneChange(commands));
        QVERIFY(std::count(commands.begin(), commands.end(), UnitCommands::Wavelength(1, 670)));
        QCOMPARE(client.Query("SYST:ERR?"), QByteArray("0,\"No error\""));
    }

    // "echo 'SENS1:WAV 680;*OPC?' | nc -N": the client closes its sending side after its
    // line, while the change pauses for the unit; the answer still reaches it.
    void aClientThatClosesItsSideGetsItsAnswers()
    {
        for (const int nWavelength : {680, 690}) {
            CRemoteClient client(m_nPort);
            client.Send(QByteArray("SENS1:WAV ") + QByteArray::number(nWavelength) +
                        ";*OPC?;WAV?\n");
            QVERIFY(client.m_socket.waitForBytesWritten(CRemoteClient::kWaitMs));
            ::shutdown(static_cast<int>(client.m_socket.socketDescriptor()), SHUT_WR);
            QCOMPARE(client.Line(), "1;" + QByteArray::number(nWavelength));
            QVERIFY(client.WaitClosed());
            QCOMPARE(theChannel1.m_nWavelength, nWavelength);
        }
    }

    // A client silent past the idle limit is closed; a client busy asking is not.
    void aSilentClientIsClosedAfterTheIdleLimit()
    {
        Service().SetLimits({SRemoteLimits::kDefaultMaxClients, 1});
        CRemoteClient silent(m_nPort);
        CRemoteClient busy(m_nPort);
        QCOMPARE(silent.Query("*OPC?"), QByteArray("1"));
        for (int n = 0; n < 8; ++n) {
            QTest::qWait(200);
            QCOMPARE(busy.Query("*OPC?"), QByteArray("1"));
        }
        QVERIFY(silent.IsClosed());
        Service().SetLimits({});
    }

    void aFifthClientIsToldAndClosed()
    {
        std::vector<std::unique_ptr<CRemoteClient>> clients;
        for (int i = 0; i < SRemoteLimits::kDefaultMaxClients; ++i) {
            clients.push_back(std::make_unique<CRemoteClient>(m_nPort));
            QCOMPARE(clients.back()->Query("*OPC?"), QByteArray("1"));
        }
        CRemoteClient fifth(m_nPort);
        QCOMPARE(fifth.Line(),
                 QByteArray("-200,\"Execution error;too many clients: at most 4 at once\""));
        QVERIFY(fifth.WaitClosed());
        for (const auto& pClient : clients) {
            QCOMPARE(pClient->Query("*OPC?"), QByteArray("1"));
        }
    }

    // Each of these ends that client's connection; the other client goes on as before.
    void aClientOutOfLineIsDroppedAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("10 MB without a line end") << QByteArray(10 * 1024 * 1024, 'A');
        QTest::newRow("a NUL byte") << QByteArray("FETC1?\0\n", 8);
        QTest::newRow("binary noise") << QByteArray("\x01\x02\xff\n\x80\x81\n\xfe\x03\n");
    }
    void aClientOutOfLineIsDroppedAlone()
    {
        QFETCH(QByteArray, bytes);
        CRemoteClient other(m_nPort);
        CRemoteClient client(m_nPort);
        QCOMPARE(client.Query("*OPC?"), QByteArray("1"));
        client.Send(bytes);
        QVERIFY(client.WaitClosed());
        QCOMPARE(other.Query("*OPC?"), QByteArray("1"));
        QTRY_COMPARE(Service().Server().Clients(), 1);
    }

    // It asks and asks and never reads: once its answers waiting in the program pass the
    // bound, it is cut, and only it.
    void aClientThatNeverReadsIsDroppedAlone()
    {
        CRemoteClient other(m_nPort);
        CRemoteClient client(m_nPort);
        client.m_socket.setReadBufferSize(4096);
        QByteArray line;
        for (int i = 0; i < 9000; ++i) {
            line += "*IDN?;";
        }
        line += "\n";
        const int nDrops = Service().Server().BacklogDrops();
        for (int i = 0; i < 60 && !client.IsClosed(); ++i) {
            client.Send(line);
            QTest::qWait(10);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Service().Server().BacklogDrops(), nDrops + 1, 20000);
        QCOMPARE(other.Query("*OPC?"), QByteArray("1"));
    }

    // The points of the energy head, every one in order.
    void aClientCollectsEveryPoint()
    {
        CRemoteClient client(m_nPort);
        QCOMPARE(client.Query("FETC2:POIN?"), QByteArray("0"));
        QTest::qWait(1500);
        const QList<QByteArray> fields = client.Query("FETC2:POIN?").split(',');
        const int nCount = fields[0].toInt();
        QVERIFY2(nCount >= 5, fields[0]);
        QCOMPARE(fields.size(), 1 + 3 * nCount);
        for (int i = 1; i < nCount; ++i) {
            QCOMPARE(fields[1 + 3 * i].toULongLong(), fields[1 + 3 * (i - 1)].toULongLong() + 1);
            QVERIFY(fields[2 + 3 * i].toDouble() > fields[2 + 3 * (i - 1)].toDouble());
        }
        QVERIFY(theChannel2.SampleTap().IsEnabled());
    }

    void cleanupTestCase()
    {
        Service().Close();
        QVERIFY(!theChannel2.SampleTap().IsEnabled());
        m_pHarness.reset();
        m_unit.Stop();
        theComPort.Close();
    }
};

QTEST_MAIN(RemoteFrameTest)
#include "RemoteFrameTest.moc"
