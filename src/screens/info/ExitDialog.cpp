/*
 * Builds the fixed credits dialog and, on each show, starts the jingle from the data files and
 * arms auto-exit: when the player's notice belongs to this showing and nothing has cleared
 * AutoExit, the dialog closes as Exit. A mouse press on the dialog or on the credits, or focus
 * arriving in the credits, clears AutoExit and leaves the choice to the user. Enter and Esc are
 * caught by an event filter on the text and the buttons as well as by keyPressEvent, so they
 * answer Exit or Cancel wherever the focus is. ShowModal returns Answer's result instead of
 * showing when a test sets it.
 */
#include "screens/info/ExitDialog.h"

#include "platform/DataFiles.h"
#include "platform/Fonts.h"
#include "platform/MidiPlayer.h"
#include "program/ControlColours.h"
#include "program/ScreenStage.h"
#include "screens/AllWindows.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/RichTextFormat.h"
#include "screens/slideshow/Music.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// Empty by default, so ShowModal runs the dialog.
std::function<int()> TExitInfoDlg::Answer;

namespace {

QFrame* SilverBar(QWidget* parent, const char* name, QRect geometry)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setGeometry(geometry);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(p);
    // Without auto-fill the palette's silver would not be painted behind the bar.
    bar->setAutoFillBackground(true);
    bar->setEnabled(false);
    return bar;
}

} // namespace

TExitInfoDlg::TExitInfoDlg() : ModalWindow("ExitInfoDlg", "Wisterlea", QSize(800, 600), false)
{
    setFont(ProgramFont(FontFace::BookmanOldStyle, 30, true));
    QFrame* title = SilverBar(this, "TitlePanel", QRect(0, 0, 800, 36));
    auto* titleText = new QLabel("Wisterlea (Vozo Zivirezi) Credits", title);
    titleText->setObjectName("TitlePanelText");
    titleText->setAlignment(Qt::AlignCenter);
    titleText->setFont(ProgramFont(FontFace::BookmanOldStyle, 30, true));
    auto* titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(1, 1, 1, 1);
    titleLayout->addWidget(titleText);

    textDisplay_ = new QTextEdit(this);
    textDisplay_->setObjectName("TextDisplay");
    textDisplay_->setGeometry(4, 40, 792, 510);
    textDisplay_->setReadOnly(true);
    textDisplay_->setFrameStyle(QFrame::NoFrame);
    textDisplay_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GiveLightScrollBars(textDisplay_);
    textDisplay_->setFont(ProgramFont(FontFace::MsSansSerif, 13));
    textDisplay_->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette p = textDisplay_->palette();
    p.setColor(QPalette::Base, WindowColour);
    p.setColor(QPalette::Text, Qt::white);
    textDisplay_->setPalette(p);
    textDisplay_->setPlainText(QString::fromLatin1(CreditsText));
    textDisplay_->installEventFilter(this);
    // Mouse presses land on the text edit's viewport, not on the edit itself, so both are watched.
    textDisplay_->viewport()->installEventFilter(this);

    SilverBar(this, "LeftBBar", QRect(18, 567, 268, 15));
    SilverBar(this, "Panel1", QRect(514, 567, 268, 15));
    const QFont buttonFont = ProgramFont(FontFace::MsSansSerif, 13);
    exitBtn_ = new QPushButton("Exit", this);
    exitBtn_->setObjectName("ExitBtn");
    exitBtn_->setGeometry(304, 559, 92, 32);
    exitBtn_->setToolTip("Exit the program");
    exitBtn_->setFont(buttonFont);
    connect(exitBtn_, &QPushButton::clicked, this, &TExitInfoDlg::ExitBtnClick);
    cancelBtn_ = new QPushButton("Cancel", this);
    cancelBtn_->setObjectName("CancelBtn");
    cancelBtn_->setGeometry(403, 560, 92, 30);
    cancelBtn_->setToolTip("Return to the program");
    cancelBtn_->setFont(buttonFont);
    connect(cancelBtn_, &QPushButton::clicked, this, &TExitInfoDlg::CancelBtnClick);
    // Enter and Esc reach the dialog whichever control has the focus.
    exitBtn_->installEventFilter(this);
    cancelBtn_->installEventFilter(this);

    jinglePlayer_ = new MidiPlayer(this, "JinglePlayer");
    // Focus given to the dialog passes to the Exit button.
    setFocusProxy(exitBtn_);
}

void TExitInfoDlg::ExitSetUp()
{
    FormatCredits();
}

void TExitInfoDlg::FormatCredits()
{
    // Each heading is emboldened over its own length, the indent included.
    for (const char* heading : {"   Upgrade", "   Visits", "   Copyright", "   Landowners", "   Disclaimer"})
        EmboldenFirst(textDisplay_, heading, QString(heading).size(), 4);
    CaretToStart(textDisplay_);
}

int TExitInfoDlg::ShowModal()
{
    // With Answer set, the dialog is never shown.
    if (Answer)
        return Answer();
    return Exec();
}

void TExitInfoDlg::ExitBtnClick()
{
    Done(ExitDialogExit);
}

void TExitInfoDlg::CancelBtnClick()
{
    Done(ExitDialogCancel);
}

void TExitInfoDlg::JinglePlayerNotify()
{
    // Acts only if nothing has cleared AutoExit and the dialog is still running.
    if (AutoExit && Running())
        ExitBtnClick();
}

void TExitInfoDlg::FormShow()
{
    BringWindowToFront(this);
    exitBtn_->setFocus();
    AutoExit = false;
    // A notice still queued from an earlier showing is not this jingle's end.
    const int showing = ++showing_;
    jinglePlayer_->OnNotify = [this, showing] {
        if (showing == showing_)
            JinglePlayerNotify();
    };
    // A jingle that cannot be played leaves the choice to the user.
    jinglePlayer_->Notify = false;
    std::string error;
    const std::filesystem::path jingle = DataFilePath("000\\J0.dat");
    if (MusicFileAnswers(jingle) && jinglePlayer_->Open(jingle.string(), error)) {
        jinglePlayer_->Notify = true;
        jinglePlayer_->Play();
        AutoExit = true;
        jinglePlayer_->Notify = true;
    }
    repaint();
    HideAllWindows();
}

void TExitInfoDlg::FormHide()
{
    // Hiding disarms auto-exit and closes the player, so a jingle cannot end a dialog that is
    // gone.
    AutoExit = false;
    jinglePlayer_->Close();
}

void TExitInfoDlg::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    FormShow();
}

void TExitInfoDlg::hideEvent(QHideEvent* event)
{
    FormHide();
    ModalWindow::hideEvent(event);
}

void TExitInfoDlg::mousePressEvent(QMouseEvent* event)
{
    AutoExit = false;
    ModalWindow::mousePressEvent(event);
}

bool TExitInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == textDisplay_->viewport() && event->type() == QEvent::MouseButtonPress) ||
        (watched == textDisplay_ && event->type() == QEvent::FocusIn))
        AutoExit = false;
    // Swallowing Enter and Esc here keeps the focused control from acting on them too.
    if (event->type() == QEvent::KeyPress && KeyPreview(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return ModalWindow::eventFilter(watched, event);
}

void TExitInfoDlg::keyPressEvent(QKeyEvent* event)
{
    // Other keys go on to the base class.
    if (!KeyPreview(event->key()))
        ModalWindow::keyPressEvent(event);
}

bool TExitInfoDlg::KeyPreview(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ExitBtnClick();
        return true;
    }
    if (key == Qt::Key_Escape) {
        CancelBtnClick();
        return true;
    }
    return false;
}
