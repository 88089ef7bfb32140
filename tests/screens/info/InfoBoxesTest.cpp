/*
 * Checks the About box and the exit dialog. The About box should describe the machine from its
 * MachineFacts, fit that description at several screen sizes, and open from the menu and from
 * Alt+A. The exit dialog is checked for its credits headings, its exit when the jingle ends, and
 * its buttons and keys. Modal windows are driven through WhileShown. It queues a zero-delay single
 * shot that runs inside ShowModal's event loop. Values caught there are checked after ShowModal
 * returns.
 */
#include "app/DeferredInit.h"
#include "platform/MidiPlayer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/AboutBox.h"
#include "screens/info/ExitDialog.h"
#include "screens/info/InfoFlags.h"
#include "screens/map/MapWindow.h"
#include "support/ProgramFixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

TEST(MachineDescriptionTest, ReadsAsTheSystemNamesItself)
{
    // The version's high byte gives the major number and its low byte the minor, each printed in
    // decimal: 0x0612 gives 6.18 and 0x0601 gives 6.1. The groups are joined by four spaces.
    EXPECT_EQ(MachineDescription("Linux", 0x0612, 15989, 1024, 768, 24),
              "Linux 6.18    Mem 15989MB    Screen 1024x768 at 24bpp");
    EXPECT_EQ(MachineDescription("Linux", 0x0601, 512, 800, 600, 32), "Linux 6.1    Mem 512MB    Screen 800x600 at 32bpp");
}

class InfoBoxesTest : public ProgramFixture {
protected:
    void Start(const MachineFacts& facts)
    {
        // The override must be in place before StartProgram so that the About box reads these
        // facts.
        SetMachineFactsOverride(facts);
        StartProgram();
        DeferredInit();
        ASSERT_FALSE(QuitRequested);
    }
    // Runs `inside` once the modal window has come up.
    static void WhileShown(std::function<void()> inside) { QTimer::singleShot(0, std::move(inside)); }
};

TEST_F(InfoBoxesTest, TheAboutBoxDescribesTheMachineFromItsFacts)
{
    MachineFacts facts = GoodMachine(1024, 768);
    facts.osVersion = 0x0601;
    // One byte short of 4097 MiB is shown as 4096MB, so the memory is rounded down to whole
    // megabytes.
    facts.totalMemoryBytes = 4096ull * 1048576 + 1048575;
    facts.colourBits = 16;
    Start(facts);
    QString shown;
    bool flag = false;
    WhileShown([&] {
        shown = ATAboutBox->findChild<QLabel*>("MachineDesc")->text();
        flag = AboutShowing;
        QTest::mouseClick(ATAboutBox->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    // OK makes ShowModal return 1. AboutShowing is true while the box is up and false afterwards.
    EXPECT_EQ(ATAboutBox->ShowModal(), 1);
    // Line breaks between groups are turned back into four spaces so the text can be compared with
    // the one-line form.
    EXPECT_EQ(shown.replace('\n', "    "), "Linux 6.1    Mem 4096MB    Screen 1024x768 at 16bpp");
    EXPECT_TRUE(flag);
    EXPECT_FALSE(AboutShowing);
    EXPECT_EQ(ATAboutBox->windowTitle(), "About Wisterlea (Vozo Zivirezi)");
}

TEST_F(InfoBoxesTest, TheMenusAboutItemShowsTheBox)
{
    Start(GoodMachine());
    bool shown = false;
    WhileShown([&] {
        shown = ATAboutBox->isVisible();
        QTest::keyClick(ATAboutBox, Qt::Key_Escape);
    });
    // The control screen's "About" action opens the box, and Esc inside it closes it.
    ATHomeWin->findChild<QAction*>("About")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ATAboutBox->isVisible());
}

class AboutBoxAtSize : public InfoBoxesTest, public ::testing::WithParamInterface<QSize> {};

// The description fits its box on every screen: whole groups on each line,
// the lines no wider than the box and all of them inside it.
TEST_P(AboutBoxAtSize, TheMachineLineFitsItsBox)
{
    MachineFacts facts = GoodMachine(GetParam().width(), GetParam().height());
    facts.osVersion = 0x0612;
    facts.totalMemoryBytes = 15989ull * 1048576;
    Start(facts);
    ExplorePlace = 0;
    ExploreMode = 0;
    ATExplore->show();
    QString shown;
    QRect room;
    QFontMetrics metrics(QFont{});
    WhileShown([&] {
        auto* desc = ATAboutBox->findChild<QLabel*>("MachineDesc");
        shown = desc->text();
        room = desc->contentsRect();
        metrics = desc->fontMetrics();
        QTest::keyClick(ATAboutBox, Qt::Key_Return);
    });
    // Alt+A in the explore window opens the box. In this test that is the only route to it.
    QTest::keyClick(ATExplore, Qt::Key_A, Qt::AltModifier);
    const QString screen = QString("Screen %1x%2 at 24bpp").arg(GetParam().width()).arg(GetParam().height());
    const QStringList groups = {"Linux 6.18", "Mem 15989MB", screen};
    EXPECT_EQ(QString(shown).replace('\n', "    "), groups.join("    "));
    const QStringList lines = shown.split('\n');
    // The lines must fit within the label's contents height, each line within its width, and each
    // line must split on four spaces into whole groups only.
    EXPECT_LE(lines.size() * metrics.lineSpacing(), room.height()) << shown.toStdString();
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
        for (const QString& group : line.split("    "))
            EXPECT_TRUE(groups.contains(group)) << "broken inside a group: " << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AboutBoxAtSize,
                         ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)));

