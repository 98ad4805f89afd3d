#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <vector>

#include "resources/Resource.h"
#include "session/ProgramOptions.h"
#include "session/WindowProgram.h"
#include "session/WindowlessRun.h"

// The program `zentrix`, on Qt Core alone: it reads the command line, answers --help and
// --version, and runs the session without a window itself (--no-window); for every other run
// it becomes the window program, which loads the GUI libraries.
int main(int argc, char* argv[])
{
    // The window program gets the arguments as they were given.
    std::vector<char*> arguments(argv, argv + argc + 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(Resource::kAppTitle);
    QCoreApplication::setApplicationVersion(ZENTRIX_VERSION_TEXT);
    const SProgramOptions options = CProgramOptions::Parse(QCoreApplication::arguments());
    if (!options.bNoWindow) {
        return CWindowProgram::Exec(arguments.data());
    }
    const QString strRefused = options.WindowOnlyOptionsGiven();
    if (!strRefused.isEmpty()) {
        std::fprintf(stderr, "zentrix: %s cannot be used with --no-window: they need the window.\n",
                     qPrintable(strRefused));
        return CProgramOptions::kUsageExitCode;
    }
    // The numbers and dates of the files' lines and headers are C-locale texts in any
    // language, as in the window program.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    CWindowlessRun run(options);
    return run.Run();
}
