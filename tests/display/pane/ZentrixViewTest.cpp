// One pane on its own, with the program's two channels set up by hand: the Display commands
// and their refusals, "Clear" by mode and over every pane, the keys, the pane menu, the
// repaint timers, the statistics pause, the layout file's pair and printing.
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "archive/Archive.h"
#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "display/pane/PanelTitle.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ViewContextMenu.h"
#include "display/pane/ViewPrinter.h"
#include "display/pane/ZentrixView.h"
#include "gui_support/FakeUnitPort.h"
#include "gui_support/NoPause.h"
#include "gui_support/RecordingPrompt.h"
#include "resources/Resource.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

using namespace Resource;
using namespace ViewCommands;

namespace {

constexpr int32_t kOtherEnergyHead = 1003;
// An energy head whose record the program cannot read: its channel is never in use.
constexpr int32_t kUnreadableEnergyHead = 1001;

// Feeds one raw 12-bit sample to a channel, as the reader does.
void Feed(CDetectorChannel& channel, int nRaw)
{
    channel.AddSample(static_cast<uint8_t>(nRaw >> 6), static_cast<uint8_t>(nRaw & 63));
}

float ValueOf(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return channel.m_fValue;
}

// Counts the paints a widget receives.
class CPaintCounter final : public QObject {
public:
    explicit CPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint) {
            ++m_nPaints;
        }
        return false;
    }
};

}  // namespace

class ZentrixViewTest : public QObject {
    Q_OBJECT

private:
    CRecordingPrompt m_prompt;
    CNoPause m_pause;
    CFakeUnitPort m_port;
    CManualClock m_clock;
    SViewServices Services() { return {m_prompt, m_pause, m_port, m_clock}; }
    std::unique_ptr<CZentrixView> m_pView;

    CZentrixView& View() { return *m_pView; }
    void Show()
    {
        View().resize(900, 700);
        View().show();
        QVERIFY(QTest::qWaitForWindowExposed(&View()));
    }

private slots:
    void init()
    {
        CTestHead(kEnergyHead).PlugInto(theChannel1);
        CTestHead(kEnergyHead).PlugInto(theChannel2);
        m_pView = std::make_unique<CZentrixView>(Services());
    }
    void cleanup()
    {
        QVERIFY(m_prompt.AllShown());
        m_pView.reset();
        theChannel1.StopAcquisition();
        theChannel2.StopAcquisition();
    }

