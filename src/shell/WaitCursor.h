#pragma once

// The busy cursor over the whole program while the window waits for the unit.
class CWaitCursor {
public:
    static void Show(bool bShow);
};
