/*
 * Builds the help window: a silver tool bar with a Print button and a startup check box over a
 * read-only help text, filled and formatted once in FormCreate. The window is an application-wide
 * event filter, so key presses and releases in any of its child widgets are sent again to the
 * window, whose handlers pass presses to the screen below (the slideshow when visible, else the
 * explore screen, else home). F1 instead hides the window, and its ShortcutOverride is accepted so
 * F1 stays with this window. The check box is read from a state bit at creation and written back
 * on every hide; the close box only hides.
 */
#include "screens/info/HelpWindow.h"

#include "platform/Fonts.h"
#include "platform/Printer.h"
#include "program/ControlColours.h"
#include "program/ProgramWindows.h"
#include "program/ScreenStage.h"
#include "program/StateBits.h"
#include "screens/AllWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/RichTextFormat.h"
#include "screens/info/RichTextPrint.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QIcon PrinterGlyph()
{
    // Paper, printer body and tray drawn on a transparent 16-pixel square.
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 8, 6);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(1, 6, 14, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 10, 8, 5);
    return QIcon(glyph);
}

} // namespace

// A caption bar to move it by, with a close box only.
TATHelpWin::TATHelpWin() : ProgramWindow("ATHelpWin", WindowRole::CaptionedInset)
{
    setWindowTitle("Help: Using Wisterlea (Vozo Zivirezi)");
    SetColours(WindowColour, Qt::white);
    setFont(ProgramFont(FontFace::MsSansSerif, 13));
    resize(592, 400);

    toolBar_ = new QFrame(this);
    toolBar_->setObjectName("ToolBar");
    toolBar_->setFrameStyle(QFrame::NoFrame);
    toolBar_->setAutoFillBackground(true);
    QPalette silver = toolBar_->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::WindowText, Qt::black);
    toolBar_->setPalette(silver);
    printBtn_ = new QPushButton(PrinterGlyph(), "Print", toolBar_);
    printBtn_->setObjectName("PrintBtn");
    printBtn_->setToolTip("Print help text");
    // None of the window's controls take keyboard focus, so keys stay with the window.
    printBtn_->setFocusPolicy(Qt::NoFocus);
    // The filter takes the button's presses to PrintBtnMouseDown.
    printBtn_->installEventFilter(this);
    noHelpBox_ = new QCheckBox("Don't show this window at startup", toolBar_);
    noHelpBox_->setObjectName("NoHelpBox");
    noHelpBox_->setFocusPolicy(Qt::NoFocus);
    connect(noHelpBox_, &QCheckBox::clicked, this, &TATHelpWin::NoHelpBoxClick);

    helpText_ = new QTextEdit(this);
    helpText_->setObjectName("HelpText");
    helpText_->setReadOnly(true);
    helpText_->setFrameStyle(QFrame::NoFrame);
    helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GiveLightScrollBars(helpText_);
    helpText_->setFocusPolicy(Qt::NoFocus);
    helpText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    helpText_->setContextMenuPolicy(Qt::NoContextMenu);
    helpText_->setFont(ProgramFont(FontFace::MsSansSerif, 13));
    QPalette text = helpText_->palette();
    text.setColor(QPalette::Base, WindowColour);
    text.setColor(QPalette::Text, Qt::white);
    helpText_->setPalette(text);
    helpText_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar is 32 pixels high and the text takes the rest of the window.
    toolBar_->setFixedHeight(32);
    auto* bar = new QHBoxLayout(toolBar_);
    bar->setContentsMargins(4, 3, 4, 3);
    bar->addWidget(printBtn_);
    bar->addSpacing(12);
    bar->addWidget(noHelpBox_);
    bar->addStretch();
    layout->addWidget(toolBar_);
    layout->addWidget(helpText_);
    // Keys for the window's controls come to the window first.
    qApp->installEventFilter(this);
    FormCreate();
}

