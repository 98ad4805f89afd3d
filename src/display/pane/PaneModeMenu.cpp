/*
 * Builds the display modes' menu items from CPaneModes' rows, which are resorted for the main
 * menu, and puts each item in the top menu or in its row's submenu.
 */
#include "display/pane/PaneModeMenu.h"

#include <QMenu>

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/pane/PaneModes.h"

void CPaneModeMenu::Add(QMenu& menu, EOrder order, const FMakeAction& makeAction)
{
    std::vector<const SPaneModeRow*> rows;
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        rows.push_back(&row);
    }
    if (order == EOrder::MainMenu) {
        // A stable sort keeps rows with equal places in the pane menu's order.
        std::stable_sort(rows.begin(), rows.end(), [](const auto* pLeft, const auto* pRight) {
            return pLeft->nMainMenuPlace < pRight->nMainMenuPlace;
        });
    }
    QMenu* pSubmenu = nullptr;
    const char* pszSubmenu = nullptr;
    for (const SPaneModeRow* pRow : rows) {
        QMenu* pTarget = &menu;
        if (pRow->pszSubmenu != nullptr) {
            // A new submenu starts whenever the name differs from the last row's, so the rows of
            // one submenu must sit together in the chosen order, or the submenu appears twice.
            if (pszSubmenu == nullptr || std::strcmp(pszSubmenu, pRow->pszSubmenu) != 0) {
                if (order == EOrder::MainMenu) {
                    menu.addSeparator();
                }
                pszSubmenu = pRow->pszSubmenu;
                pSubmenu = menu.addMenu(pszSubmenu);
            }
            pTarget = pSubmenu;
        }
        pTarget->addAction(makeAction(pRow->nCommand, pRow->pszText));
    }
}
