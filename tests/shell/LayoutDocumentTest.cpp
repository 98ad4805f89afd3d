// Layout files: byte-exact round trips, refused and damaged files, the document title and
// the Layout menu's commands, on a real window with a real pane grid.
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "common/Prompt.h"
#include "dialogs/FilePrompt.h"
#include "settings/ProfileStore.h"
#include "dialogs/RecentFileList.h"
#include "display/pane/ZentrixView.h"
#include "gui_support/FakeUnitPort.h"
#include "resources/Resource.h"
#include "shell/FrameLayout.h"
#include "shell/PaneGrid.h"
#include "shell/ZentrixDoc.h"

namespace {

// Records every prompt as one line and answers the file dialogs from a queue, so a test
// states exactly which prompts it expects.
class CScriptedPrompt final : public CPrompt, public CFilePrompt {
public:
    // Each prompt is recorded with its kind as a prefix, such as "message: ", so one list
    // comparison checks both the order and the text.
    void Message(const std::string& text) override
    {
        m_asked << "message: " + QString::fromStdString(text);
    }
    // Always answers no, so any question the document asks takes its negative branch.
    bool Question(const std::string& text) override
    {
        m_asked << "question: " + QString::fromStdString(text);
        return false;
    }
    // An empty queue or an empty answer both give an empty path, which the document treats as a
    // cancelled dialog.
    QString openFile(const QString& strTitle) override
    {
        m_asked << "open: " + strTitle;
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }
    QString saveFile(const QString& strProposedName) override
    {
        m_asked << "save: " + strProposedName;
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    // Tests clear this between steps when they only want to count the prompts that follow.
    QStringList m_asked;
    // Consumed front first, one answer per open or save dialog, across however many commands the
    // test runs.
    QStringList m_answers;
};

// The document with everything it works on: a window holding the pane grid, the prompts and
// a recent list in a private INI file.
struct CLayoutRig {
    // Members are built in declaration order: window, grid, frame, prompt, unitPort, profile,
    // recent, doc. So frame gets an existing window and grid, and doc gets the frame, prompt and
    // recent list already built.
    explicit CLayoutRig(const QString& strIniPath)
        : grid(new CPaneGrid([this] {
              return new CZentrixView(
                  {prompt, CSleepPause::Instance(), unitPort, CSteadyClock::Instance()});
          })),
          frame(window, *grid),
          profile(strIniPath),
          recent(profile, "Recent File List", "File", 4, 30),
          doc(frame, *grid, prompt, prompt, recent)
    {
        // Adding the grid to the window's layout makes the window its parent, so the window
        // deletes the raw grid pointer. The zero margins let the grid fill the window.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
    }

    QWidget window;
    CPaneGrid* grid;
    CFrameLayout frame;
    CScriptedPrompt prompt;
    CFakeUnitPort unitPort;
    CProfileStore profile;
    CRecentFileList recent;
    CZentrixDoc doc;
};

// qobject_cast returns null if the pane at that index is not a CZentrixView.
CZentrixView* ViewAt(const CPaneGrid& grid, int index)
{
    return qobject_cast<CZentrixView*>(grid.Panes().at(index));
}

// Mode and channel of every view, in file order.
QList<int> ViewPairs(const CPaneGrid& grid)
{
    QList<int> pairs;
    for (int i = 0; i < static_cast<int>(grid.Panes().size()); ++i) {
        pairs << ViewAt(grid, i)->m_nMode << ViewAt(grid, i)->m_pChannel->m_nChannel;
    }
    return pairs;
}

// The mode is set directly, but the channel goes through the view's channel command. A second
// value of 1 picks channel 1 and any other value picks channel 2. Only the first pairs.size()/2
// panes are touched.
void SetViewPairs(CPaneGrid& grid, const QList<int>& pairs)
{
    for (int i = 0; i < pairs.size() / 2; ++i) {
        CZentrixView* view = ViewAt(grid, i);
        view->m_nMode = pairs[2 * i];
        if (pairs[2 * i + 1] == 1) {
            view->OnCommand(Resource::ID_CHANNEL_1);
        } else {
            view->OnCommand(Resource::ID_CHANNEL_2);
        }
    }
}

// Removing column 1 and row 1 first brings any grid back to 1 x 1. A split then falls at a third
// of the width or height. Only 1 or 2 columns and rows are handled.
void Arrange(CPaneGrid& grid, int nColumns, int nRows)
{
    grid.DeleteColumn(1);
    grid.DeleteRow(1);
    if (nColumns == 2) {
        grid.SplitColumn(grid.width() / 3);
    }
    if (nRows == 2) {
        grid.SplitRow(grid.height() / 3);
    }
}

// Everything a layout file can change, to show that something did not change.
QList<int> Arrangement(const CLayoutRig& rig)
{
    const QRect frame = rig.window.frameGeometry();
    QList<int> all{
        frame.x(),           frame.y(), frame.width(), frame.height(), rig.grid->ColumnCount(),
        rig.grid->RowCount()};
    for (int column = 0; column < rig.grid->ColumnCount(); ++column) {
        all << rig.grid->ColumnInfo(column).m_nCurrent << rig.grid->ColumnInfo(column).m_nMinimum;
    }
    for (int row = 0; row < rig.grid->RowCount(); ++row) {
        all << rig.grid->RowInfo(row).m_nCurrent << rig.grid->RowInfo(row).m_nMinimum;
    }
    return all + ViewPairs(*rig.grid);
}

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    // An unreadable file gives an empty array, which then fails the size or content comparison
    // instead of aborting the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Reads whole little-endian 32-bit words; any trailing 1 to 3 bytes are dropped, so a 90-byte file
// gives 22 ints.
QList<int> Ints(const QByteArray& bytes)
{
    QList<int> ints;
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        ints << qFromLittleEndian<qint32>(bytes.constData() + i);
    }
    return ints;
}

}  // namespace

class LayoutDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveThenLoadRestoresTheLayoutByteForByte_data();
    void saveThenLoadRestoresTheLayoutByteForByte();
    void wrongVersionChangesNothing();
    void emptyFileChangesNothing();
    void shortFileReportsItsEndAndKeepsWhatWasRead_data();
    void shortFileReportsItsEndAndKeepsWhatWasRead();
    void fileCutAtAnyByteIsReportedOnceAndTheWindowGoesOn();
    void windowLargerThanTheDesktopIsHeldToIt();
    void titleTakesPortNamesAndNoComm_data();
    void titleTakesPortNamesAndNoComm();
    void loadLayoutListsTheFileEvenWhenItFails();
    void saveRemembersThePathAndProposesTheTitle();
    void recentLayoutsLoadAndForgetFilesThatFail();
    void aLoadedLayoutIsTheFileSaveWrites_data();
    void aLoadedLayoutIsTheFileSaveWrites();

private:
    QString PathOf(const QString& strName) const { return m_dir->filePath(strName); }
    // A 2 x 2 layout of 800 x 600 at (40, 30), saved; then the window is moved and resized
    // and the grid made 1 x 1 with every view at mode 6 on channel 1.
    void SaveTwoByTwoThenDisturb(const QString& strPath);

    // Both are rebuilt in init and destroyed in cleanup, the rig first, because its profile INI
    // file lives in the temporary folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CLayoutRig> m_rig;
    // Four views, top-left first: mode 0 on channel 1, then modes 3, 4 and 5 on channel 2.
    const QList<int> m_twoByTwoPairs{0, 1, 3, 2, 4, 2, 5, 2};
};

void LayoutDocumentTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_rig = std::make_unique<CLayoutRig>(PathOf("profile.ini"));
    m_rig->window.move(40, 30);
    m_rig->window.resize(800, 600);
    m_rig->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_rig->window));
    // The saved rectangle depends on this position, so the test waits until the window manager has
    // applied it.
    QTRY_COMPARE(m_rig->window.frameGeometry().topLeft(), QPoint(40, 30));
}

void LayoutDocumentTest::cleanup()
{
    m_rig.reset();
    m_dir.reset();
}

void LayoutDocumentTest::SaveTwoByTwoThenDisturb(const QString& strPath)
{
    CPaneGrid& grid = *m_rig->grid;
    Arrange(grid, 2, 2);
    SetViewPairs(grid, m_twoByTwoPairs);
    m_rig->doc.OnSaveDocument(strPath);

    m_rig->window.move(200, 150);
    m_rig->window.resize(640, 480);
    Arrange(grid, 1, 1);
    SetViewPairs(grid, {6, 1});
    // The rectangle is checked last, so later loads start from a known 640 x 480 window at (200,
    // 150).
    QTRY_COMPARE(m_rig->window.frameGeometry(), QRect(200, 150, 640, 480));
}