    void commandsAndRefusals_data()
    {
        QTest::addColumn<int>("type1");
        QTest::addColumn<bool>("energy1");
        QTest::addColumn<int>("type2");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        const QString none;
        const QString powerMode = "Not available in power mode";
        const QString noRatio = "The ratio mode is not available\r\nwith this configuration";
        // clang-format off
        QTest::newRow("statistics") << kPowerHead << false << kEnergyHead << ID_STATISTICS << none << 1 << 1;
        QTest::newRow("graphic") << kPowerHead << false << kEnergyHead << ID_GRAPHIC << none << 2 << 1;
        QTest::newRow("histogram of energies") << kEnergyHead << false << kEnergyHead << ID_HISTOGRAM << none << 3 << 1;
        QTest::newRow("histogram of a thermal head in energy mode") << kThermalHead << true << kPowerHead << ID_HISTOGRAM << none << 3 << 1;
        QTest::newRow("histogram of power") << kPowerHead << false << kEnergyHead << ID_HISTOGRAM << powerMode << 0 << 1;
        QTest::newRow("3D histogram of a thermal head's power") << kThermalHead << false << kEnergyHead << ID_HISTOGRAM_3D << powerMode << 0 << 1;
        QTest::newRow("histogram of an energy head the program cannot read") << kUnreadableEnergyHead << false << kEnergyHead << ID_HISTOGRAM << none << 3 << 1;
        QTest::newRow("3D histogram of no head") << kNoHead << false << kEnergyHead << ID_HISTOGRAM_3D << powerMode << 0 << 1;
        QTest::newRow("ratio of two energies") << kEnergyHead << false << kOtherEnergyHead << ID_RATIO_2_OVER_1 << none << 6 << 1;
        QTest::newRow("ratio of two power heads") << kThermalHead << true << kPowerHead << ID_RATIO_1_OVER_2 << none << 5 << 1;
        QTest::newRow("ratio of energy and power") << kEnergyHead << false << kPowerHead << ID_RATIO_1_OVER_2 << noRatio << 0 << 1;
        QTest::newRow("ratio without a second head") << kEnergyHead << false << kNoHead << ID_RATIO_2_OVER_1 << noRatio << 0 << 1;
        QTest::newRow("zero offset of an energy") << kEnergyHead << false << kPowerHead << ID_ZERO_OFFSET << "Not Available in energy mode" << 0 << 1;
        QTest::newRow("channel 2 in statistics") << kPowerHead << false << kEnergyHead << ID_CHANNEL_2_STATISTICS << none << 1 << 2;
        QTest::newRow("channel 2 in a histogram") << kPowerHead << false << kEnergyHead << ID_CHANNEL_2_HISTOGRAM << none << 3 << 2;
        QTest::newRow("channel 1 in a histogram of power") << kPowerHead << false << kEnergyHead << ID_CHANNEL_1_HISTOGRAM << powerMode << 0 << 1;
        QTest::newRow("channel 1 in a 3D histogram of power") << kPowerHead << false << kEnergyHead << ID_CHANNEL_1_HISTOGRAM_3D << powerMode << 0 << 1;
        QTest::newRow("channel 2 not in use: nothing at all") << kPowerHead << false << kNoHead << ID_CHANNEL_2_HISTOGRAM << none << 0 << 1;
        QTest::newRow("channel 2 in the graph") << kPowerHead << false << kPowerHead << ID_CHANNEL_2_GRAPHIC << none << 2 << 2;
        // clang-format on
    }
    void commandsAndRefusals()
    {
        QFETCH(int, type1);
        QFETCH(bool, energy1);
        QFETCH(int, type2);
        QFETCH(int, command);
        QFETCH(QString, message);
        CTestHead(type1).EnergyMode(energy1).PlugInto(theChannel1);
        CTestHead(type2).PlugInto(theChannel2);
        if (!message.isEmpty()) {
            m_prompt.ExpectMessage(message.toStdString());
        }
        QVERIFY(CZentrixView::IsViewCommand(command));
        View().OnCommand(command);
        QTEST(View().m_nMode, "mode");
        QTEST(View().m_pChannel->m_nChannel, "channel");
    }

    // The offset is the power of the latest sample: the same sample then reads 0.
    void zeroOffsetOnAndOff()
    {
        CTestHead(kPowerHead).PlugInto(theChannel1);
        Feed(theChannel1, 3072);
        QCOMPARE(ValueOf(theChannel1), 0.5f);

        m_prompt.ExpectMessage("Zero Offset On");
        View().OnCommand(ID_ZERO_OFFSET);
        QCOMPARE(theChannel1.m_fZeroOffset, 0.5f);
        Feed(theChannel1, 3072);
        QCOMPARE(ValueOf(theChannel1), 0.0f);

        m_prompt.ExpectMessage("Zero Offset Off");
        View().OnCommand(ID_ZERO_OFFSET);
        QCOMPARE(theChannel1.m_fZeroOffset, 0.0f);
        Feed(theChannel1, 3072);
        QCOMPARE(ValueOf(theChannel1), 0.5f);
    }

