#pragma once

#include <functional>

class QAction;
class QMenu;

// The display modes' items of a menu, made from the modes' rows: the main window's Display menu
// lists them in its own order with a separator before the submenus; the pane's menu in the
// modes' order.
class CPaneModeMenu {
public:
    enum class EOrder { MainMenu, PaneMenu };
    // Makes the action of one item; the menu takes it.
    using FMakeAction = std::function<QAction*(int nCommand, const char* pszText)>;

    static void Add(QMenu& menu, EOrder order, const FMakeAction& makeAction);
};
