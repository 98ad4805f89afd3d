/*
 * Builds the main window's menu bar from the fixed table kMenus, and its key-only commands from
 * kKeyCommands, turning each entry into a QAction through MakeAction. Every action, whether in a
 * menu or not, calls onCommand with its command id when triggered and is handed to the returned
 * CCommandActions under that id. Entries with id kSeparator become separators. The kPaneModes
 * entry is expanded by CPaneModeMenu into the display modes' items.
 */
#include "shell/MenuBuilder.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>

#include <initializer_list>

#include "display/pane/PaneModeMenu.h"
#include "resources/Resource.h"

using namespace Resource;

namespace {

// One menu line; an id of 0 is a separator and kPaneModes stands for the display modes' items.
struct SMenuItem {
    int nId;
    const char* pszText;
    // The default, an empty sequence, gives the action no shortcut.
    QKeySequence shortcut = {};
    // A checkable action toggles its check mark on each trigger.
    bool bCheckable = false;
};

constexpr int kSeparator = 0;
// Build tests nId against both markers before making any action, so no real command id may be 0 or
// -1.
constexpr int kPaneModes = -1;
// Build finds the Acquisition menu by comparing title pointers with this constant, so its kMenus
// entry must use kAcquisitionTitle itself rather than an equal literal.
constexpr const char* kAcquisitionTitle = "Acquisition";

struct SMenu {
    const char* pszTitle;
    std::initializer_list<SMenuItem> items;
};

// Menus appear on the bar in this order, and items in each list's order. An item whose text is
// empty is added hidden.
const SMenu kMenus[] = {
    {"Communication",
     {{ID_COMM_OPEN, "Open..."},
      {ID_COMM_CLOSE, "Close"},
      {ID_RESET_DEVICE, "Reset Device..."},
      {kSeparator, ""},
      {ID_RECONNECT_AUTOMATICALLY, "Reconnect Automatically", {}, true},
      {kSeparator, ""},
      {ID_REMOTE_INTERFACE, "Remote Interface (SCPI)", {}, true},
      {ID_MQTT_PUBLISHING, "MQTT Publishing..."}}},
    {"Display",
     {{ID_STATUS, "Status"},
      {kSeparator, ""},
      {ID_WINDOW_SPLIT, "S&plit"},
      {kSeparator, ""},
      {ID_ZERO_OFFSET, "Zero Offset"},
      {kSeparator, ""},
      {ID_CHANNEL_1, "Channel 1"},
      {ID_CHANNEL_2, "Channel 2"},
      {kSeparator, ""},
      {kPaneModes, ""}}},
    {kAcquisitionTitle,
     {{ID_ACQUISITION_CHANNEL_1, "Channel 1", {}, true},
      {ID_ACQUISITION_CHANNEL_2, "Channel 2", {}, true},
      {ID_ACQUISITION_BOTH, "Both", {}, true},
      {kSeparator, ""},
      {ID_SYNCHRONOUS_ACQUISITION, "Synchronous Acquisition", {}, true}}},
    {"Layout",
     {{ID_LOAD_LAYOUT, "Load Layout", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {ID_SAVE_LAYOUT_AS, "Save Layout"},
      {ID_SAVE_LAYOUT_AS, "Save Layout As..."},
      {kSeparator, ""},
      {ID_RECENT_LAYOUT, kRecentLayoutText},
      // Shown only while the recent-file list has that many entries.
      {ID_RECENT_LAYOUT + 1, ""},
      {ID_RECENT_LAYOUT + 2, ""},
      {ID_RECENT_LAYOUT + 3, ""}}},
    {"Help",
     {{ID_APP_ABOUT, "&About Application..."},
      {ID_ABOUT_DEVICE, "About Device..."},
      {ID_CHECK_FOR_UPDATES, "Check for Updates..."}}},
};

// Commands reached by keys alone.
struct SKeyCommand {
    int nId;
    // Every sequence in the list triggers the one action.
    std::initializer_list<QKeySequence> keys;
};

// These actions have no text and belong to no menu; they are added to the window itself.
const SKeyCommand kKeyCommands[] = {
    {ID_FILE_NEW, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
    {ID_FILE_SAVE, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
    {ID_FILE_PRINT, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
    {ID_EDIT_UNDO, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
    {ID_EDIT_CUT, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
    {ID_EDIT_COPY, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
    {ID_EDIT_PASTE, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
    {ID_NEXT_PANE, {QKeySequence(Qt::Key_F6)}},
    {ID_PREV_PANE, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
};

// The action is parented to the window and is deleted with it. The lambda copies onCommand and
// nId, so the caller's function object need not outlive this call.
QAction* MakeAction(QMainWindow& window, int nId, const QString& text,
                    const std::function<void(int)>& onCommand, CCommandActions& actions)
{
    auto* pAction = new QAction(text, &window);
    QObject::connect(pAction, &QAction::triggered, &window, [onCommand, nId] { onCommand(nId); });
    actions.Add(nId, pAction);
    return pAction;
}

}  // namespace

CCommandActions CMenuBuilder::Build(QMainWindow& window, const std::function<void(int)>& onCommand)
{
    CCommandActions actions;
    for (const SMenu& menu : kMenus) {
        QMenu* const pMenu = window.menuBar()->addMenu(menu.pszTitle);
        if (menu.pszTitle == kAcquisitionTitle) {
            actions.m_pAcquisitionMenu = pMenu;
        }
        for (const SMenuItem& item : menu.items) {
            if (item.nId == kSeparator) {
                pMenu->addSeparator();
                continue;
            }
            if (item.nId == kPaneModes) {
                // Any action the pane-mode menu asks for is built by MakeAction, so it reports to
                // onCommand and goes into actions like the table's own. The lambda captures
                // window, onCommand and actions by reference, so it must not be kept past this
                // call.
                CPaneModeMenu::Add(*pMenu, CPaneModeMenu::EOrder::MainMenu,
                                   [&](int nCommand, const char* pszText) {
                                       return MakeAction(window, nCommand, pszText, onCommand,
                                                         actions);
                                   });
                continue;
            }
            QAction* pAction = MakeAction(window, item.nId, item.pszText, onCommand, actions);
            pAction->setShortcut(item.shortcut);
            pAction->setCheckable(item.bCheckable);
            // This hides items with empty text; separator and pane-mode entries never reach this
            // line.
            pAction->setVisible(!pAction->text().isEmpty());
            pMenu->addAction(pAction);
        }
    }
    for (const SKeyCommand& command : kKeyCommands) {
        QAction* pAction = MakeAction(window, command.nId, QString(), onCommand, actions);
        // The first sequence in the list becomes the action's primary shortcut.
        pAction->setShortcuts(QList<QKeySequence>(command.keys));
        // Keys work while the window is active, without a menu item to carry them.
        window.addAction(pAction);
    }
    return actions;
}
