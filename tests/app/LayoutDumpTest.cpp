/*
 * Tests the layout dump, which writes one JSON object per line for each window and control. Each
 * line carries the dump's number, the object's name, its window, its screen geometry, visibility
 * and what it shows. The fixture helpers read the file back, pick lines by objectName and narrow
 * them to the newest dump number. The tests show that a dump follows each change of screen only
 * when the variable is set, follows the deferred set-up and each input, and in windows-only mode
 * follows only windows shown or hidden.
 */
#include "app/DeferredInit.h"
#include "app/LayoutDump.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeWindow.h"
#include "support/ProgramFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

double SteadyMs()
{
    // Milliseconds on the steady clock, the clock the dump's "at" field is checked against.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class LayoutDumpTest : public ProgramFixture {
protected:
    ~LayoutDumpTest() override
    {
        // Both variables are unset so that later tests start without dumping.
        unsetenv(LayoutDumpVariable);
        unsetenv(LayoutDumpWindowsOnlyVariable);
    }

    std::vector<QJsonObject> Lines() const
    {
        std::vector<QJsonObject> lines;
        std::ifstream in(dumpFile);
        for (std::string line; std::getline(in, line);) {
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line));
            // A line that is not a JSON object fails the test with its text, yet is still kept as
            // an empty object.
            EXPECT_TRUE(doc.isObject()) << line;
            lines.push_back(doc.object());
        }
        return lines;
    }
    static const QJsonObject* Find(const std::vector<QJsonObject>& lines, const char* name)
    {
        for (const QJsonObject& line : lines)
            if (line["objectName"].toString() == name)
                return &line;
        return nullptr;
    }
    // The lines of the newest dump only.
    std::vector<QJsonObject> NewestDump() const
    {
        std::vector<QJsonObject> lines = Lines();
        if (lines.empty())
            return lines;
        // The newest number is taken from the file's last line.
        const int newest = lines.back()["dump"].toInt();
        std::erase_if(lines, [newest](const QJsonObject& line) { return line["dump"].toInt() != newest; });
        return lines;
    }
    int NewestDumpNumber() const
    {
        const std::vector<QJsonObject> lines = Lines();
        // Zero when the file is missing or empty, so any real dump number compares greater.
        return lines.empty() ? 0 : lines.back()["dump"].toInt();
    }
    // The program started with the dump on and the control screen shown:
    // that dump's number.
    int StartDumpingWithControlScreen()
    {
        // The variable must be set before the program starts and the dump is switched on.
        setenv(LayoutDumpVariable, dumpFile.c_str(), 1);
        StartProgram();
        StartLayoutDump();
        ATHomeWin->show();
        // Events are processed so the dump for the shown window is written before its number is
        // read.
        QCoreApplication::processEvents();
        return NewestDumpNumber();
    }

    std::string dumpFile = (runtime.Path() / "layout.jsonl").string();
};

TEST_F(LayoutDumpTest, NamesEachControlWithItsPlaceOnTheScreen)
{
    SetMachineFactsOverride(GoodMachine(1024, 768));
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    ATHomeWin->show();
    // DumpLayout writes at once, whether or not the variable is set.
    DumpLayout(dumpFile);

    const std::vector<QJsonObject> lines = Lines();
    const QJsonObject* window = Find(lines, "ATHomeWin");
    ASSERT_TRUE(window);
    // The window fills the whole 1024 by 768 screen.
    EXPECT_EQ((*window)["geometry"].toArray(), (QJsonArray{0, 0, 1024, 768}));
    const QJsonObject* go = Find(lines, "GoButton");
    ASSERT_TRUE(go);
    EXPECT_EQ((*go)["window"].toString(), "TATHomeWin");
    EXPECT_EQ((*go)["text"].toString(), "Go");
    EXPECT_TRUE((*go)["visible"].toBool());
    EXPECT_TRUE((*go)["enabled"].toBool());
    EXPECT_GT((*go)["fontPixelHeight"].toInt(), 0);
    const QJsonArray box = (*go)["geometry"].toArray();
    // The button's box lies within the screen.
    EXPECT_GE(box[0].toInt(), 0);
    EXPECT_LE(box[0].toInt() + box[2].toInt(), 1024);
    EXPECT_LE(box[1].toInt() + box[3].toInt(), 768);
    const QJsonObject* explore = Find(lines, "ATExplore");
    ASSERT_TRUE(explore);
    // Hidden windows are dumped too, marked as not visible.
    EXPECT_FALSE((*explore)["visible"].toBool());
}

TEST_F(LayoutDumpTest, EachChangeOfScreenWritesADumpOnlyWhenAsked)
{
    StartProgram();
    ATHomeWin->show();
    QCoreApplication::processEvents();
    // Without the variable, showing a window writes no file at all.
    EXPECT_FALSE(std::ifstream(dumpFile).good()) << "no variable, no file";

    setenv(LayoutDumpVariable, dumpFile.c_str(), 1);
    StartLayoutDump();
    ATHomeWin->hide();
    ATHomeWin->show();
    // The two readings bracket the processing in which the dump is written.
    const double before = SteadyMs();
    QCoreApplication::processEvents();
    const double after = SteadyMs();
    const std::vector<QJsonObject> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // One show and one hide settle into one dump.
    for (const QJsonObject& line : lines)
        EXPECT_EQ(line["dump"], lines.front()["dump"]);
    const QJsonObject* window = Find(lines, "ATHomeWin");
    ASSERT_TRUE(window);
    EXPECT_TRUE((*window)["visible"].toBool());
    // When the dump began, on the clock another process reads too.
    EXPECT_GE((*window)["at"].toDouble(), before);
    EXPECT_LE((*window)["at"].toDouble(), after);
}

