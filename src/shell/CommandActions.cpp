/*
 * Keeps a multimap from command id to actions. SetEnabled and SetChecked reach every action of an
 * id, while Action hands back just one of them.
 */
#include "shell/CommandActions.h"

#include <QAction>

void CCommandActions::Add(int nId, QAction* pAction)
{
    pAction->setData(nId);
    // A multimap keeps duplicates, so adding the same id and action twice lists that action twice.
    m_actions.emplace(nId, pAction);
}

QList<QAction*> CCommandActions::Actions(int nId) const
{
    QList<QAction*> actions;
    const auto [first, last] = m_actions.equal_range(nId);
    for (auto it = first; it != last; ++it) {
        actions.append(it->second);
    }
    return actions;
}

QAction* CCommandActions::Action(int nId) const
{
    // When several actions share the id, only one of them is returned.
    const auto it = m_actions.find(nId);
    return it == m_actions.end() ? nullptr : it->second;
}

void CCommandActions::SetEnabled(int nId, bool bEnabled) const
{
    for (QAction* pAction : Actions(nId)) {
        pAction->setEnabled(bEnabled);
    }
}

void CCommandActions::SetChecked(int nId, bool bChecked) const
{
    for (QAction* pAction : Actions(nId)) {
        pAction->setChecked(bChecked);
    }
}
