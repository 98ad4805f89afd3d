#pragma once

#include <Qt>

#include <cstdint>
#include <memory>
#include <span>

class CPaneMode;
struct SPaneModeContext;

namespace DisplayMode {

// What a pane shows. The numbers are stored in layout files: keep them.
enum EDisplayMode : int32_t {
    RealTime = 0,
    Statistics = 1,
    Graphic = 2,
    Histogram = 3,
    Histogram3D = 4,
    Ratio1Over2 = 5,
    Ratio2Over1 = 6,
};

}  // namespace DisplayMode

// One display mode as the menus, the keys and the panes know it.
struct SPaneModeRow {
    DisplayMode::EDisplayMode nMode;
    int nCommand;            // the Display command, in the main menu and the pane's menu
    const char* pszText;     // its menu item
    const char* pszSubmenu;  // the submenu the item sits in; null for none
    int nMainMenuPlace;      // the main menu's order, which is not the pane menu's
    // Ctrl+key shows channel 1 in the mode, Ctrl+Shift+key channel 2; Qt::Key_unknown: no keys.
    Qt::Key key;
    int nChannel1Command;
    int nChannel2Command;
    std::unique_ptr<CPaneMode> (*pfnMake)(SPaneModeContext& context);

    bool HasKeys() const { return key != Qt::Key_unknown; }
};

// Every display mode, in the order of the pane's menu.
class CPaneModes {
public:
    static std::span<const SPaneModeRow> Rows();
    // The row of a mode id; null for an id no pane knows (a damaged layout file).
    static const SPaneModeRow* Find(int nMode);
};
