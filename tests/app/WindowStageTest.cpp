// The program's windows inside one full-screen window, whatever a window
// manager would do with windows of their own: who lies over whom, and
// where the keys go, with real key presses through the window system.
#include "support/RealInput.h"

#include "app/DeferredInit.h"
#include "data/PlaceQueries.h"
#include "platform/InsetWindows.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/ScreenStage.h"
#include "program/StartScreen.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/AboutBox.h"
#include "screens/info/ExitDialog.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/IntroAnimation.h"
#include "screens/info/UpgradeBox.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowWindow.h"
#include "support/ProgramFixture.h"

#include <QPushButton>
#include <QTimer>

namespace {

class WindowStageTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        SetMachineFactsOverride(GoodMachine(1024, 768));
        CreateProductKey(0);
        StartProgram();
        DeferredInit();
        ASSERT_FALSE(QuitRequested);
    }
    static QWindow* Window() { return Stage()->windowHandle(); }
    // The window the user sees at a point of the stage.
    static QWidget* WindowAt(QPoint point)
    {
        for (QWidget* w = Stage()->childAt(point); w; w = w->parentWidget())
            if (qobject_cast<ProgramWindow*>(w))
                return w;
        return nullptr;
    }
    static void Explore(int place)
    {
        ExplorePlace = place;
        ExploreMode = ModeAfresh;
        ExploreWithinSet = false;
        ATExplore->show();
    }
};

TEST_F(WindowStageTest, AfterTheStartEveryWindowLiesInOneFullScreenWindow)
{
    for (QWidget* window : std::initializer_list<QWidget*>{ATHomeWin, ATExplore, MapWin, MapKey, ATShowWin, ExitInfoDlg,
                                                           ATHelpWin, ATAboutBox, UpgradeBox}) {
        EXPECT_FALSE(window->isWindow()) << window->objectName().toStdString();
        EXPECT_EQ(window->window(), Stage()) << window->objectName().toStdString();
    }
    // The splash and the animation come before it, on the desktop.
    EXPECT_TRUE(ATStartWin->isWindow());
    EXPECT_TRUE(ATAnimWin->isWindow());
    EXPECT_TRUE(Stage()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(Stage()->isVisible()) << "nothing is on screen before a screen is shown";
    ATHomeWin->show();
    EXPECT_TRUE(Stage()->isVisible());
    EXPECT_EQ(Stage()->geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(WindowStageTest, TheMapAndItsKeyLieOverTheExploreScreenAndTheHelpOverAll)
{
    Explore(0);
    ASSERT_TRUE(MapWin->isVisible());
    // The map over the picture area, the key over the caption, the side
    // strip and the step panel beside them the explore screen's own.
    EXPECT_EQ(WindowAt(QPoint(400, 300)), MapWin);
    EXPECT_EQ(WindowAt(QPoint(400, 720)), MapKey);
    EXPECT_EQ(WindowAt(QPoint(1000, 300)), ATExplore);
    EXPECT_EQ(WindowAt(QPoint(800, 720)), ATExplore);
    ShowHelp();
    EXPECT_EQ(WindowAt(QPoint(300, 300)), ATHelpWin);
    // A later screen change keeps the order: the control screen comes
    // under the help, the map goes.
    ATHomeWin->show();
    ATExplore->hide();
    EXPECT_EQ(WindowAt(QPoint(300, 300)), ATHelpWin);
    EXPECT_EQ(WindowAt(QPoint(900, 300)), ATHomeWin);
    // The help stands at (50, 50) with its caption bar.
    EXPECT_EQ(ATHelpWin->Frame()->pos(), QPoint(50, 50));
}

// The first key after a screen change reaches the new screen: F1 there
// shows the help, without a click into the window first.
TEST_F(WindowStageTest, AScreenShownTakesTheKeyboard)
{
    ATHomeWin->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Stage()));
    Explore(0);
    ATHomeWin->hide();
    EXPECT_TRUE(ATExplore->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == ATExplore);
    QTest::keyClick(Window(), Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
    // With the keyboard in the help, F1 is the help's: it hides it and the
    // explore screen has the keys again.
    EXPECT_EQ(QApplication::focusWidget(), ATHelpWin);
    QTest::keyClick(Window(), Qt::Key_F1);
    EXPECT_FALSE(ATHelpWin->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ATExplore);
    // Home goes back; the control screen has the keys.
    QTest::keyClick(Window(), Qt::Key_Home);
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(ATExplore->isVisible());
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == ATHomeWin || ATHomeWin->isAncestorOf(focus));
}

// A screen that comes up by itself while the help has the keyboard (the
// start place a data set names) leaves the keyboard with the help: F1
// still hides it, and other keys reach the new screen.
TEST_F(WindowStageTest, AScreenShownUnderTheHelpLeavesItTheKeyboard)
{
    ATHomeWin->show();
    ShowHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Stage()));
    ASSERT_EQ(QApplication::focusWidget(), ATHelpWin);
    Explore(0);
    ATHomeWin->hide();
    EXPECT_EQ(QApplication::focusWidget(), ATHelpWin);
    QTest::keyClick(Window(), Qt::Key_Home);
    EXPECT_TRUE(ATHomeWin->isVisible()) << "Home in the help went on to the explore screen";
    QTest::keyClick(Window(), Qt::Key_F1);
    EXPECT_FALSE(ATHelpWin->isVisible());
}

