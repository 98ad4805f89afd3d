/*
 * Builds the pane's right-click menu from fixed items and the display modes' rows, tags each
 * action with its command id as its data, and runs the menu modally to return the chosen id.
 */
#include "display/pane/ViewContextMenu.h"

#include <QAction>
#include <QMenu>

#include <initializer_list>

#include "display/pane/PaneModeMenu.h"
#include "display/pane/ViewCommands.h"
#include "resources/Resource.h"

namespace {

// One line of the menu; an id of 0 is a separator.
struct SItem {
    int nId;
    const char* pszText;
};

constexpr int kSeparator = 0;

void AddItems(QMenu& menu, std::initializer_list<SItem> items)
{
    for (const SItem& item : items) {
        if (item.nId == kSeparator) {
            menu.addSeparator();
            continue;
        }
        // Choose reads the id back from this data, never from the text.
        menu.addAction(item.pszText)->setData(item.nId);
    }
}

}  // namespace

void CViewContextMenu::Fill(QMenu& menu, bool bFollowsFile)
{
    using namespace Resource;
    using namespace ViewCommands;
    menu.setTitle("Function");
    AddItems(menu, {{ID_CLEAR, "Clear"},
                    {ID_CLEAR_ALL, "Clear All"},
                    {kSeparator, ""},
                    {ID_ZERO_OFFSET, "Zero Offset"},
                    {kSeparator, ""},
                    {ID_WINDOW_SPLIT, "S&plit"},
                    {ID_CHANNEL_1, "Channel 1"},
                    {ID_CHANNEL_2, "Channel 2"},
                    {kSeparator, ""}});
    CPaneModeMenu::Add(menu, CPaneModeMenu::EOrder::PaneMenu,
                       [&menu](int nCommand, const char* pszText) {
                           // Parenting the action to the menu gives the menu ownership, so it is
                           // freed with the menu when Choose returns.
                           auto* pAction = new QAction(pszText, &menu);
                           pAction->setData(nCommand);
                           return pAction;
                       });
    AddItems(menu, {{kSeparator, ""}, {ID_LOAD_FILE, "Load File"}});
    // Follow is checkable and shows the follow state passed in by the caller.
    QAction* pFollow = menu.addAction("Follow");
    pFollow->setData(ID_FOLLOW_FILE);
    pFollow->setCheckable(true);
    pFollow->setChecked(bFollowsFile);
}

std::optional<int> CViewContextMenu::Choose(QWidget& pane, const QPoint& globalPos,
                                            bool bFollowsFile)
{
    QMenu menu(&pane);
    Fill(menu, bFollowsFile);
    // exec blocks until an item is picked or the menu is dismissed; a dismissal gives null and so
    // no id.
    if (const QAction* pChosen = menu.exec(globalPos)) {
        return pChosen->data().toInt();
    }
    return std::nullopt;
}
