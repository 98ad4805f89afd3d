/*
 * Builds the Status dialog's menu bar. The "File" popup holds save, load, a separator and
 * kRecentStatusCount recent slots. The "Channel 1" and "Channel 2" popups each hold one checkable
 * item per switch and a synchronous item. Every action is stored in m_actions by its id.
 * Triggering an action calls m_onCommand with that id, and opening any popup first calls
 * m_aboutToShow.
 */
#include "dialogs/StatusMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "dialogs/RecentFileList.h"
#include "resources/StatusDlgResource.h"

using namespace Resource;

// The menu object is parented to the bar, so it is deleted along with it.
CStatusMenu::CStatusMenu(QMenuBar* pBar, std::function<void(int nId)> onCommand,
                         std::function<void()> aboutToShow)
    : QObject(pBar), m_onCommand(std::move(onCommand)), m_aboutToShow(std::move(aboutToShow))
{
    QMenu* pFile = AddPopup(pBar, "File");
    AddItem(pFile, ID_SAVE_STATUS, "Save Status...", false);
    AddItem(pFile, ID_LOAD_STATUS, "Load Status...", false);
    pFile->addSeparator();
    for (int i = 0; i < kRecentStatusCount; ++i) {
        // Every recent slot starts with the same text; ShowRecentFiles later fills them from the
        // list.
        AddItem(pFile, ID_RECENT_STATUS + i, kRecentStatusText, false);
    }

    QMenu* pChannel1 = AddPopup(pBar, "Channel 1");
    QMenu* pChannel2 = AddPopup(pBar, "Channel 2");
    for (const SStatusSwitch& item : kStatusSwitches) {
        AddItem(pChannel1, item.menuIds[0], item.pszText, true);
        AddItem(pChannel2, item.menuIds[1], item.pszText, true);
    }
    AddItem(pChannel1, ID_SYNCHRONISED_1, "Synchronised Acquisition", true);
    AddItem(pChannel2, ID_SYNCHRONOUS_2, "Synchronous Acquisition", true);
}

QAction* CStatusMenu::Action(int nId) const
{
    const auto found = m_actions.find(nId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CStatusMenu::SetChecked(int nId, bool bChecked) const
{
    Action(nId)->setChecked(bChecked);
}

void CStatusMenu::ShowRecentFiles(const CRecentFileList& recent) const
{
    QList<QAction*> items;
    for (int i = 0; i < kRecentStatusCount; ++i) {
        // The slots are collected in id order, so slot 0 is ID_RECENT_STATUS.
        items.append(Action(ID_RECENT_STATUS + i));
    }
    recent.ShowInMenu(items, kRecentStatusText);
}

QMenu* CStatusMenu::AddPopup(QMenuBar* pBar, const char* pszTitle)
{
    QMenu* pMenu = pBar->addMenu(pszTitle);
    connect(pMenu, &QMenu::aboutToShow, this, [this] { m_aboutToShow(); });
    return pMenu;
}

QAction* CStatusMenu::AddItem(QMenu* pMenu, int nId, const char* pszText, bool bCheckable)
{
    QAction* pAction = pMenu->addAction(pszText);
    pAction->setData(nId);
    pAction->setCheckable(bCheckable);
    connect(pAction, &QAction::triggered, this, [this, nId] { m_onCommand(nId); });
    // emplace does not overwrite, so if two items share an id, the map keeps the first one's
    // action.
    m_actions.emplace(nId, pAction);
    return pAction;
}