void LayoutDocumentTest::saveThenLoadRestoresTheLayoutByteForByte_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("pairs");
    QTest::addColumn<int>("fileSize");

    // The sizes fit 7 header ints, two ints per column and per row, and two per view. One pane
    // gives 7 + 4 + 2 = 13 ints, or 52 bytes. Two columns give 7 + 6 + 4 = 17 ints, or 68 bytes. A
    // 2 x 2 grid gives 7 + 8 + 8 = 23 ints, or 92 bytes.
    QTest::newRow("one pane") << 1 << 1 << QList<int>{3, 2} << 52;
    QTest::newRow("two columns") << 2 << 1 << QList<int>{2, 2, 6, 1} << 68;
    QTest::newRow("2 x 2") << 2 << 2 << m_twoByTwoPairs << 92;
}

// Also: the window takes the saved size but stays where it is.
void LayoutDocumentTest::saveThenLoadRestoresTheLayoutByteForByte()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QList<int>, pairs);
    QFETCH(int, fileSize);
    CPaneGrid& grid = *m_rig->grid;
    Arrange(grid, columns, rows);
    SetViewPairs(grid, pairs);
    const QList<int> saved = Arrangement(*m_rig);

    QVERIFY(m_rig->doc.OnSaveDocument(PathOf("a.lay")));
    const QByteArray bytes = ReadFile(PathOf("a.lay"));
    QCOMPARE(bytes.size(), fileSize);
    const QList<int> ints = Ints(bytes);
    // The header holds the version 2000, then left, top, right and bottom of the frame: 800 x 600
    // at (40, 30) gives 840 and 630.
    QCOMPARE(ints.mid(0, 7), (QList<int>{2000, 40, 30, 840, 630, columns, rows}));
    QCOMPARE(ints.mid(ints.size() - pairs.size()), pairs);

    // Another arrangement, another size and another place.
    Arrange(grid, 3 - columns, 3 - rows);
    // The opposite arrangement, with every view at mode 1 on channel 1, so a correct load has to
    // change each value.
    SetViewPairs(grid, QList<int>(2 * (3 - columns) * (3 - rows), 1));
    m_rig->window.move(200, 150);
    m_rig->window.resize(640, 480);
    QTRY_COMPARE(m_rig->window.frameGeometry(), QRect(200, 150, 640, 480));

    QVERIFY(m_rig->doc.OnOpenDocument(PathOf("a.lay")));
    // The size is restored but the position is not: the window stays at (200, 150).
    QTRY_COMPARE(m_rig->window.frameGeometry(), QRect(200, 150, 800, 600));
    QCOMPARE(Arrangement(*m_rig).mid(2), saved.mid(2));
    QCOMPARE(ViewPairs(grid), pairs);
    QCOMPARE(m_rig->prompt.m_asked, QStringList());

    QVERIFY(m_rig->doc.OnSaveDocument(PathOf("b.lay")));
    const QByteArray again = ReadFile(PathOf("b.lay"));
    QCOMPARE(again.mid(20), bytes.mid(20));  // all but the window's place
    // The rectangle after loading is (200, 150) to 1000 x 750, that is 200 + 800 and 150 + 600.
    QCOMPARE(Ints(again).mid(1, 4), (QList<int>{200, 150, 1000, 750}));
}

void LayoutDocumentTest::wrongVersionChangesNothing()
{
    SaveTwoByTwoThenDisturb(PathOf("a.lay"));
    QByteArray bytes = ReadFile(PathOf("a.lay"));
    // Only the version word is patched; the rest is a valid 2 x 2 layout. The open still returns
    // true but reports the version and applies nothing.
    qToLittleEndian<qint32>(1999, bytes.data());
    WriteFile(PathOf("1999.lay"), bytes);
    const QList<int> before = Arrangement(*m_rig);

    QVERIFY(m_rig->doc.OnOpenDocument(PathOf("1999.lay")));
    QCOMPARE(m_rig->prompt.m_asked, QStringList{"message: Wrong File Version"});
    QTest::qWait(100);  // a resize, had there been one, would have arrived
    QCOMPARE(Arrangement(*m_rig), before);
}

