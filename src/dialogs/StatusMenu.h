#pragma once

#include <QObject>

#include <functional>
#include <map>

class CRecentFileList;
class QAction;
class QMenu;
class QMenuBar;

// The Status dialog's menu bar: "File" with the status files and their recent list, and a
// popup of switches for each channel. Every action carries its command id as its data.
class CStatusMenu final : public QObject {
    Q_OBJECT

public:
    // onCommand runs for every item chosen; aboutToShow before any popup opens.
    CStatusMenu(QMenuBar* pBar, std::function<void(int nId)> onCommand,
                std::function<void()> aboutToShow);

    // Null when no item has the id.
    QAction* Action(int nId) const;
    void SetChecked(int nId, bool bChecked) const;
    // The recent files in place of the greyed "Recent Files".
    void ShowRecentFiles(const CRecentFileList& recent) const;

private:
    QMenu* AddPopup(QMenuBar* pBar, const char* pszTitle);
    QAction* AddItem(QMenu* pMenu, int nId, const char* pszText, bool bCheckable);

    std::function<void(int nId)> m_onCommand;
    std::function<void()> m_aboutToShow;
    std::map<int, QAction*> m_actions;
};
