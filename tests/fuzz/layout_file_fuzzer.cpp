// Arbitrary layout files opened by the document of a real window with a real pane grid, as the
// Layout menu opens them; the window is then shown and painted with what was loaded.
#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "common/Clock.h"
#include "common/Pause.h"
#include "common/Prompt.h"
#include "dialogs/FilePrompt.h"
#include "settings/ProfileStore.h"
#include "dialogs/RecentFileList.h"
#include "display/pane/ZentrixView.h"
#include "gui_support/FakeUnitPort.h"
#include "shell/FrameLayout.h"
#include "shell/PaneGrid.h"
#include "shell/ZentrixDoc.h"

namespace {

// A user who reads every message and never picks a file.
class CQuietUser final : public CPrompt, public CFilePrompt {
public:
    void Message(const std::string&) override {}
    bool Question(const std::string&) override { return false; }
    QString openFile(const QString&) override { return {}; }
    QString saveFile(const QString&) override { return {}; }
};

// The document and the window it lays out, built once: files are opened one after another
// into the same window, as a user would.
struct CLayoutWindow {
    CLayoutWindow()
        : grid(new CPaneGrid([this] {
              return new CZentrixView(
                  {user, CSleepPause::Instance(), unitPort, CSteadyClock::Instance()});
          })),
          frame(window, *grid),
          profile(folder.filePath("Zentrix.ini")),
          recent(profile, "Recent File List", "File", 4, 30),
          doc(frame, *grid, user, user, recent),
          strPath(folder.filePath("layout.zxl"))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        window.show();
    }

    QTemporaryDir folder;
    QWidget window;
    CPaneGrid* grid;
    CFrameLayout frame;
    CQuietUser user;
    CFakeUnitPort unitPort;
    CProfileStore profile;
    CRecentFileList recent;
    CZentrixDoc doc;
    QString strPath;
};

// Built once and never destroyed: the process ends with the fuzzer, and tearing Qt down
// while the C library runs its exit handlers is not what is being tested.
QApplication* g_pApplication = nullptr;
CLayoutWindow* g_pWindow = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_pApplication = new QApplication(*pArgc, *pArgv);
    g_pWindow = new CLayoutWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    {
        std::ofstream file(g_pWindow->strPath.toStdString(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    }
    g_pWindow->doc.OnOpenDocument(g_pWindow->strPath);
    for (QWidget* pPane : g_pWindow->grid->Panes()) {
        pPane->repaint();
    }
    QApplication::processEvents();
    return 0;
}
