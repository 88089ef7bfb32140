// Setup: installs the program from the download folder beside it, or, with
// the four arguments of the uninstall command, removes it.
#include "platform/ExceptionBoxApplication.h"
#include "setup/InfoWin.h"
#include "setup/MainWin.h"

int main(int argc, char** argv)
{
    ExceptionBoxApplication app(argc, argv);
    QApplication::setApplicationName("Moorwise Update");

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TMain main(arguments);
    if (main.SetupEnded())
        return 0;
    TInfo info;
    main.Info = &info;
    main.ShowBackdrop();
    return QApplication::exec();
}
