// Dialogs shown inside the program's full-screen window, driven with real
// key presses and clicks through the window system's path.
#include "support/RealInput.h"

#include "platform/Beep.h"
#include "platform/InsetWindows.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window that holds dialogs: a button under where the dialog comes, an
// edit line with the focus and a window shortcut, Ctrl+K.
class InsetWindowsTest : public ::testing::Test {
protected:
    // The holder must be active before the edit takes the focus, so that the application's focus
    // widget is the edit when later checks compare against it.
    void SetUp() override
    {
        holder = std::make_unique<QWidget>();
        holder->resize(640, 480);
        button = new QPushButton("Below", holder.get());
        // The button covers the whole window, so any click that gets past the dialog onto the
        // window lands on it and is counted.
        button->setGeometry(0, 0, 640, 480);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        edit = new QLineEdit(holder.get());
        edit->setGeometry(10, 10, 100, 24);
        auto* shortcut = new QAction(holder.get());
        shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        holder->addAction(shortcut);
        QObject::connect(shortcut, &QAction::triggered, [this] { ++shortcutRuns; });
        holder->show();
        // A fatal failure here returns from SetUp, and the test body is then not run.
        ASSERT_TRUE(ActivateWindow(holder.get()));
        edit->setFocus();
        SetInsetHolder(holder.get());
    }
    // Clears the registered holder before the fixture destroys it, so no later dialog is put
    // inside a deleted window.
    void TearDown() override { SetInsetHolder(nullptr); }

    // A dialog with OK and Cancel, titled.
    static std::unique_ptr<QDialog> MakeDialog()
    {
        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowTitle("Choose");
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
        auto* layout = new QVBoxLayout(dialog.get());
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
        return dialog;
    }
    // Runs the dialog, doing `whileOpen` once it is on screen.
    int Run(QDialog& dialog, std::function<void()> whileOpen)
    {
        // A zero-delay single shot runs only once an event loop handles it, here the one
        // ExecDialog runs, so the callback sees the dialog already shown; ExecDialog's return
        // value is the dialog's result.
        QTimer::singleShot(0, [whileOpen] { whileOpen(); });
        return ExecDialog(dialog);
    }

    std::unique_ptr<QWidget> holder;
    QPushButton* button = nullptr;
    QLineEdit* edit = nullptr;
    int buttonClicks = 0;
    int shortcutRuns = 0;
};

TEST_F(InsetWindowsTest, ADialogShowsInsideTheWindowInAFrameWithItsCaption)
{
    auto dialog = MakeDialog();
    bool checked = false;
    const int result = Run(*dialog, [&] {
        // Lets pending show, layout and reparenting events finish before the dialog's state is
        // inspected.
        QApplication::processEvents();
        EXPECT_FALSE(dialog->isWindow());
        EXPECT_EQ(dialog->window(), holder.get());
        EXPECT_TRUE(dialog->isVisible());
        // The dialog is reparented into an InsetFrame child of the holder, which is why it no
        // longer counts as a window of its own.
        auto* frame = qobject_cast<InsetFrame*>(dialog->parentWidget());
        ASSERT_TRUE(frame);
        ASSERT_TRUE(frame->Caption());
        EXPECT_EQ(frame->Caption()->findChild<QLabel*>()->text(), "Choose");
        // Centred in the window.
        EXPECT_LE(std::abs(frame->geometry().center().x() - holder->rect().center().x()), 1);
        EXPECT_LE(std::abs(frame->geometry().center().y() - holder->rect().center().y()), 1);
        // The keyboard is in the dialog: Enter presses its default button.
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
        checked = true;
        // The key goes through the holder's window handle, the same path a real key press takes.
        QTest::keyClick(holder->windowHandle(), Qt::Key_Return);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, QDialog::Accepted);
    // Afterwards the dialog is the caller's again and the focus where it was.
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_TRUE(holder->findChildren<InsetFrame*>().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(InsetWindowsTest, WhileADialogIsOpenNothingElseInTheWindowTakesInput)
{
    auto dialog = MakeDialog();
    // The beep counter is shared by the whole process, so only the change from here is checked.
    const int beeps = BeepCount();
    Run(*dialog, [&] {
        QApplication::processEvents();
        // Ctrl+K and a click at (5, 470), near the bottom-left corner and away from the centred
        // frame, are both inputs to the window outside the dialog.
        QTest::keyClick(holder->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        QTest::mouseClick(holder->windowHandle(), Qt::LeftButton, {}, QPoint(5, 470));
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(edit->hasFocus()) << "the focus stays in the dialog";
        // Escape rejects the dialog and ends ExecDialog.
        QTest::keyClick(holder->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_EQ(shortcutRuns, 0);
    EXPECT_EQ(buttonClicks, 0);
    // The blocked inputs together give exactly one beep, no more.
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // And afterwards it does again.
    QTest::keyClick(holder->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    // With the dialog closed, the same key combination reaches the holder's action.
    EXPECT_EQ(shortcutRuns, 1);
}

TEST_F(InsetWindowsTest, TheCaptionBarMovesTheDialogAndItsCloseBoxCancelsIt)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&] {
        QApplication::processEvents();
        auto* frame = qobject_cast<InsetFrame*>(dialog->parentWidget());
        ASSERT_TRUE(frame);
        const QPoint before = frame->pos();
        // Point (20, 8) in the caption's own coordinates is mapped to the holder so the press
        // lands on the caption bar.
        const QPoint grip = frame->Caption()->mapTo(holder.get(), QPoint(20, 8));
        QTest::mousePress(holder->windowHandle(), Qt::LeftButton, {}, grip);
        QTest::mouseMove(holder->windowHandle(), grip + QPoint(-30, -20));
        QTest::mouseRelease(holder->windowHandle(), Qt::LeftButton, {}, grip + QPoint(-30, -20));
        // The frame moves by exactly the drag offset, (-30, -20).
        EXPECT_EQ(frame->pos(), before + QPoint(-30, -20));
        // The close box is looked up by its object name, so renaming it in InsetWindows makes this
        // lookup return null.
        auto* closeBox = frame->Caption()->findChild<QToolButton*>("CloseBox");
        QTest::mouseClick(holder->windowHandle(), Qt::LeftButton, {},
                          closeBox->mapTo(holder.get(), closeBox->rect().center()));
    });
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(InsetWindowsTest, WithoutTheWindowOnScreenADialogIsAWindowOfItsOwn)
{
    // A hidden holder cannot take the dialog, so ExecDialog shows it as a top-level window.
    holder->hide();
    auto dialog = MakeDialog();
    bool wasWindow = false;
    Run(*dialog, [&] {
        wasWindow = dialog->isWindow() && dialog->isVisible();
        // Accepting from inside the callback ends ExecDialog's loop.
        dialog->accept();
    });
    EXPECT_TRUE(wasWindow);
}

} // namespace
