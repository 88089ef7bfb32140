#pragma once
// The help window: the user guide as formatted text in a small floating
// window, shown and hidden with F1, printable, with the box that keeps it
// away at start-up.
#include "program/ProgramWindow.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QTextEdit;

class TATHelpWin : public ProgramWindow {
    Q_OBJECT
public:
    TATHelpWin();
    // Shown by the start-up hand-over unless the user turned it off.
    void ShowAtStartUp();
    // The "&Help..." items: shows the window in front.
    void ShowHelp();

    void FormKeyDown(QKeyEvent* event);
    void FormKeyUp(QKeyEvent* event);
    void HelpTextEnter();
    void NoHelpBoxClick();
    void PrintBtnMouseDown(Qt::MouseButton button);

    QTextEdit* HelpText() const { return helpText_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormHide();
    void ClearActiveControl();

    QFrame* toolBar_;
    QPushButton* printBtn_;
    QCheckBox* noHelpBox_;
    QTextEdit* helpText_;
};

// The help text as stored with the window, one line per line.
extern const char* const HelpTextLines;

// The "&Help..." items of the screens' menus.
void ShowHelp();
