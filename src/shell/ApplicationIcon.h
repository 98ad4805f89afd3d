#pragma once

#include <QIcon>

// The program's icon (a laser beam striking a detector head): the main window's icon and the
// picture of the About box. The desktop entry installs the same picture.
class CApplicationIcon {
public:
    static QIcon Load();
};
