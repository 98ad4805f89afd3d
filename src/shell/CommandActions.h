#pragma once

#include <QList>

#include <map>

class QAction;
class QMenu;

// The main window's actions by command id. An id may sit on more than one action ("Save
// Layout" and "Save Layout As..." are one command), and every action carries its id as its
// data, so tests find them as the program does.
class CCommandActions {
public:
    void Add(int nId, QAction* pAction);
    QList<QAction*> Actions(int nId) const;
    // Null when no action has the id.
    QAction* Action(int nId) const;

    void SetEnabled(int nId, bool bEnabled) const;
    void SetChecked(int nId, bool bChecked) const;

    // The Acquisition menu: its showing refreshes the synchronous-acquisition item.
    QMenu* m_pAcquisitionMenu = nullptr;

private:
    std::multimap<int, QAction*> m_actions;
};