// The map and its key never keep the keyboard: it goes to the screen below.
TEST_F(WindowStageTest, TheMapKeyNeverKeepsTheKeyboard)
{
    Explore(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Stage()));
    for (QWidget* w : MapKey->findChildren<QWidget*>()) {
        w->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), ATExplore) << w->objectName().toStdString();
    }
    MapWin->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), ATExplore);
    QTest::keyClick(Window(), Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
}

// The exit dialog stands alone on the program's colour; Cancel brings the
// screen back with the keys.
TEST_F(WindowStageTest, TheExitDialogCancelledGivesTheScreenBackTheKeys)
{
    Explore(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Stage()));
    bool shownAlone = false;
    QTimer::singleShot(0, [&] {
        shownAlone = ExitInfoDlg->isVisible() && !ATExplore->isVisible() && !MapWin->isVisible() &&
                     Stage()->isVisible();
        QPushButton* cancel = ExitInfoDlg->findChild<QPushButton*>("CancelBtn");
        QTest::mouseClick(Window(), Qt::LeftButton, {}, cancel->mapTo(Stage(), cancel->rect().center()));
    });
    QPushButton* close = ATExplore->findChild<QPushButton*>("CloseBtn");
    QTest::mouseClick(Window(), Qt::LeftButton, {}, close->mapTo(Stage(), close->rect().center()));
    EXPECT_TRUE(shownAlone);
    EXPECT_FALSE(QuitRequested);
    ASSERT_TRUE(ATExplore->isVisible());
    EXPECT_TRUE(MapWin->isVisible());
    QTest::keyClick(Window(), Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
}

// Alt alone is no key of the explore screen; Alt with a key not its own
// does nothing either, whichever window has the keyboard.
TEST_F(WindowStageTest, AltInTheHelpOverTheExploreScreenShowsNoView)
{
    Explore(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Stage()));
    ShowHelp();
    ASSERT_EQ(QApplication::focusWidget(), ATHelpWin);
    QTest::keyClick(Window(), Qt::Key_Alt, Qt::NoModifier);
    QTest::keyClick(Window(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(Window(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_TRUE(MapWin->isVisible());
    // The about box closes as soon as it is up.
    int aboutShown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (ATAboutBox->isVisible()) {
            ++aboutShown;
            ATAboutBox->Done(1);
        }
    });
    closer.start(10);
    QTest::keyClick(Window(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(aboutShown, 1);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_TRUE(MapWin->isVisible());
}

} // namespace
