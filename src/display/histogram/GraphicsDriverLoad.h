#pragma once

#include <functional>

class QObject;

// The OpenGL driver is loaded the first time the program makes a context, and loading it takes
// a tenth of a second or more; the UI thread must not stop for it while the panes tick. So the
// first 3D surface asks for it here: a thread of its own makes a throwaway context, and each
// asker is called back on the UI thread once the driver is in, unless it is gone by then.
// UI thread only.
class CGraphicsDriverLoad {
public:
    // True once the driver is in. Otherwise the load starts (once for the program), and
    // `loaded` runs when it is done, as long as `receiver` still exists.
    static bool IsLoaded(QObject& receiver, std::function<void()> loaded);
};