void TATHelpWin::FormCreate()
{
    helpText_->setLineWrapMode(QTextEdit::WidgetWidth);
    helpText_->setPlainText(QString::fromLatin1(HelpTextLines));
    PlaceFrameAt(QPoint(50, 50));
    // The check box shows the stored state bit.
    noHelpBox_->setChecked(ReadStateBit(NoHelpAtStartBit));
    // The first paragraph is the title.
    const QString title = helpText_->document()->firstBlock().text();
    EmboldenFirst(helpText_, title, static_cast<int>(title.size()) + 1, 8, true);
    for (const char* heading : {"   Coverage", "   Help Hints", "   Adjusting Your Computer", "   Getting Started",
                                "   Exploring Tips", "   Searching and Travelling Through Time", "   Show Business",
                                "   Printing"})
        EmboldenFirst(helpText_, heading, QString(heading).size() + 1, 4);
    // The copying section is not for this edition.
    const QTextCursor cut = helpText_->document()->find("        Copying To Other Applications", 0);
    // Deletes from the character before the heading, no earlier than the start, to the end of the
    // text: a heading found at 500 removes 499 onward. When it is not found, the text stays whole.
    if (!cut.isNull()) {
        QTextCursor cursor(helpText_->document());
        cursor.setPosition(std::max(0, cut.selectionStart() - 1));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    CaretToStart(helpText_);
}

void TATHelpWin::ShowAtStartUp()
{
    ShowHelp();
}

void TATHelpWin::ShowHelp()
{
    show();
    Stage()->Activate(this);
}

void TATHelpWin::FormShow()
{
    HelpShowing = true;
}

void TATHelpWin::FormHide()
{
    // The check box state is saved on every hide.
    WriteStateBit(NoHelpAtStartBit, noHelpBox_->isChecked());
    HelpShowing = false;
}

void TATHelpWin::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    FormShow();
}

void TATHelpWin::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    FormHide();
}

// The close box hides the window; the program goes on.
void TATHelpWin::closeEvent(QCloseEvent* event)
{
    // Ignoring the close keeps the window alive; hiding it still saves the check box.
    event->ignore();
    hide();
}

void TATHelpWin::FormKeyDown(QKeyEvent* event)
{
    QWidget* target = nullptr;
    // The target is chosen at each key: the slideshow when visible, then the explore screen when
    // visible, else home, and nothing is sent if that window does not exist.
    if (ATShowWin && ATShowWin->isVisible())
        target = ATShowWin;
    else if (ATExplore && ATExplore->isVisible())
        target = ATExplore;
    else
        target = ATHomeWin;
    if (event->key() == Qt::Key_F1) {
        // Hidden, it hands the keys back to the screen below, where F1 shows it again.
        hide();
        return;
    }
    if (target) {
        // A copy of the press goes to the target straight away.
        QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
        QCoreApplication::sendEvent(target, &copy);
    }
}

void TATHelpWin::FormKeyUp(QKeyEvent* event)
{
    // Releases never go to a visible slideshow; they go to the explore screen whether or not it is
    // visible.
    if (ATShowWin && ATShowWin->isVisible())
        return;
    if (ATExplore) {
        QKeyEvent copy(QEvent::KeyRelease, event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
        QCoreApplication::sendEvent(ATExplore, &copy);
    }
}

void TATHelpWin::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
}

void TATHelpWin::keyReleaseEvent(QKeyEvent* event)
{
    FormKeyUp(event);
}

void TATHelpWin::ClearActiveControl()
{
    // With no child focused, the keys fall to the window itself.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
}

void TATHelpWin::HelpTextEnter()
{
    ClearActiveControl();
}

void TATHelpWin::NoHelpBoxClick()
{
    ClearActiveControl();
}

void TATHelpWin::PrintBtnMouseDown(Qt::MouseButton button)
{
    // The right button does nothing.
    if (button == Qt::RightButton)
        return;
    if (MapWin && MapWin->PrintBox())
        PrintRichText(helpText_, windowTitle(), std::max(1, PrintDialogCopies()));
    ClearActiveControl();
    BringToolWindowsToFront();
}

bool TATHelpWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == printBtn_ && event->type() == QEvent::MouseButtonPress) {
        PrintBtnMouseDown(static_cast<QMouseEvent*>(event)->button());
        // Swallowed, so the button itself never sees the press.
        return true;
    }
    if (watched == helpText_ && event->type() == QEvent::FocusIn)
        HelpTextEnter();
    // With the keyboard here, F1 is this window's key (it hides the help),
    // not the shortcut of the screen below, which lies in the same window.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType() && (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) {
        // Accepting the override keeps F1 as a key press here, so FormKeyDown hides the window.
        event->accept();
        return true;
    }
    // Only a child's keys are sent again; when the window itself is the receiver they pass on to
    // keyPressEvent and keyReleaseEvent, so nothing loops. Returning true keeps the child from
    // handling them too.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched != this &&
        watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

void ShowHelp()
{
    // Nothing happens before the help window exists.
    if (ATHelpWin)
        ATHelpWin->ShowHelp();
}
