#pragma once

#include <QStringList>

// Qt's standard options of a program with a window (-platform, -style, -display, -geometry,
// ...). The window program's application object takes them off its command line before the
// program reads it; `zentrix`, on Qt Core alone, reads the same command line first, so it has
// to tell them from its own options: it hands them on to the window program, and a run without
// a window refuses them.
class CQtOptions {
public:
    struct SSplit {
        QStringList own;  // the program's name first, then its own arguments
        QStringList qt;   // the names of Qt's options given, as "-platform", in their order
    };

    // Qt's options with their values taken out of `arguments` (the program's name first).
    // Qt's options are spelled with one dash or two, a value following or after "=";
    // everything after "--" is the program's.
    static SSplit Split(const QStringList& arguments);
};
