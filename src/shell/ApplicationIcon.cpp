#include "shell/ApplicationIcon.h"

// The icon is compiled into the GUI library, a static library: its resources register only
// when asked for by name, and outside any namespace.
static void RegisterIconResources()
{
    Q_INIT_RESOURCE(zentrix);
}

QIcon CApplicationIcon::Load()
{
    RegisterIconResources();
    return QIcon(":/icons/zentrix.png");
}
