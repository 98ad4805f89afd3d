#pragma once

class QMenu;

// The pane's right-click menu, "Function". Every item carries its command id as its data; no
// item is checked or greyed.
class CViewContextMenu {
public:
    static void Fill(QMenu& menu);
};