    void clearByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<bool>("acquiring");
        QTest::addColumn<QString>("cleared");
        // clang-format off
        QTest::newRow("real time: the reading") << 0 << true << false << "value";
        QTest::newRow("statistics") << 1 << true << false << "statistics";
        QTest::newRow("statistics while recording") << 1 << true << true << "";
        QTest::newRow("graphic: the graph") << 2 << true << false << "graph";
        QTest::newRow("histogram") << 3 << true << false << "histogram";
        QTest::newRow("3D histogram") << 4 << true << false << "histogram3D";
        QTest::newRow("ratio: nothing") << 5 << true << false << "";
        QTest::newRow("not in use: nothing") << 0 << false << false << "";
        // clang-format on
    }
    void clearByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, inUse);
        QFETCH(bool, acquiring);
        QFETCH(QString, cleared);
        CDetectorChannel& channel = theChannel1;
        Feed(channel, 2000);  // a reading, statistics, a histogram bin
        channel.m_bActive = inUse ? 1 : 0;
        channel.OnTimer();  // a graph point
        channel.m_histogram3D.assign(channel.m_histogram3D.size(), 1.0f);
        channel.m_fValue = 0.25f;
        channel.m_nPulseCount = 5;
        channel.m_histogram[3] = 7;
        if (acquiring) {
            QVERIFY(channel.StartAcquisition());
            m_prompt.ExpectMessage(
                "This operation is not available\r\nwhile the acquisition is running.");
        }
        View().m_nMode = mode;
        View().OnCommand(ID_CLEAR);

        QCOMPARE(channel.m_fValue == 0.0f, cleared == "value");
        QCOMPARE(channel.m_nAvgCount == 0 && channel.m_nPulseCount == 0, cleared == "statistics");
        QCOMPARE(channel.m_series.m_points.empty(), cleared == "graph");
        QCOMPARE(channel.m_histogram[3] == 0, cleared == "histogram");
        QCOMPARE(channel.m_histogram3D.back() == 0.0f, cleared == "histogram3D");
    }

    void clearAllClearsEveryPaneByItsOwnModeAndChannel()
    {
        QWidget viewArea;
        auto* pFirst = new CZentrixView(Services(), &viewArea);
        auto* pSecond = new CZentrixView(Services(), &viewArea);
        pSecond->OnCommand(ID_CHANNEL_2);
        pSecond->m_nMode = CZentrixView::Histogram;
        theChannel1.m_fValue = 0.25f;
        theChannel1.m_histogram[3] = 7;
        theChannel2.m_fValue = 0.5f;
        theChannel2.m_histogram[3] = 9;

        pFirst->OnCommand(ID_CLEAR_ALL);
        QCOMPARE(theChannel1.m_fValue, 0.0f);
        QCOMPARE(theChannel1.m_histogram[3], 7);
        QCOMPARE(theChannel2.m_fValue, 0.5f);
        QCOMPARE(theChannel2.m_histogram[3], 0);
    }

    // Only the mode commands check the mode against the channel: a channel change and a
    // layout file keep whatever mode the pane has.
    void aPaneKeepsItsModeWhateverItsChannelMeasures()
    {
        CTestHead(kPowerHead).PlugInto(theChannel2);
        View().OnCommand(ID_HISTOGRAM);
        View().OnCommand(ID_CHANNEL_2);
        QCOMPARE(View().m_nMode, int(CZentrixView::Histogram));
        QCOMPARE(View().m_pChannel, &theChannel2);

        CArchive stored = CArchive::ForStoring();
        View().Serialize(stored);
        QCOMPARE(stored.Bytes(), (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0}));
        CZentrixView loaded(Services());
        CArchive archive = CArchive::ForLoading(stored.Bytes());
        loaded.Serialize(archive);
        QCOMPARE(loaded.m_nMode, int(CZentrixView::Histogram));
        QCOMPARE(loaded.m_pChannel, &theChannel2);

        // A channel number other than 1 or 2 leaves the channel.
        CArchive odd = CArchive::ForLoading({9, 0, 0, 0, 7, 0, 0, 0});
        loaded.Serialize(odd);
        QCOMPARE(loaded.m_nMode, 9);
        QCOMPARE(loaded.m_pChannel, &theChannel2);
    }

    // "Statistics" waits for the refresh tick; the other modes repaint at once.
    void statisticsShowWithTheNextTick()
    {
        Show();
        CPaintCounter counter(View());
        QTRY_VERIFY_WITH_TIMEOUT(counter.m_nPaints > 0, 2 * CZentrixView::kRefreshMs);
        // Just after a tick: the next one is most of a period away.
        counter.m_nPaints = 0;
        View().OnCommand(ID_STATISTICS);
        QTest::qWait(CZentrixView::kRefreshMs / 4);
        QCOMPARE(counter.m_nPaints, 0);
        QTRY_VERIFY_WITH_TIMEOUT(counter.m_nPaints > 0, 2 * CZentrixView::kRefreshMs);

        counter.m_nPaints = 0;
        View().OnCommand(ID_REAL_TIME);
        QTRY_VERIFY_WITH_TIMEOUT(counter.m_nPaints > 0, CZentrixView::kRefreshMs / 4);
    }

    // A live graph made before its channel's head was known (a layout loaded at start) takes
    // the head's unit once it is known, as the other modes do.
    void theLiveGraphFollowsTheChannelsUnit()
    {
        CTestHead(kNoHead).PlugInto(theChannel1);
        View().OnCommand(ID_CHANNEL_1);
        View().OnCommand(ID_GRAPHIC);
        Show();
        QTRY_COMPARE(View().GraphMode().Graph().Frame().strUnit, std::string("W"));

        CTestHead(kEnergyHead).PlugInto(theChannel1);
        QTRY_COMPARE_WITH_TIMEOUT(View().GraphMode().Graph().Frame().strUnit, std::string("J"),
                                  3 * CZentrixView::kRefreshMs);
    }

    // A click freezes the statistics and turns them blue, with "(Pause)" after the title; a
    // second click lets them follow the channel again.
    void clicksPauseAndResumeTheStatistics()
    {
        Show();
        View().m_nMode = CZentrixView::Statistics;
        theChannel1.m_dMax = 0.5;
        const QImage following = View().grab().toImage();

        QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(450, 350));
        QVERIFY(View().m_bPaused);
        const QImage paused = View().grab().toImage();
        theChannel1.m_dMax = 0.75;
        QCOMPARE(View().grab().toImage(), paused);
        QVERIFY(HasColour(paused, QColor(0, 0, 255)));
        QVERIFY(!HasColour(following, QColor(0, 0, 255)));
        QVERIFY(IsBlank(TitleMarkerArea(following)));
        QVERIFY(!IsBlank(TitleMarkerArea(paused)));

        QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(450, 350));
        QVERIFY(!View().m_bPaused);
        QVERIFY(View().grab().toImage() != following);

        // The paused flag also freezes the time graph, which shows no marker.
        QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(450, 350));
        View().m_nMode = CZentrixView::Graphic;
        QVERIFY(IsBlank(TitleMarkerArea(View().grab().toImage())));
    }

    // A double click is one click to the user: it toggles the pause once, not once for its
    // press and again for the double click.
    void aDoubleClickTogglesThePauseOnce()
    {
        Show();
        View().m_nMode = CZentrixView::Statistics;
        // Through the window, as the window system gives it.
        QWindow* pWindow = View().windowHandle();
        QTest::mouseDClick(pWindow, Qt::LeftButton, {}, QPoint(450, 350));
        QVERIFY(View().m_bPaused);
        QTest::mouseClick(pWindow, Qt::LeftButton, {}, QPoint(450, 350));
        QVERIFY(!View().m_bPaused);
        QTest::mouseDClick(pWindow, Qt::LeftButton, {}, QPoint(450, 350));
        QVERIFY(View().m_bPaused);
    }

    // No menu carries the channel-and-mode commands: keys of the focused pane do.
    void keysShowAChannelInAMode()
    {
        Show();
        View().activateWindow();
        View().setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&View()));
        QTest::keyClick(&View(), Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(View().m_pChannel, &theChannel2);
        QCOMPARE(View().m_nMode, int(CZentrixView::Statistics));
        QTest::keyClick(&View(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(View().m_pChannel, &theChannel1);
        QCOMPARE(View().m_nMode, int(CZentrixView::Histogram));
    }

    void paneMenuInItsOrder()
    {
        QMenu menu;
        CViewContextMenu::Fill(menu);
        QStringList items;
        for (const QAction* pAction : menu.actions()) {
            if (pAction->menu() != nullptr) {
                items << pAction->text() + " >";
                for (const QAction* pSub : pAction->menu()->actions()) {
                    items << "  " + pSub->text() + " " + pSub->data().toString();
                }
            } else {
                items << (pAction->isSeparator()
                              ? QString("-")
                              : pAction->text() + " " + pAction->data().toString());
            }
            // Only "Follow" has a check mark, and it is off until chosen.
            QCOMPARE(pAction->isCheckable(), pAction->text() == "Follow");
            QVERIFY(!pAction->isChecked());
            QVERIFY(pAction->isEnabled());
        }
        QCOMPARE(items, QStringList({"Clear 32781", "Clear All 32823", "-", "Zero Offset 32799",
                                     "-", "S&plit 57653", "Channel 1 32771", "Channel 2 32772", "-",
                                     "Real time 32776", "Statistics 32773", "Graphic 32774",
                                     "Histogram 32778", "Histogram 3D 32787", "Ratio >",
                                     "  Channel 1 / Channel 2 32807",
                                     "  Channel 2 / Channel 1 32808", "-", "Load File 32822",
                                     "Follow 32837"}));
        // The frame's command in the menu is not the pane's.
        QVERIFY(!CZentrixView::IsViewCommand(ID_WINDOW_SPLIT));
    }

    // A right click opens the pane's menu: the pane runs its own commands and hands the
    // window's on; a menu closed without a choice does nothing.
    void paneMenuChoicesGoWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("frameCommand");
        QTest::newRow("the pane's own") << "Channel 2" << 2 << 0;
        QTest::newRow("the window's") << "S&plit" << 1 << int(ID_WINDOW_SPLIT);
        QTest::newRow("none") << "" << 1 << 0;
    }
    void paneMenuChoicesGoWhereTheyBelong()
    {
        QFETCH(QString, item);
        Show();
        QSignalSpy frameCommands(&View(), &CZentrixView::frameCommand);
        bool bMenuSeen = false;
        QTimer::singleShot(0, [&] {
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            bMenuSeen = pMenu != nullptr;
            if (pMenu == nullptr) {
                return;
            }
            for (QAction* pAction : pMenu->actions()) {
                if (!item.isEmpty() && pAction->text() == item) {
                    pMenu->setActiveAction(pAction);
                    QTest::keyClick(pMenu, Qt::Key_Return);
                    return;
                }
            }
            QTest::keyClick(pMenu, Qt::Key_Escape);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                                View().mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(&View(), &event);

        QVERIFY(bMenuSeen);
        QTEST(View().m_pChannel->m_nChannel, "channel");
        QFETCH(int, frameCommand);
        QCOMPARE(frameCommands.size(), frameCommand != 0 ? 1 : 0);
        if (frameCommand != 0) {
            QCOMPARE(frameCommands.first().first().toInt(), frameCommand);
        }
    }

    // The page takes the whole pane, scaled to its printable area as far as the pane keeps its
    // aspect, at the top and centred across; the focus frame stays on the screen.
    void printsThePaneScaledToThePage_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::newRow("narrower than the pane") << QSize(600, 900);
        QTest::newRow("lower than the pane") << QSize(1200, 500);
        QTest::newRow("larger than the pane") << QSize(1800, 2600);
    }
    void printsThePaneScaledToThePage()
    {
        Show();
        View().activateWindow();
        View().setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&View()));
        const QRect drawn = NonWhite(View().Picture().toImage());
        // The boxes along the bottom reach the pane's right edge, where the page cut it off.
        QVERIFY(drawn.right() >= View().width() - 2);

        QFETCH(QSize, page);
        QImage paper(page, QImage::Format_RGB32);
        paper.fill(Qt::white);
        CViewPrinter::PrintTo(View(), paper);

        const double dScale = std::min(double(page.width()) / View().width(),
                                       double(page.height()) / View().height());
        const double dLeft = (page.width() - View().width() * dScale) / 2;
        const QRect printed = NonWhite(paper);
        const struct {
            int nPrinted;
            double dExpected;
        } edges[] = {
            {printed.left(), dLeft + drawn.left() * dScale},
            {printed.right(), dLeft + (drawn.right() + 1) * dScale},
            {printed.top(), drawn.top() * dScale},
            {printed.bottom(), (drawn.bottom() + 1) * dScale},
        };
        for (const auto& edge : edges) {
            QVERIFY2(std::abs(edge.nPrinted - edge.dExpected) <= 2,
                     qPrintable(QString("printed %1, expected %2")
                                    .arg(edge.nPrinted)
                                    .arg(edge.dExpected)));
        }
        QVERIFY(!HasColour(paper, FocusFrameColour()));
    }

    // The pane with the keyboard focus, on which the Display commands and the keys act, has a
    // thin frame; a picture of it for a file has none.
    void theFocusedPaneHasAFrame()
    {
        Show();
        View().activateWindow();
        View().setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&View()));
        const QImage focused = View().grab().toImage();
        const int nMiddleX = focused.width() / 2;
        const int nMiddleY = focused.height() / 2;
        for (const QPoint edge : {QPoint(0, nMiddleY), QPoint(1, nMiddleY),
                                  QPoint(focused.width() - 1, nMiddleY), QPoint(nMiddleX, 0),
                                  QPoint(nMiddleX, focused.height() - 1)}) {
            QCOMPARE(focused.pixelColor(edge), FocusFrameColour());
        }
        QCOMPARE(focused.pixelColor(2, nMiddleY), QColor(Qt::white));
        QVERIFY(!HasColour(View().Picture().toImage(), FocusFrameColour()));

        View().clearFocus();
        QTRY_VERIFY(!HasColour(View().grab().toImage(), FocusFrameColour()));
    }

    // A printer set up for a PDF file takes the page.
    void printsToAPdfFile()
    {
        Show();
        QTemporaryDir folder;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("pane.pdf"));
        CViewPrinter::PrintTo(View(), printer);
        QVERIFY(QFileInfo(folder.filePath("pane.pdf")).size() > 1000);
    }

