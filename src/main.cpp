#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Zentrix");
    window.resize(900, 700);
    window.show();
    return app.exec();
}