TEST_F(LayoutDumpTest, GivesWhatButtonsTabsAndWindowsShowBeyondTheirText)
{
    SetMachineFactsOverride(GoodMachine(1024, 768));
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    ATHomeWin->show();
    ATHomeWin->findChild<QCheckBox*>("MarkCheckBox")->setChecked(true);
    ATHomeWin->findChild<GoToCombo*>("GoToCombo")->Edit()->setText("Kes");
    DumpLayout(dumpFile);

    const std::vector<QJsonObject> lines = Lines();
    const QJsonObject* mark = Find(lines, "MarkCheckBox");
    ASSERT_TRUE(mark);
    EXPECT_EQ((*mark)["checked"], true);
    const QJsonObject* go = Find(lines, "GoButton");
    ASSERT_TRUE(go);
    // Only checkable controls carry "checked".
    EXPECT_FALSE(go->contains("checked")) << "a push button is no check box";
    const QJsonObject* combo = Find(lines, "GoToCombo");
    ASSERT_TRUE(combo);
    EXPECT_EQ((*combo)["text"].toString(), "Kes") << "the combo shows its edit line's text";
    const QJsonObject* window = Find(lines, "ATHomeWin");
    ASSERT_TRUE(window);
    EXPECT_TRUE((*window)["active"].isBool());
    EXPECT_FALSE(go->contains("active")) << "only windows are active";

    const QJsonObject* pages = Find(lines, "HomeTabs");
    ASSERT_TRUE(pages);
    const QJsonArray tabs = (*pages)["tabs"].toArray();
    ASSERT_EQ(tabs.size(), 5);
    const QJsonArray pagesBox = (*pages)["geometry"].toArray();
    // Starting at -1 lets the first tab sit at any left edge from 0.
    int previousLeft = -1;
    // Tabs 0, 1 and 4 of the five are checked, in order from left to right.
    for (const auto& [i, caption] : {std::pair{0, "Go To"}, {1, "Search"}, {4, "Slideshow"}}) {
        const QJsonObject tab = tabs[i].toObject();
        EXPECT_EQ(tab["text"].toString(), caption);
        const QJsonArray box = tab["geometry"].toArray();
        // In screen coordinates, side by side along the top of the page control.
        EXPECT_GT(box[0].toInt(), previousLeft);
        EXPECT_GE(box[0].toInt(), pagesBox[0].toInt());
        EXPECT_LE(box[0].toInt() + box[2].toInt(), pagesBox[0].toInt() + pagesBox[2].toInt());
        EXPECT_GE(box[1].toInt(), pagesBox[1].toInt());
        // Each tab's bottom lies within the top quarter of the page control's height.
        EXPECT_LT(box[1].toInt() + box[3].toInt(), pagesBox[1].toInt() + pagesBox[3].toInt() / 4);
        previousLeft = box[0].toInt();
    }
}

TEST_F(LayoutDumpTest, TheEndOfTheSetUpAndEachInputBringANewDump)
{
    const int shown = StartDumpingWithControlScreen();
    ASSERT_GT(shown, 0);

    // The deferred set-up lays out windows it does not show.
    DeferredInit();
    ASSERT_FALSE(QuitRequested);
    QCoreApplication::processEvents();
    EXPECT_GT(NewestDumpNumber(), shown);
    const std::vector<QJsonObject> afterSetUp = NewestDump();
    const QJsonObject* explore = Find(afterSetUp, "ATExplore");
    ASSERT_TRUE(explore);
    // The hidden explore window is laid out at the 800 by 600 screen the fixture provides.
    EXPECT_EQ((*explore)["geometry"].toArray(), (QJsonArray{0, 0, 800, 600}));

    // Typing changes no window, but the dump follows each key.
    const int setUp = NewestDumpNumber();
    // Three keys, each expected to bring a dump of its own.
    QTest::keyClicks(ATHomeWin->findChild<GoToCombo*>("GoToCombo")->Edit(), "Hob");
    QCoreApplication::processEvents();
    EXPECT_GT(NewestDumpNumber(), setUp);
    const std::vector<QJsonObject> afterKeys = NewestDump();
    const QJsonObject* combo = Find(afterKeys, "GoToCombo");
    ASSERT_TRUE(combo);
    EXPECT_EQ((*combo)["text"].toString(), "Hob");
}

// For a measurement that clicks often: only windows shown or hidden dump.
TEST_F(LayoutDumpTest, WindowsOnlyLeavesOutTheSetUpAndInput)
{
    // Windows-only mode must be set before the dump is switched on.
    setenv(LayoutDumpWindowsOnlyVariable, "1", 1);
    const int shown = StartDumpingWithControlScreen();
    ASSERT_GT(shown, 0);

    DeferredInit();
    ASSERT_FALSE(QuitRequested);
    QCoreApplication::processEvents();
    QTest::keyClicks(ATHomeWin->findChild<GoToCombo*>("GoToCombo")->Edit(), "Hob");
    // A mouse click is also input that this mode leaves out.
    QTest::mouseClick(ATHomeWin, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Neither the set-up, the keys nor the click raised the dump number.
    EXPECT_EQ(NewestDumpNumber(), shown);

    ATHomeWin->hide();
    QCoreApplication::processEvents();
    // Hiding a window still brings a dump.
    EXPECT_GT(NewestDumpNumber(), shown);
}

} // namespace
