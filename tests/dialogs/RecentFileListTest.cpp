// The recent layout list: order and size, keeping it in the INI profile, and how entries
// are shown in the menu.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/ProfileStore.h"
#include "dialogs/RecentFileList.h"

namespace {

const QString kSection = "Recent File List";

QStringList Entries(const CRecentFileList& list)
{
    QStringList paths;
    for (int i = 0; i < list.Count(); ++i) {
        paths << list.At(i);
    }
    return paths;
}

}  // namespace

class RecentFileListTest : public QObject {
    Q_OBJECT

private slots:
    void keepsFourMostRecentFirst();
    void survivesInTheProfile();
    void twoInstancesKeepEachOthersFiles();
    void filesAnotherProgramWroteAreKept();
    void menuShowsShortNames_data();
    void menuShowsShortNames();

private:
    QTemporaryDir m_dir;
};

void RecentFileListTest::keepsFourMostRecentFirst()
{
    CProfileStore store(m_dir.filePath("order.ini"));
    CRecentFileList list(store, kSection, "File", 4, 30);
    for (const char* path : {"/a.lay", "/b.lay", "/c.lay", "/d.lay", "/e.lay", "/c.lay"}) {
        list.Add(path);
    }
    QCOMPARE(Entries(list), (QStringList{"/c.lay", "/e.lay", "/d.lay", "/b.lay"}));

    // Relative paths are listed as absolute ones, and count as the same file.
    list.Add("sub/../b.lay");
    list.Add(QDir::current().absoluteFilePath("b.lay"));
    QCOMPARE(list.Count(), 4);
    QCOMPARE(list.At(0), QDir::current().absoluteFilePath("b.lay"));
}

void RecentFileListTest::survivesInTheProfile()
{
    const QString iniPath = m_dir.filePath("profile.ini");
    {
        CProfileStore store(iniPath);
        CRecentFileList list(store, kSection, "File", 4, 30);
        for (const char* path : {"/one.lay", "/two.lay", "/three.lay", "/four.lay"}) {
            list.Add(path);
        }
        list.WriteList();
    }
    {
        CProfileStore store(iniPath);
        CRecentFileList list(store, kSection, "File", 4, 30);
        QCOMPARE(Entries(list), (QStringList{"/four.lay", "/three.lay", "/two.lay", "/one.lay"}));
        list.Remove(0);
        list.WriteList();
    }
    // Entries File1 to File3 remain; File4 is gone rather than left over.
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(kSection);
    QCOMPARE(ini.childKeys(), (QStringList{"File1", "File2", "File3"}));
    QCOMPARE(ini.value("File1").toString(), QString("/three.lay"));
}

// Two instances of the program share the profile: each read it at its start, and each
// writes its list as files are opened, saved or found missing.
void RecentFileListTest::twoInstancesKeepEachOthersFiles()
{
    const QString iniPath = m_dir.filePath("shared.ini");
    {
        CProfileStore store(iniPath);
        CRecentFileList list(store, kSection, "File", 4, 30);
        for (const char* path : {"/old2.lay", "/old1.lay", "/gone.lay"}) {
            list.Add(path);
        }
        list.WriteList();
    }
    CProfileStore storeA(iniPath);
    CRecentFileList listA(storeA, kSection, "File", 4, 30);
    CProfileStore storeB(iniPath);
    CRecentFileList listB(storeB, kSection, "File", 4, 30);

    listA.Add("/a.lay");
    listA.WriteList();
    listB.Add("/b.lay");
    listB.WriteList();
    QCOMPARE(Entries(listB), (QStringList{"/b.lay", "/a.lay", "/gone.lay", "/old1.lay"}));

    // A file one instance found missing stays out of the list the other writes.
    QCOMPARE(listA.At(1), QString("/gone.lay"));
    listA.Remove(1);
    listA.WriteList();
    QCOMPARE(Entries(listA), (QStringList{"/b.lay", "/a.lay", "/old1.lay"}));
    listB.Add("/a.lay");
    listB.WriteList();
    QCOMPARE(Entries(listB), (QStringList{"/a.lay", "/b.lay", "/old1.lay"}));

    CProfileStore storeC(iniPath);
    CRecentFileList listC(storeC, kSection, "File", 4, 30);
    QCOMPARE(Entries(listC), (QStringList{"/a.lay", "/b.lay", "/old1.lay"}));
}

// What another process wrote to the file since this one read it is read again before writing.
void RecentFileListTest::filesAnotherProgramWroteAreKept()
{
    const QString iniPath = m_dir.filePath("other.ini");
    CProfileStore store(iniPath);
    CRecentFileList list(store, kSection, "File", 4, 30);
    list.Add("/mine.lay");
    list.WriteList();

    QFile file(iniPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Recent%20File%20List]\nFile1=/theirs.lay\nFile2=/mine.lay\nFile3=/more.lay\n");
    file.close();

    list.Add("/new.lay");
    list.WriteList();
    QCOMPARE(Entries(list), (QStringList{"/new.lay", "/theirs.lay", "/mine.lay", "/more.lay"}));
}

void RecentFileListTest::menuShowsShortNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("menuText");

    const QString here = QDir::currentPath();
    QTest::newRow("short path") << "/home/ana/bench.lay"
                                << "&1 /home/ana/bench.lay";
    QTest::newRow("first folder, ..., what fits") << "/home/ana/projects/zentrix/layouts/bench.lay"
                                                  << "&1 /home/.../layouts/bench.lay";
    QTest::newRow("only the name fits") << "/home/ana/projects/a-rather-long-layout-name.lay"
                                        << "&1 a-rather-long-layout-name.lay";
    QTest::newRow("current folder") << here + "/here.lay"
                                    << "&1 here.lay";
    QTest::newRow("ampersand shows") << "/lab/R&D/x.lay"
                                     << "&1 /lab/R&&D/x.lay";
}

void RecentFileListTest::menuShowsShortNames()
{
    QFETCH(QString, path);
    QFETCH(QString, menuText);
    CProfileStore store(m_dir.filePath("menu.ini"));
    CRecentFileList list(store, kSection, "File", 4, 30);
    list.Add(path);
    QCOMPARE(list.MenuText(0), menuText);
    QVERIFY(list.DisplayName(0).size() <= 30);
}

QTEST_MAIN(RecentFileListTest)
#include "RecentFileListTest.moc"
