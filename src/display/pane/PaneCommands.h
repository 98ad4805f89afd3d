#pragma once

class CZentrixView;

// The commands a pane answers, from the main window's menus, the pane's menu and its keys:
// which ids they are, the keys that give them and what each one does.
//
// Keys of the focused pane: Ctrl+1 to Ctrl+5 show channel 1 in real time, statistics, graphic,
// histogram or 3D histogram; Ctrl+Shift+1 to Ctrl+Shift+5 the same for channel 2; Ctrl+Shift+P
// previews the pane's print-out.
class CPaneCommands {
public:
    static bool IsPaneCommand(int nId);
    // Runs one of the pane's commands; false for an id that is not one.
    static bool Run(CZentrixView& pane, int nId);
    // Puts the keys on the pane; they work while it or a widget in it has the focus.
    static void AddKeys(CZentrixView& pane);
};
