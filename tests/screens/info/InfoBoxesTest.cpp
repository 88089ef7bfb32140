#include "app/DeferredInit.h"
#include "platform/MidiPlayer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/info/AboutBox.h"
#include "screens/info/ExitDialog.h"
#include "screens/info/InfoFlags.h"
#include "screens/map/MapWindow.h"
#include "support/ProgramFixture.h"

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
    EXPECT_EQ(MachineDescription(false, 0x040A, 64, 1024, 768, 16), "Win 4.10    Mem 64MB    Screen 1024x768 at 16bpp");
    EXPECT_EQ(MachineDescription(true, 0x0501, 512, 800, 600, 32), "NT 5.01    Mem 512MB    Screen 800x600 at 32bpp");
}

class InfoBoxesTest : public ProgramFixture {
protected:
    void Start(const MachineFacts& facts)
    {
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
    EXPECT_EQ(ATAboutBox->ShowModal(), 1);
    EXPECT_EQ(shown, "NT 6.01    Mem 4096MB    Screen 1024x768 at 16bpp");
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
    ATHomeWin->findChild<QAction*>("About")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ATAboutBox->isVisible());
}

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
    EXPECT_EQ(headings, 5);
}

TEST_F(ExitDialogTest, TheEndOfTheJingleExitsWhenTheUserDidNothing)
{
    bool autoExit = false, othersHidden = false;
    WhileShown([&] {
        autoExit = AutoExit;
        othersHidden = !ATHomeWin->isVisible();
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
    WhileShown([] { QTest::keyClick(ExitInfoDlg->findChild<QPushButton*>("ExitBtn"), Qt::Key_Escape); });
    EXPECT_EQ(ExitInfoDlg->ShowModal(), ExitDialogCancel);
    WhileShown([] { QTest::keyClick(ExitInfoDlg->TextDisplay(), Qt::Key_Return); });
    EXPECT_EQ(ExitInfoDlg->ShowModal(), ExitDialogExit);
}

TEST_F(ExitDialogTest, WithoutItsJingleTheDialogStillOffersExitAndCancel)
{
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
    WhileShown([] { ExitInfoDlg->JinglePlayerNotify(); });
    ATHomeWin->findChild<QPushButton*>("CloseBtn")->click();
    EXPECT_TRUE(QuitRequested);
}

} // namespace
