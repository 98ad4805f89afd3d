#include "shell/ZentrixApp.h"

int main(int argc, char* argv[])
{
    CZentrixApp app(argc, argv);
    app.InitInstance();
    return app.exec();
}
