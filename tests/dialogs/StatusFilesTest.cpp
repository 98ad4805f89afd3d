/*
 * Tests for saving Status dialog settings to status files, loading them back, and the dialog's
 * recent-status list. Each test gets a fresh CStatusDlgFixture from init, which owns the dialog,
 * both channels, a recording prompt, scripted file prompts, a port that records writes, and a
 * profile in a temporary folder. SaveTo and LoadFrom script the path the file prompt will return
 * and then issue the menu command. Checks compare whole control snapshots, so a refused load must
 * leave every field exactly as it was. Two Linux helpers support the permission and read-size
 * tests: lowering capabilities for one thread, and reading the process's I/O counter.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StatusDlgFixture.h"
#include "archive/StatusFile.h"
#include "dialogs/RecentFileList.h"
#include "dialogs/StatusMenu.h"
#include "resources/StatusDlgResource.h"

using namespace Resource;

namespace {

// While it lives, this thread obeys the permission bits of files and folders even when it
// runs as root, as the tests and CI do: the capabilities that let root write where the bits
// say no leave the effective set (they stay permitted, so they come back). For any other user
// it changes nothing.
class CObeyFilePermissions {
public:
    CObeyFilePermissions()
    {
        // The header asks for version 3, which fills two data structures. The original sets are
        // kept so the destructor can put them back exactly.
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // All three capability numbers are below 32, so they sit in the first data structure, and
        // only the effective set loses them.
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        // Obeyed is false when the capset call fails. Tests assert on it so that they never run
        // with the override still in force.
        m_bObeyed = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~CObeyFilePermissions() { syscall(SYS_capset, &m_header, m_saved); }
    CObeyFilePermissions(const CObeyFilePermissions&) = delete;
    CObeyFilePermissions& operator=(const CObeyFilePermissions&) = delete;

    bool Obeyed() const { return m_bObeyed; }

private:
    // A pid of 0 in the header refers to the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_bObeyed = false;
};

// Which file a path names: a save that replaces the file gives the path a new one.
ino_t FileIdentity(const QString& strPath)
{
    struct stat info {};
    // A path that cannot be stat'ed gives inode 0. Callers only compare identities of files that a
    // save has left in place.
    return ::stat(QFile::encodeName(strPath).constData(), &info) == 0 ? info.st_ino : 0;
}

// Bytes this process has taken in through read calls so far, of any file.
qint64 BytesReadByThisProcess()
{
    // The count comes from the "rchar" line of /proc/self/io, with the six characters "rchar:"
    // skipped before the number is parsed. It gives -1 when the file or the line is missing. The
    // figure covers every read in the process, not just the load under test.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

}  // namespace

// Status files saved from the Status dialog and loaded back into it, and their recent list.
class StatusFilesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CStatusDlgFixture> m_pFixture;
    CStatusDlgFixture& F() { return *m_pFixture; }

    void SaveTo(const QString& strPath)
    {
        // The scripted file prompt returns this path when the save command asks where to save.
        F().m_files.m_strSavePath = strPath;
        F().Dialog().OnCommand(ID_SAVE_STATUS);
    }
    void LoadFrom(const QString& strPath)
    {
        F().m_files.m_strOpenPath = strPath;
        F().Dialog().OnCommand(ID_LOAD_STATUS);
    }
    static QByteArray Contents(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& strPath, const QByteArray& bytes)
    {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Heads whose settings are never range-checked, so any text may be saved quietly.
    void OpenWithThermalHeads()
    {
        // The same catalogue head goes into both channels, so both have the same settings.
        CatalogueHead(2).PlugInto(F().m_channel1);
        CatalogueHead(2).PlugInto(F().m_channel2);
        F().Open();
    }
    QStringList RecentPaths()
    {
        QStringList paths;
        // Entries are read through the dialog's own list in display order, newest first.
        for (int i = 0; i < F().Dialog().RecentFiles().Count(); ++i) {
            paths.append(F().Dialog().RecentFiles().At(i));
        }
        return paths;
    }

private slots:
    // A new fixture for each test means no dialog state, profile or recent list carries over from
    // one test to the next.
    void init() { m_pFixture = std::make_unique<CStatusDlgFixture>(); }
    void cleanup()
    {
        QVERIFY(F().m_prompt.AllShown());
        m_pFixture.reset();
    }

    void saveThenLoadReproducesEveryControl()
    {
        // The channels get different heads so that the two blocks in the file hold different
        // values.
        CatalogueHead(1004).PlugInto(F().m_channel1);
        CatalogueHead(3).PlugInto(F().m_channel2);
        F().Open();
        F().Combo(1006)->setCurrentIndex(3);
        F().SetText(1055, "532");
        F().SetText(1005, "12.5 %");
        F().SetText(1007, "1.5e-3");
        F().SetText(1010, F().FilePath("ch1 & more.txt"));
        F().Combo(1016)->setCurrentIndex(4);
        F().Combo(1017)->setCurrentIndex(6);
        F().Combo(1041)->setCurrentIndex(2);
        F().SetText(1038, "7.25");
        F().SetText(1040, "-2");
        F().Dialog().OnCommand(ID_ATTENUATOR_1);
        F().Dialog().OnCommand(ID_EXTERNAL_TRIGGER_1);
        // Channel 2 switched off still has its block saved and loaded.
        F().Check(1026)->click();
        const auto saved = F().Snapshot();
        const QString strPath = F().FilePath("bench.sta");
        SaveTo(strPath);

        // Every control is moved away from its saved value, and anticipation 2 is toggled too, so
        // a load that missed any field would make the snapshots differ.
        F().Combo(1006)->setCurrentIndex(0);
        F().SetText(1055, "1064");
        F().SetText(1005, "50");
        F().SetText(1007, "1");
        F().SetText(1010, "");
        F().Combo(1016)->setCurrentIndex(0);
        F().Combo(1017)->setCurrentIndex(0);
        F().Combo(1041)->setCurrentIndex(0);
        F().SetText(1038, "");
        F().SetText(1040, "0");
        F().Dialog().OnCommand(ID_ATTENUATOR_1);
        F().Dialog().OnCommand(ID_EXTERNAL_TRIGGER_1);
        F().Dialog().OnCommand(ID_ANTICIPATION_2);

        LoadFrom(strPath);
        QCOMPARE(F().Snapshot(), saved);
        QVERIFY(F().Dialog().Menu().Action(ID_ATTENUATOR_1)->isChecked());
        QVERIFY(F().Dialog().Menu().Action(ID_EXTERNAL_TRIGGER_1)->isChecked());
        // Anticipation is not part of the file.
        QVERIFY(F().Dialog().Menu().Action(ID_ANTICIPATION_2)->isChecked());
        QCOMPARE(RecentPaths(), QStringList{strPath});
        // Saving and loading a status file only affects the dialog and sends nothing to the unit.
        QVERIFY(F().m_port.m_written.empty());
    }

    // The switches and the wavelength each in a slot of their own, in both directions: a
    // setting saved into another's slot would still load back the same.
    void eachSettingHasItsSlotInTheFile()
    {
        CatalogueHead(1004).PlugInto(F().m_channel1);
        CatalogueHead(1004).PlugInto(F().m_channel2);
        F().Open();
        F().SetText(1055, "532");
        F().Dialog().OnCommand(ID_ATTENUATOR_1);
        F().Dialog().OnCommand(ID_EXTERNAL_TRIGGER_2);
        const QString strPath = F().FilePath("slots.sta");
        SaveTo(strPath);
        const QByteArray bytes = Contents(strPath);
        // The saved bytes are decoded directly with CStatusFile, which checks the layout of the
        // file and not only that the dialog reads back what it wrote.
        CArchive loading = CArchive::ForLoading(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        CStatusFile file;
        QVERIFY(file.Load(loading) == CStatusFile::ELoad::Loaded);
        const std::array<SStatusFileBlock, 2> saved = file.m_blocks;
        QCOMPARE(saved[0].m_nWavelength, 532);
        QCOMPARE(saved[0].m_bAttenuator, 1);
        QCOMPARE(saved[0].m_bExternalTrigger, 0);
        QCOMPARE(saved[1].m_nWavelength, F().Edit(1037)->text().toInt());
        QCOMPARE(saved[1].m_bAttenuator, 0);
        QCOMPARE(saved[1].m_bExternalTrigger, 1);

        // Within each block, the attenuator and external-trigger values swap places. Channel 2's
        // wavelength becomes 533, so a load that put it in the wrong field would show.
        std::swap(file.m_blocks[0].m_bAttenuator, file.m_blocks[0].m_bExternalTrigger);
        std::swap(file.m_blocks[1].m_bAttenuator, file.m_blocks[1].m_bExternalTrigger);
        file.m_blocks[1].m_nWavelength = 533;
        CArchive storing = CArchive::ForStoring();
        file.Store(storing);
        const std::vector<uint8_t> swapped = storing.Bytes();
        Write(strPath, QByteArray(reinterpret_cast<const char*>(swapped.data()),
                                  static_cast<qsizetype>(swapped.size())));
        LoadFrom(strPath);
        const CStatusMenu& menu = F().Dialog().Menu();
        QVERIFY(!menu.Action(ID_ATTENUATOR_1)->isChecked());
        QVERIFY(menu.Action(ID_EXTERNAL_TRIGGER_1)->isChecked());
        QVERIFY(menu.Action(ID_ATTENUATOR_2)->isChecked());
        QVERIFY(!menu.Action(ID_EXTERNAL_TRIGGER_2)->isChecked());
        QCOMPARE(F().Edit(1055)->text(), QString("532"));
        QCOMPARE(F().Edit(1037)->text(), QString("533"));
    }

    void filesAreByteExact()
    {
        OpenWithThermalHeads();
        // These four text fields are emptied, so the baseline file holds four empty strings.
        for (int nId : {1005, 1038, 1010, 1042}) {
            F().SetText(nId, "");
        }
        const QString strEmpty = F().FilePath("empty.sta");
        SaveTo(strEmpty);
        const QByteArray bytes = Contents(strEmpty);
        QCOMPARE(bytes.size(), 112);
        QCOMPARE(bytes.left(4), QByteArray("\x16\x27\x00\x00", 4));  // 10006

        // The names are 255 and 70000 characters long, including the leading slash, so the file
        // must grow by those lengths plus 8 bytes over the empty file.
        const QString strName1 = "/" + QString(254, 'a');
        const QString strName2 = "/" + QString(69999, 'b');
        F().SetText(1010, strName1);
        F().SetText(1042, strName2);
        const QString strLong = F().FilePath("long.sta");
        SaveTo(strLong);
        const QByteArray longBytes = Contents(strLong);
        QCOMPARE(longBytes.size(), 112 + 2 + 255 + 6 + 70000);
        QCOMPARE(longBytes.mid(20, 3), QByteArray("\xFF\xFF\x00", 3));

        F().SetText(1010, "");
        F().SetText(1042, "");
        LoadFrom(strLong);
        QCOMPARE(F().Edit(1010)->text(), strName1);
        QCOMPARE(F().Edit(1042)->text(), strName2);
    }

    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        // This is the message expected for every truncated file, and every row's case has to
        // produce exactly this text.
        const QString strPastEnd = "Attempted to access an unnamed file past its end.";
        QTest::newRow("text file")
            << QByteArray("Scale 3 W\nWavelength 1064\n") << "Wrong File Version";
        QTest::newRow("layout file")
            << QByteArray("\xD0\x07\x00\x00\x84\x03", 6) << "Wrong File Version";
        QTest::newRow("zero length") << QByteArray() << strPastEnd;
        QTest::newRow("version only") << QByteArray("\x16\x27\x00\x00", 4) << strPastEnd;
        QTest::newRow("ends in channel 2") << QByteArray("truncate") << strPastEnd;
        QTest::newRow("string past the end")
            << QByteArray(
                   "\x16\x27\x00\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3F"
                   "\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\x00\x01",
                   27)
            << strPastEnd;
    }
    void badFilesChangeNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        OpenWithThermalHeads();
        const QString strPath = F().FilePath("bad.sta");
        // This row's file is a real save with its last five bytes cut off. The combo is set back
        // afterwards, so a partial load would show as a change.
        if (contents == "truncate") {
            F().Combo(1015)->setCurrentIndex(3);
            SaveTo(strPath);
            contents = Contents(strPath);
            contents.chop(5);
            F().Combo(1015)->setCurrentIndex(1);
        }
        Write(strPath, contents);
        // A known value is written into this field before the snapshot, so any load that gets
        // through would change something the test checks.
        F().SetText(1007, "2");
        const auto before = F().Snapshot();
        const QStringList recentBefore = RecentPaths();

        // Each bad file must bring up exactly its row's message. cleanup then checks that the
        // message was shown.
        F().m_prompt.ExpectMessage(message.toStdString());
        LoadFrom(strPath);
        QCOMPARE(F().Snapshot(), before);
        QCOMPARE(RecentPaths(), recentBefore);
    }

    // Cut anywhere, a file is refused with one report and nothing of it is shown: no field, no
    // list of either channel, no recent entry. The whole file loads afterwards.
    void fileCutAtAnyByteChangesNothing()
    {
        CatalogueHead(1004).PlugInto(F().m_channel1);
        CatalogueHead(3).PlugInto(F().m_channel2);
        F().Open();
        // Row 1 and "3" for the saved file, and row 0 and "1" for the state before loading, make
        // every list and field in both channels differ between the two states.
        const auto setAll = [this](int nRow, const QString& strText) {
            for (const SStatusChannelIds& ids : {kStatusChannel1Ids, kStatusChannel2Ids}) {
                for (int nList :
                     {ids.nScale, ids.nSampleRateUnit, ids.nTotalDurationUnit, ids.nTimeStamp}) {
                    F().Combo(nList)->setCurrentIndex(nRow);
                }
                for (int nField : {ids.nTriggerLevel, ids.nMultiplier, ids.nFileName}) {
                    F().SetText(nField, strText);
                }
            }
        };
        setAll(1, "3");
        const QString strWhole = F().FilePath("whole.sta");
        SaveTo(strWhole);
        const QByteArray whole = Contents(strWhole);
        const auto saved = F().Snapshot();
        setAll(0, "1");
        const auto before = F().Snapshot();
        QVERIFY(before != saved);
        const QStringList recentBefore = RecentPaths();

        const QString strCut = F().FilePath("cut.sta");
        // Every proper prefix is tried, from zero bytes up to one byte short. The size is put into
        // the failure text so that a failing cut can be found.
        for (int nSize = 0; nSize < whole.size(); ++nSize) {
            Write(strCut, whole.left(nSize));
            F().m_prompt.ExpectMessage("Attempted to access an unnamed file past its end.");
            LoadFrom(strCut);
            QVERIFY2(F().m_prompt.AllShown(), qPrintable(QString::number(nSize)));
            QVERIFY2(F().Snapshot() == before, qPrintable(QString::number(nSize)));
        }
        // None of the refused loads may add the cut file to the recent list, and the check is made
        // only once, after all the cuts.
        QCOMPARE(RecentPaths(), recentBefore);
        LoadFrom(strWhole);
        QCOMPARE(F().Snapshot(), saved);
    }

    // A file marked read-only is kept as it is, whoever saves, and the user is told.
    void readOnlyFileIsKeptOnSave()
    {
        OpenWithThermalHeads();
        const QString strPath = F().FilePath("kept.sta");
        Write(strPath, "the old file");
        // The owner and group write bits are cleared, so a save that tried to replace or truncate
        // the file would be refused.
        QVERIFY(QFile::setPermissions(strPath, QFile::ReadOwner | QFile::ReadGroup));
        // The profile beside it may be written meanwhile (the recent lists sync with it); no
        // other file may be left behind by the refused save.
        const auto filesBesideTheProfile = [this] {
            QStringList files = QDir(F().m_folder.path()).entryList(QDir::Files);
            files.removeAll("Zentrix.ini");
            return files;
        };
        const QStringList filesBefore = filesBesideTheProfile();
        F().m_prompt.ExpectMessage(("Access to " + strPath + " was denied.").toStdString());
        SaveTo(strPath);
        QCOMPARE(Contents(strPath), QByteArray("the old file"));
        QCOMPARE(filesBesideTheProfile(), filesBefore);
    }

    // The file is replaced whole where the folder allows it; in a folder the user may not
    // write to, a file the user may write is written in place rather than refused.
    void saveOverAFileInAFolderOfAnyKind_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("writable folder: replaced") << true << true << true << false;
        QTest::newRow("closed folder: written in place") << false << true << true << true;
        QTest::newRow("closed folder, no file yet: refused") << false << false << false << false;
    }
    void saveOverAFileInAFolderOfAnyKind()
    {
        QFETCH(bool, folderWritable);
        QFETCH(bool, fileThere);
        QFETCH(bool, saved);
        QFETCH(bool, sameFile);
        OpenWithThermalHeads();
        QDir(F().m_folder.path()).mkdir("folder");
        const QString strFolder = F().FilePath("folder");
        const QString strPath = strFolder + "/bench.sta";
        if (fileThere) {
            Write(strPath, "the old file");
        }
        // The inode is recorded before the save, so a replacing save (new inode) can be told apart
        // from an in-place write (same inode).
        const ino_t oldFile = FileIdentity(strPath);
        const QFile::Permissions open = QFile::permissions(strFolder);
        if (!folderWritable) {
            // With read and search but no write on the folder, nothing can be created or renamed
            // in it, though a writable file inside can still be opened.
            QVERIFY(QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner));
        }
        {
            // Capabilities are lowered only around the save, so root cannot write past the
            // folder's bits here.
            const CObeyFilePermissions obey;
            QVERIFY(obey.Obeyed());
            if (!saved) {
                F().m_prompt.ExpectMessage(("Access to " + strPath + " was denied.").toStdString());
            }
            SaveTo(strPath);
        }
        // The folder's permissions are restored before the assertions, so the checks below and the
        // temporary folder's removal can get into it.
        QVERIFY(QFile::setPermissions(strFolder, open));

        QVERIFY(F().m_prompt.AllShown());
        QCOMPARE(Contents(strPath).startsWith(QByteArray("\x16\x27\x00\x00", 4)), saved);
        QCOMPARE(QFile::exists(strPath), saved || fileThere);
        if (saved) {
            QCOMPARE(FileIdentity(strPath) == oldFile, sameFile);
        }
        // Hidden files are listed too, so a temporary file left by a replacing save would make
        // this comparison fail.
        QCOMPARE(QDir(strFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList(saved || fileThere ? QStringList{"bench.sta"} : QStringList{}));
    }

    // Only what the format asks for is read: a large file of another kind is refused after
    // its version, and a status file is read to its last field, not to the end of the file.
    void onlyWhatTheFormatAsksForIsRead_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file")
            << QByteArray("Scale 3 W\nWavelength 1064\n") << "Wrong File Version";
        QTest::newRow("status file with more behind it") << QByteArray("status") << "";
    }
    void onlyWhatTheFormatAsksForIsRead()
    {
        QFETCH(QByteArray, start);
        QFETCH(QString, message);
        // 400 << 20 is 400 MiB. The one-MiB limit is far below that, so reading the file through
        // to its end would break the limit.
        constexpr qint64 kFileSize = 400LL << 20;  // sparse: costs no disk
        constexpr qint64 kReadAtMost = 1 << 20;
        OpenWithThermalHeads();
        const QString strPath = F().FilePath("large.sta");
        // This row saves a real file with 1007 at "4", then puts the field back to "1". The field
        // then shows "4" only if the load succeeds.
        if (start == "status") {
            F().SetText(1007, "4");
            SaveTo(strPath);
            F().SetText(1007, "1");
        } else {
            Write(strPath, start);
        }
        // Growing the file adds zeros after what was written, so a status file then has 400 MiB of
        // extra data behind its last field.
        QVERIFY(QFile::resize(strPath, kFileSize));

        if (!message.isEmpty()) {
            F().m_prompt.ExpectMessage(message.toStdString());
        }
        const qint64 nReadBefore = BytesReadByThisProcess();
        QVERIFY(nReadBefore >= 0);
        LoadFrom(strPath);
        const qint64 nRead = BytesReadByThisProcess() - nReadBefore;
        QVERIFY2(nRead < kReadAtMost, qPrintable(QString("%1 bytes read").arg(nRead)));
        QCOMPARE(F().Edit(1007)->text(), QString(message.isEmpty() ? "4" : "1"));
    }

    void fileErrorsNameThePath()
    {
        OpenWithThermalHeads();
        const QString strMissing = F().FilePath("gone.sta");
        F().m_prompt.ExpectMessage((strMissing + " was not found.").toStdString());
        LoadFrom(strMissing);
        QVERIFY(!QFile::exists(strMissing));

        // A failed save is listed all the same, so it can be tried again.
        const QString strNoFolder = F().FilePath("no folder/a.sta");
        F().m_prompt.ExpectMessage((strNoFolder + " was not found.").toStdString());
        SaveTo(strNoFolder);
        // The save fails because the folder does not exist, yet the path is still listed.
        QCOMPARE(RecentPaths(), QStringList{strNoFolder});
    }

    // An unattended start: the file's values reach the channels and the unit without the
    // dialog on the screen, and the recent list is left alone. A file that cannot be used
    // brings the dialog up after all, so the user can put it right.
    void statusFileAppliedWithoutTheDialog()
    {
        CatalogueHead(3).PlugInto(F().m_channel1);
        CatalogueHead(3).PlugInto(F().m_channel2);
        F().Open();
        const QString strRecording = F().FilePath("run.txt");
        F().SetText(1010, strRecording);
        // Continuous duration is chosen, and it must reach channel 1 straight from the file
        // without the dialog being used.
        F().Combo(1017)->setCurrentIndex(CAcquisitionRecorder::kContinuous);
        const QString strPath = F().FilePath("unattended.sta");
        // The unattended run uses a copy. The recent list then shows only the file saved through
        // the dialog, which proves that the unattended load adds nothing.
        SaveTo(F().FilePath("saved.sta"));
        QVERIFY(QFile::copy(F().FilePath("saved.sta"), strPath));
        F().Dialog().hide();
        // The port's record is cleared so that what follows proves the unattended run itself
        // writes to the unit.
        F().m_port.m_written.clear();

        const CLinkSequences::SStatusChoice choice = F().Dialog().RunWithStatusFile(0, strPath);
        QVERIFY(!F().Dialog().isVisible());
        QCOMPARE(F().m_channel1.m_strFileName, strRecording.toStdString());
        QCOMPARE(F().m_channel1.m_nTotalDurationUnit, int(CAcquisitionRecorder::kContinuous));
        QVERIFY(choice.bChannel1Checked && choice.bChannel2Checked);
        QVERIFY(!F().m_port.m_written.empty());
        QCOMPARE(RecentPaths(), QStringList{F().FilePath("saved.sta")});

        const QString strMissing = F().FilePath("gone.sta");
        F().m_prompt.ExpectMessage((strMissing + " was not found.").toStdString());
        bool bShown = false;
        // The zero-delay timer fires from the event loop run while the dialog is up. It records
        // that the dialog is visible and rejects it so the call can return.
        QTimer::singleShot(0, &F().Dialog(), [&] {
            bShown = F().Dialog().isVisible();
            F().Dialog().reject();
        });
        F().Dialog().RunWithStatusFile(0, strMissing);
        QVERIFY(bShown);
    }

    void recentListKeepsFourNewestFirst()
    {
        // A layout entry is written to the layouts' section of the profile. The end of the test
        // checks that status saves left it alone.
        F().m_profile.WriteProfileString("Recent File List", "File1", "/layouts/a.lay");
        OpenWithThermalHeads();
        QVERIFY(!F().Dialog().Menu().Action(ID_RECENT_STATUS)->isEnabled());
        QCOMPARE(F().Dialog().Menu().Action(ID_RECENT_STATUS)->text(), QString("Recent Files"));
        QStringList paths;
        for (int i = 1; i <= 5; ++i) {
            // Prepending keeps the newest path first, so after five saves paths is s5..s1 and the
            // four-entry list holds s5, s4, s3, s2.
            paths.prepend(F().FilePath(QString("s%1.sta").arg(i)));
            SaveTo(paths.first());
        }
        QCOMPARE(RecentPaths(), paths.mid(0, 4));
        // Saving s3 again moves it to the front instead of adding a copy, which gives s3, s5, s4,
        // s2.
        SaveTo(paths[2]);
        QCOMPARE(RecentPaths(), (QStringList{paths[2], paths[0], paths[1], paths[3]}));

        // Shown in the File popup, and kept in the profile apart from the layouts.
        F().Open(false);
        const QAction* pFirst = F().Dialog().Menu().Action(ID_RECENT_STATUS);
        QVERIFY(pFirst->isEnabled());
        QVERIFY(pFirst->text().startsWith("&1 "));
        QVERIFY(pFirst->text().endsWith("s3.sta"));
        // The entry reads "&1 " followed by the path, shortened to at most 30 characters.
        QVERIFY(pFirst->text().size() <= 3 + 30);
        // A new list read from the profile confirms that the four entries, newest first, were
        // written to the status section.
        CRecentFileList reread(F().m_profile, kRecentStatusSection, "", 4, 30);
        QCOMPARE(reread.Count(), 4);
        QCOMPARE(reread.At(0), paths[2]);
        QCOMPARE(F().m_profile.GetProfileString("Recent File List", "File1"),
                 QString("/layouts/a.lay"));
    }

    void recentItemOfAnotherKindLeavesTheListUntilReread()
    {
        OpenWithThermalHeads();
        const QString strPath = F().FilePath("was-status.sta");
        SaveTo(strPath);
        SaveTo(F().FilePath("other.sta"));
        Write(strPath, "now a text file");

        F().m_prompt.ExpectMessage("Wrong File Version");
        // ID_RECENT_STATUS + 1 is the second entry, which is was-status.sta because other.sta was
        // saved after it.
        F().Dialog().OnCommand(ID_RECENT_STATUS + 1);
        QCOMPARE(RecentPaths(), QStringList{F().FilePath("other.sta")});
        // After reopening, both entries are back, which shows that dropping the bad file changed
        // only the list in memory and not the profile.
        F().Open(false);
        QCOMPARE(RecentPaths().size(), 2);

        // A good recent file loads and keeps its place.
        F().SetText(1007, "9");
        F().Dialog().OnCommand(ID_RECENT_STATUS);
        QCOMPARE(F().Edit(1007)->text(), QString("1"));
        QCOMPARE(RecentPaths().first(), F().FilePath("other.sta"));
    }
};

QTEST_MAIN(StatusFilesTest)
#include "StatusFilesTest.moc"