void LayoutDocumentTest::emptyFileChangesNothing()
{
    SaveTwoByTwoThenDisturb(PathOf("a.lay"));
    WriteFile(PathOf("empty.lay"), {});
    const QList<int> before = Arrangement(*m_rig);

    // An empty file loads as true, raises no prompt and changes nothing, unlike a file cut after
    // its first byte.
    QVERIFY(m_rig->doc.OnOpenDocument(PathOf("empty.lay")));
    QCOMPARE(m_rig->prompt.m_asked, QStringList());
    QTest::qWait(100);
    QCOMPARE(Arrangement(*m_rig), before);
}

void LayoutDocumentTest::shortFileReportsItsEndAndKeepsWhatWasRead_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("sizeApplied");
    QTest::addColumn<int>("panes");
    QTest::addColumn<int>("viewsApplied");
    QTest::addColumn<bool>("nextModeApplied");

    // The offsets follow the header layout. At 4 or 12 bytes the rectangle is incomplete and the
    // size is kept. At 20 it is whole and applied. At 44 bytes, 11 ints, the counts re-split the
    // grid into 4 panes. At 80 bytes, 20 ints, two views and the third mode are read. At 90 bytes,
    // 22 ints and 2 bytes, three views and the fourth mode are read.
    QTest::newRow("version only") << 4 << false << 1 << 0 << false;
    QTest::newRow("half the rectangle") << 12 << false << 1 << 0 << false;
    QTest::newRow("rectangle") << 20 << true << 1 << 0 << false;
    QTest::newRow("counts and column sizes") << 44 << true << 4 << 0 << false;
    QTest::newRow("two views and a mode") << 80 << true << 4 << 2 << true;
    QTest::newRow("last channel cut in half") << 90 << true << 4 << 3 << true;
}

void LayoutDocumentTest::shortFileReportsItsEndAndKeepsWhatWasRead()
{
    QFETCH(int, length);
    QFETCH(bool, sizeApplied);
    QFETCH(int, panes);
    QFETCH(int, viewsApplied);
    QFETCH(bool, nextModeApplied);
    const QString strPath = PathOf("short.lay");
    SaveTwoByTwoThenDisturb(PathOf("a.lay"));
    WriteFile(strPath, ReadFile(PathOf("a.lay")).left(length));

    // A cut file makes the open return false with one end-of-file message naming the path, yet
    // whatever was read before the cut stays applied.
    QVERIFY(!m_rig->doc.OnOpenDocument(strPath));
    QCOMPARE(m_rig->prompt.m_asked,
             QStringList{"message: Attempted to access " + strPath + " past its end."});
    const QSize expectedSize = sizeApplied ? QSize(800, 600) : QSize(640, 480);
    QTRY_COMPARE(m_rig->window.frameGeometry(), QRect(QPoint(200, 150), expectedSize));
    QCOMPARE(static_cast<int>(m_rig->grid->Panes().size()), panes);

    // The top-left pane stays as it was before the load, (6, 1); panes made by the re-split
    // start as a new view does, in real time on channel 1.
    QList<int> expectedPairs;
    // Example for 80 bytes: pane 0 gives (0, 1), pane 1 gives (3, 2), pane 2 gives mode 4 with the
    // default channel 1, and pane 3 keeps the new view's (0, 1).
    for (int i = 0; i < panes; ++i) {
        const bool bApplied = i < viewsApplied;
        const bool bModeApplied = bApplied || (i == viewsApplied && nextModeApplied);
        const int nModeBefore = i == 0 ? 6 : 0;
        expectedPairs << (bModeApplied ? m_twoByTwoPairs[2 * i] : nModeBefore)
                      << (bApplied ? m_twoByTwoPairs[2 * i + 1] : 1);
    }
    QCOMPARE(ViewPairs(*m_rig->grid), expectedPairs);
}

