#pragma once
// The exit dialog: the credits and the jingle before the program ends. When
// the jingle ends with no user action in the dialog, it closes as Exit.
#include "screens/info/ModalWindow.h"

#include <functional>

class MidiPlayer;
class QPushButton;
class QTextEdit;

inline constexpr int ExitDialogExit = 1;
inline constexpr int ExitDialogCancel = 2;

class TExitInfoDlg : public ModalWindow {
    Q_OBJECT
public:
    TExitInfoDlg();
    // Set-up from DeferredInit: formats the credits.
    void ExitSetUp();
    void FormatCredits();
    // Shows the dialog modally: ExitDialogExit or ExitDialogCancel.
    int ShowModal();

    void JinglePlayerNotify();
    void ExitBtnClick();
    void CancelBtnClick();
    QTextEdit* TextDisplay() const { return textDisplay_; }
    MidiPlayer* JinglePlayer() const { return jinglePlayer_; }

    // Test seam: answers the dialog instead of the user.
    static std::function<int()> Answer;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormHide();
    // Enter is Exit and Esc is Cancel; true when the key was one of them.
    bool KeyPreview(int key);

    QTextEdit* textDisplay_;
    QPushButton* exitBtn_;
    QPushButton* cancelBtn_;
    MidiPlayer* jinglePlayer_;
    int showing_ = 0;
};

// The credits as stored with the dialog: five sections under headings
// indented by eight spaces.
extern const char* const CreditsText;
