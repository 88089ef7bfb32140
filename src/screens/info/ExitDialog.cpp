#include "screens/info/ExitDialog.h"

#include <QMessageBox>
#include <QPushButton>

std::function<int()> TExitInfoDlg::Answer;

TExitInfoDlg::TExitInfoDlg() : ProgramWindow("ExitInfoDlg", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}

void TExitInfoDlg::ExitSetUp() {}

// Until the dialog has its own window, a two-button question stands in.
int TExitInfoDlg::ShowModal()
{
    if (Answer)
        return Answer();
    QMessageBox box(QMessageBox::Question, "Wisterlea (Vozo Zivirezi)", "Exit Wisterlea (Vozo Zivirezi)?");
    QPushButton* exit = box.addButton("Exit", QMessageBox::AcceptRole);
    box.addButton("Cancel", QMessageBox::RejectRole);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return box.clickedButton() == exit ? ExitDialogExit : ExitDialogCancel;
}