void LayoutDocumentTest::fileCutAtAnyByteIsReportedOnceAndTheWindowGoesOn()
{
    SaveTwoByTwoThenDisturb(PathOf("a.lay"));
    const QByteArray whole = ReadFile(PathOf("a.lay"));
    const QString strPath = PathOf("cut.lay");
    // Every length from 1 to 91 bytes must give exactly one message and a grid of either the
    // untouched 1 pane or the re-split 4, and never anything in between.
    for (int nLength = 1; nLength < whole.size(); ++nLength) {
        WriteFile(strPath, whole.left(nLength));
        m_rig->prompt.m_asked.clear();
        QVERIFY2(!m_rig->doc.OnOpenDocument(strPath), qPrintable(QString::number(nLength)));
        QCOMPARE(m_rig->prompt.m_asked,
                 QStringList{"message: Attempted to access " + strPath + " past its end."});
        const size_t nPanes = m_rig->grid->Panes().size();
        QVERIFY(nPanes == 1 || nPanes == 4);
    }
    // The whole file still loads into the window the cut ones left behind.
    m_rig->prompt.m_asked.clear();
    QVERIFY(m_rig->doc.OnOpenDocument(PathOf("a.lay")));
    QCOMPARE(ViewPairs(*m_rig->grid), m_twoByTwoPairs);
    QCOMPARE(m_rig->prompt.m_asked, QStringList());
}

void LayoutDocumentTest::windowLargerThanTheDesktopIsHeldToIt()
{
    SaveTwoByTwoThenDisturb(PathOf("a.lay"));
    QByteArray bytes = ReadFile(PathOf("a.lay"));
    // Left and right are set to the int32 extremes, so right minus left overflows any plain width
    // computation. The width must come out as the desktop's available width while the height stays
    // 600.
    qToLittleEndian<qint32>(INT32_MIN, bytes.data() + 4);   // left
    qToLittleEndian<qint32>(INT32_MAX, bytes.data() + 12);  // right
    WriteFile(PathOf("huge.lay"), bytes);

    QVERIFY(m_rig->doc.OnOpenDocument(PathOf("huge.lay")));
    const QSize desktop = m_rig->window.screen()->availableVirtualSize();
    QTRY_COMPARE(m_rig->window.width(), desktop.width());
    QCOMPARE(m_rig->window.frameGeometry().height(), 600);
    QCOMPARE(ViewPairs(*m_rig->grid), m_twoByTwoPairs);
}

void LayoutDocumentTest::titleTakesPortNamesAndNoComm_data()
{
    QTest::addColumn<QString>("port");  // the port title set first, if any
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("viaPort");  // SetPortTitle instead of SetTitle
    QTest::addColumn<bool>("accepted");

    // SetTitle takes names beginning with upper-case "COM" and "No Comm", and refuses others.
    // SetPortTitle takes any non-empty port name.
    QTest::newRow("COM12") << ""
                           << "COM12" << false << true;
    QTest::newRow("just COM") << ""
                              << "COM" << false << true;
    QTest::newRow("lower-case com12") << ""
                                      << "com12" << false << false;
    QTest::newRow("a file name") << ""
                                 << "layout.lay" << false << false;
    QTest::newRow("No Comm after a port") << "ttyUSB0"
                                          << "No Comm" << false << true;
    QTest::newRow("file name after a port") << "ttyUSB0"
                                            << "a.lay" << false << false;
    QTest::newRow("USB port") << ""
                              << "ttyUSB0" << true << true;
    QTest::newRow("pseudo-terminal") << ""
                                     << "/dev/pts/7" << true << true;
    QTest::newRow("no port name") << "ttyS0"
                                  << "" << true << false;
}

