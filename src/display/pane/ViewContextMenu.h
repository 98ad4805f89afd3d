#pragma once

#include <optional>

class QMenu;
class QPoint;
class QWidget;

// The pane's right-click menu, "Function". Every item carries its command id as its data; only
// "Follow" is checked, while the pane's graph follows the file it shows.
class CViewContextMenu {
public:
    static void Fill(QMenu& menu, bool bFollowsFile = false);
    // Shows the menu over the pane at a point of the screen; the command chosen, or none when
    // the user closed the menu.
    static std::optional<int> Choose(QWidget& pane, const QPoint& globalPos, bool bFollowsFile);
};
