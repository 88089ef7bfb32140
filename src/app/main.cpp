// Entry point.
#include "data/TableFile.h"
#include "platform/DataFiles.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Moorwise Lakeland");
    SetErrorReporter([](const std::string& text) { ErrorBox(text); });
    InitDataDir(argc > 0 ? argv[0] : nullptr);

    const TableLoadResult loaded = LoadTableFile();
    if (loaded != TableLoadResult::Ok) {
        ErrorBox(TableLoadMessage(loaded));
        return 0;
    }
    QWidget window;
    window.setWindowTitle("Moorwise Lakeland");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
