#include "screens/info/UpgradeBox.h"

#include <QMessageBox>

std::function<int()> TUpgradeBox::Answer;

TUpgradeBox::TUpgradeBox() : ProgramWindow("UpgradeBox", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}

// Until the box has its own window, a message with an OK button stands in.
int TUpgradeBox::ShowModal()
{
    if (Answer)
        return Answer();
    QMessageBox box(QMessageBox::Information, "Upgrade to explore the whole of mainland Britain",
                    "This edition shows the places of one region. The full Wisterlea adds the entire coast "
                    "in short steps and nearly every town and city.");
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return 1;
}