private:
    static int CountPixels(const QImage& image, const std::function<bool(QColor)>& matches)
    {
        int nCount = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                nCount += matches(image.pixelColor(x, y)) ? 1 : 0;
            }
        }
        return nCount;
    }
    QColor FocusFrameColour() { return View().palette().color(QPalette::Active, QPalette::Highlight); }
    // The smallest rectangle holding every pixel that is not white.
    static QRect NonWhite(const QImage& image)
    {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != Qt::white) {
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return bounds;
    }
    static bool HasColour(const QImage& image, const QColor& colour)
    {
        return CountPixels(image, [&](QColor pixel) { return pixel == colour; }) > 0;
    }
    static bool IsBlank(const QImage& image)
    {
        return CountPixels(image, [](QColor pixel) { return pixel != Qt::white; }) == 0;
    }
    // Where "(Pause)" goes: after the title at (10, 10), above the first statistics line at
    // y = 24.
    QImage TitleMarkerArea(const QImage& image)
    {
        std::string strName;
        View().m_pChannel->GetDetectorName(strName);
        const QString title = QString::fromStdString(
            CPanelTitle::ChannelTitle(View().m_pChannel->m_nChannel, strName));
        return image.copy(View().fontMetrics().horizontalAdvance(title) + 15, 10, 40, 12);
    }
};

QTEST_MAIN(ZentrixViewTest)
#include "ZentrixViewTest.moc"
