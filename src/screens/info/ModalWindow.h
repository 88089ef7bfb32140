#pragma once
// A small window of fixed design shown modally: the about box, the exit
// dialog and the upgrade box. Its close box closes it with Cancel (2)
// instead of ending the program.
#include "program/ProgramWindow.h"

class QEventLoop;

class ModalWindow : public ProgramWindow {
    Q_OBJECT
public:
    // `bordered`: a dialog border with only a close box, captioned.
    ModalWindow(const char* formName, const QString& caption, QSize clientSize, bool bordered);

    // Shows the window centred on the screen until Done, with the rest of
    // the program shut off; its result.
    int Exec();
    // Closes with the result (1 OK / Exit, 2 Cancel).
    void Done(int result);
    bool Running() const { return loop_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Hidden by anyone (the shutdown too): the modal loop ends.
    void hideEvent(QHideEvent* event) override;

private:
    QEventLoop* loop_ = nullptr;
    int result_ = 0;
};