void LayoutDocumentTest::titleTakesPortNamesAndNoComm()
{
    QFETCH(QString, port);
    QFETCH(QString, title);
    QFETCH(bool, viaPort);
    QFETCH(bool, accepted);
    CZentrixDoc& doc = m_rig->doc;
    // Starting from a new document, the first SetPortTitle applies the row's port, or leaves "No
    // Comm" when the port is empty. That title is the one a refused change must leave in place.
    doc.OnNewDocument();
    doc.SetPortTitle(port);
    const QString before = doc.GetTitle();
    // The spy is made after the setup, so it counts only the change under test: one signal
    // carrying the new title, or none.
    QSignalSpy changes(&doc, &CZentrixDoc::titleChanged);

    viaPort ? doc.SetPortTitle(title) : doc.SetTitle(title);
    QCOMPARE(doc.GetTitle(), accepted ? title : before);
    QCOMPARE(changes.size(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(changes.last().at(0).toString(), title);
    }

    // The new-document command clears a port title, connected or not.
    doc.OnNewDocument();
    QCOMPARE(doc.GetTitle(), QString("No Comm"));
}

void LayoutDocumentTest::loadLayoutListsTheFileEvenWhenItFails()
{
    SaveTwoByTwoThenDisturb(PathOf("good.lay"));
    QByteArray bytes = ReadFile(PathOf("good.lay"));
    qToLittleEndian<qint32>(1999, bytes.data());
    WriteFile(PathOf("1999.lay"), bytes);
    CScriptedPrompt& prompt = m_rig->prompt;

    // A cancelled open adds nothing to the recent list.
    prompt.m_answers = QStringList{""};  // cancelled
    m_rig->doc.OnLoadLayout();
    QVERIFY(m_rig->recent.IsEmpty());

    // Each chosen path enters the recent list even when its load fails, newest first. The wrong
    // version gives a message and the missing file gives "Cannot open". Only good.lay changes the
    // grid.
    prompt.m_answers = QStringList{PathOf("1999.lay"), PathOf("missing.lay"), PathOf("good.lay")};
    for (int i = 0; i < 3; ++i) {
        m_rig->doc.OnLoadLayout();
    }
    QCOMPARE(prompt.m_asked.size(), 6);
    QCOMPARE(prompt.m_asked.mid(0, 4),
             (QStringList{"open: Load Layout", "open: Load Layout", "message: Wrong File Version",
                          "open: Load Layout"}));
    QVERIFY2(prompt.m_asked[4].startsWith("message: Cannot open " + PathOf("missing.lay")),
             qPrintable(prompt.m_asked[4]));
    QCOMPARE(prompt.m_asked[5], QString("open: Load Layout"));
    QCOMPARE(m_rig->recent.Count(), 3);
    QCOMPARE(m_rig->recent.At(0), PathOf("good.lay"));
    QCOMPARE(m_rig->recent.At(1), PathOf("missing.lay"));
    QCOMPARE(m_rig->recent.At(2), PathOf("1999.lay"));
    QCOMPARE(ViewPairs(*m_rig->grid), m_twoByTwoPairs);
}

void LayoutDocumentTest::saveRemembersThePathAndProposesTheTitle()
{
    CZentrixDoc& doc = m_rig->doc;
    CScriptedPrompt& prompt = m_rig->prompt;
    doc.OnNewDocument();

    // Save without a path is save-as; the title is cut where it stops being a file name.
    prompt.m_answers = QStringList{PathOf("first.lay")};
    doc.OnFileSave();
    QCOMPARE(ReadFile(PathOf("first.lay")).size(), 52);

    SetViewPairs(*m_rig->grid, {4, 2});
    doc.OnFileSave();
    // A second Save writes to first.lay without asking; ints 11 and 12 of a one-pane file are its
    // mode and channel.
    QCOMPARE(Ints(ReadFile(PathOf("first.lay"))).mid(11), (QList<int>{4, 2}));

    doc.SetTitle("COM12");
    prompt.m_answers = QStringList{PathOf("second.lay")};
    doc.OnFileSaveAs();
    doc.SetPortTitle("/dev/pts/7");
    doc.OnFileSaveAs();  // cancelled

    // "COM12" is proposed whole, while "/dev/pts/7" proposes nothing. The answer queue is empty by
    // then, so that last save-as is cancelled.
    QCOMPARE(prompt.m_asked, (QStringList{"save: No", "save: COM12", "save: "}));
    QVERIFY(QFile::exists(PathOf("second.lay")));
    QCOMPARE(m_rig->recent.Count(), 2);
    QCOMPARE(m_rig->recent.At(0), PathOf("second.lay"));
    QCOMPARE(m_rig->recent.At(1), PathOf("first.lay"));

    // A save that fails says so and leaves the path and the list as they were.
    prompt.m_asked.clear();
    prompt.m_answers = QStringList{PathOf("no-such-folder/third.lay")};
    doc.OnFileSaveAs();
    // The save prompt followed by one failure message. Save afterwards still writes second.lay,
    // showing that the path stayed.
    QCOMPARE(prompt.m_asked.size(), 2);
    QVERIFY2(prompt.m_asked[1].startsWith("message: Cannot save"), qPrintable(prompt.m_asked[1]));
    QCOMPARE(m_rig->recent.At(0), PathOf("second.lay"));
    SetViewPairs(*m_rig->grid, {1, 1});
    doc.OnFileSave();
    QCOMPARE(Ints(ReadFile(PathOf("second.lay"))).mid(11), (QList<int>{1, 1}));
}

void LayoutDocumentTest::recentLayoutsLoadAndForgetFilesThatFail()
{
    CZentrixDoc& doc = m_rig->doc;
    CScriptedPrompt& prompt = m_rig->prompt;
    // With an empty list the command is disabled, and invoking it anyway neither loads anything
    // nor prompts.
    QVERIFY(!doc.IsRecentLayoutEnabled());
    doc.OnRecentLayout();  // nothing to load, nothing said

    SaveTwoByTwoThenDisturb(PathOf("good.lay"));
    // Add puts the newest entry first, so missing.lay is entry 0 and good.lay is entry 1.
    m_rig->recent.Add(PathOf("good.lay"));
    m_rig->recent.Add(PathOf("missing.lay"));
    QVERIFY(doc.IsRecentLayoutEnabled());

    // The first entry only loads; it stays in the list even when it fails.
    doc.OnRecentLayout();
    QCOMPARE(prompt.m_asked.size(), 1);
    QCOMPARE(m_rig->recent.Count(), 2);

    // A further entry opens as the document: loaded, saved to without asking, moved to the top.
    doc.OnOpenRecentFile(1);
    QCOMPARE(ViewPairs(*m_rig->grid), m_twoByTwoPairs);
    QCOMPARE(m_rig->recent.At(0), PathOf("good.lay"));
    SetViewPairs(*m_rig->grid, QList<int>(8, 1));
    doc.OnFileSave();
    // A 2 x 2 file has 23 ints, and its last 8, from index 15, are the view pairs.
    QCOMPARE(Ints(ReadFile(PathOf("good.lay"))).mid(15), QList<int>(8, 1));

    // One that fails to open leaves the list, in the profile too.
    doc.OnOpenRecentFile(1);
    QCOMPARE(prompt.m_asked.size(), 2);
    QCOMPARE(m_rig->recent.Count(), 1);
    m_rig->recent.ReadList();
    QCOMPARE(m_rig->recent.Count(), 1);
    QCOMPARE(m_rig->recent.At(0), PathOf("good.lay"));
}

void LayoutDocumentTest::aLoadedLayoutIsTheFileSaveWrites_data()
{
    QTest::addColumn<bool>("fromRecentList");
    QTest::newRow("Load Layout") << false;
    QTest::newRow("Recent Layout") << true;
}

// Saved to A, then B loaded: Save must write B, not the layout over A.
void LayoutDocumentTest::aLoadedLayoutIsTheFileSaveWrites()
{
    QFETCH(bool, fromRecentList);
    CZentrixDoc& doc = m_rig->doc;
    CScriptedPrompt& prompt = m_rig->prompt;
    SetViewPairs(*m_rig->grid, {1, 2});
    // b.lay holds (1, 2). Then (0, 1) is saved through save-as to a.lay, which becomes the
    // document path.
    QVERIFY(doc.OnSaveDocument(PathOf("b.lay")));
    SetViewPairs(*m_rig->grid, {0, 1});
    prompt.m_answers = QStringList{PathOf("a.lay")};
    doc.OnFileSaveAs();
    const QByteArray savedA = ReadFile(PathOf("a.lay"));

    if (fromRecentList) {
        m_rig->recent.Add(PathOf("b.lay"));
        doc.OnRecentLayout();
    } else {
        prompt.m_answers = QStringList{PathOf("b.lay")};
        doc.OnLoadLayout();
    }
    QCOMPARE(ViewPairs(*m_rig->grid), (QList<int>{1, 2}));
    SetViewPairs(*m_rig->grid, {3, 1});
    doc.OnFileSave();

    // Only the save-as asks for a path. The later Save goes to b.lay without asking, and a.lay
    // keeps its bytes.
    QCOMPARE(prompt.m_asked.filter("save:").size(), 1);  // only the first save asked
    QCOMPARE(ReadFile(PathOf("a.lay")), savedA);
    QCOMPARE(Ints(ReadFile(PathOf("b.lay"))).mid(11), (QList<int>{3, 1}));
}

QTEST_MAIN(LayoutDocumentTest)
#include "LayoutDocumentTest.moc"