class ExitDialogTest : public InfoBoxesTest {
protected:
    void SetUp() override
    {
        Start(GoodMachine());
        ATHomeWin->show();
    }
    QPushButton* Button(const char* name) { return ExitInfoDlg->findChild<QPushButton*>(name); }
};

TEST_F(ExitDialogTest, TheCreditsHeadingsAreBoldAndLarger)
{
    QTextDocument* document = ExitInfoDlg->TextDisplay()->document();
    int headings = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.text().startsWith("        ")) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + 10);
            EXPECT_TRUE(cursor.charFormat().font().bold()) << block.text().toStdString();
            EXPECT_EQ(cursor.charFormat().font().pixelSize(), 13 + 4);
            ++headings;
        }
    // Exactly five headings are expected.
    EXPECT_EQ(headings, 5);
}

TEST_F(ExitDialogTest, TheEndOfTheJingleExitsWhenTheUserDidNothing)
{
    bool autoExit = false, othersHidden = false;
    WhileShown([&] {
        autoExit = AutoExit;
        othersHidden = !ATHomeWin->isVisible();
        // With no user action, the jingle-end notification makes ShowModal return ExitDialogExit.
        // AutoExit is set while the dialog is up, and the player is closed afterwards.
        ExitInfoDlg->JinglePlayerNotify();
    });
    EXPECT_EQ(ExitInfoDlg->ShowModal(), ExitDialogExit);
    EXPECT_TRUE(autoExit) << "the jingle played";
    EXPECT_TRUE(othersHidden);
    EXPECT_FALSE(ExitInfoDlg->isVisible());
    EXPECT_FALSE(ExitInfoDlg->JinglePlayer()->IsOpen());
}

TEST_F(ExitDialogTest, AClickBeforeTheEndKeepsTheDialogOpen)
{
    struct Case {
        std::function<void()> userAction;
        const char* button;
        int result;
    };
    // A click on the text, or on the dialog at (400, 580), before the jingle ends keeps the dialog
    // open through the notification. The named button then decides the result.
    const Case cases[] = {
        {[] { QTest::mouseClick(ExitInfoDlg->TextDisplay()->viewport(), Qt::LeftButton); }, "CancelBtn",
         ExitDialogCancel},
        {[] { QTest::mouseClick(ExitInfoDlg, Qt::LeftButton, {}, QPoint(400, 580)); }, "ExitBtn", ExitDialogExit},
    };
    for (const Case& c : cases) {
        bool stayed = false;
        WhileShown([&] {
            c.userAction();
            ExitInfoDlg->JinglePlayerNotify();
            stayed = ExitInfoDlg->isVisible();
            QTest::mouseClick(Button(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(ExitInfoDlg->ShowModal(), c.result) << c.button;
        EXPECT_TRUE(stayed) << c.button;
    }
}

TEST_F(ExitDialogTest, EscReturnsAndEnterExits)
{
    // Esc cancels even while ExitBtn has focus, and Return in the text display exits.
    WhileShown([] { QTest::keyClick(ExitInfoDlg->findChild<QPushButton*>("ExitBtn"), Qt::Key_Escape); });
    EXPECT_EQ(ExitInfoDlg->ShowModal(), ExitDialogCancel);
    WhileShown([] { QTest::keyClick(ExitInfoDlg->TextDisplay(), Qt::Key_Return); });
    EXPECT_EQ(ExitInfoDlg->ShowModal(), ExitDialogExit);
}

TEST_F(ExitDialogTest, WithoutItsJingleTheDialogStillOffersExitAndCancel)
{
    // With the jingle file removed, AutoExit stays false and no message is recorded. Cancel still
    // returns ExitDialogCancel.
    std::filesystem::remove(data.Path() / "000" / "J0.dat");
    bool autoExit = true;
    WhileShown([&] {
        autoExit = AutoExit;
        ExitInfoDlg->JinglePlayerNotify();
        QTest::mouseClick(ExitInfoDlg->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(ExitInfoDlg->ShowModal(), ExitDialogCancel);
    EXPECT_FALSE(autoExit);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExitDialogTest, TheControlScreensExitButtonEndsTheProgramAfterTheJingle)
{
    // The queued notification ends the jingle after CloseBtn opens the dialog, and the program
    // then asks to quit.
    WhileShown([] { ExitInfoDlg->JinglePlayerNotify(); });
    ATHomeWin->findChild<QPushButton*>("CloseBtn")->click();
    EXPECT_TRUE(QuitRequested);
}

} // namespace
