// Etude asservissement: one window to study a first-order and a
// second-order servo loop.
#include "ui/application.h"
#include "ui/mainwindow.h"

int main(int argc, char** argv)
{
    AsservApplication app(argc, argv);
    const std::string separator = AsservApplication::regionalDecimalSeparator();
    MainWindow window(separator);
    window.show();
    return app.exec();
}
