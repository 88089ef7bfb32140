/*
 * Tests the Search tab of the home window. SetUp starts the program and shows HomeTabs index 1.
 * Each test fills the four FText boxes, presses Search or Clear or sends Enter, then checks the
 * FoundReport text, LastSearchCount, found-set membership, FoundSetGeneration, beeps and whether
 * the mini map flash timer is enabled. Child finds widgets by object name under the sheet, and a
 * missing one is recorded as a failure.
 */
#include "data/FoundSet.h"
#include "platform/Beep.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/ControlState.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/SearchSheet.h"
#include "support/ProgramFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The fixture's places are "Place00" ... "Place23"; places 0 and 1 have
// views "View 0" to "View 2", the others "View 0" and "View 1".
class SearchSheetTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        StartProgram();
        ASSERT_FALSE(QuitRequested);
        // The tab is shown before any search, because showing it resets the last count, as the
        // last test checks.
        ATHomeWin->findChild<QTabWidget*>("HomeTabs")->setCurrentIndex(1);
        sheet = ATHomeWin->findChild<SearchSheet*>("SearchSheet");
        ASSERT_NE(sheet, nullptr);
    }
    template <typename T>
    T* Child(const char* name)
    {
        T* child = sheet->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Writes all four boxes on every call, so an empty argument clears text left from an earlier
    // search.
    void Fill(const char* t0, const char* t1, const char* t2, const char* t3)
    {
        const char* texts[] = {t0, t1, t2, t3};
        for (int i = 0; i < 4; ++i)
            Child<QLineEdit>(QString("FText%1").arg(i).toUtf8().constData())->setText(texts[i]);
    }
    QString Report() { return Child<QLabel>("FoundReport")->text(); }
    // The flash timer belongs to the home window, not the sheet, so it is looked up there.
    bool Flashing() { return ATHomeWin->findChild<WindowTimer*>("MMFlashTimer")->Enabled(); }

    SearchSheet* sheet = nullptr;
};

TEST_F(SearchSheetTest, FoundPlacesAreCountedAndFlashed)
{
    Fill("", "place07", "", "");
    sheet->SearchButtonClick();
    EXPECT_EQ(Report(), "1 places found");
    EXPECT_EQ(LastSearchCount, 1);
    EXPECT_TRUE(IsInFoundSet(7));
    EXPECT_TRUE(Flashing());
    EXPECT_TRUE(Child<QCheckBox>("FSetCheckBox")->isEnabled());
}

TEST_F(SearchSheetTest, BothPairsMustMatchAndNothingFoundIsNoFailure)
{
    Fill("Place05", "", "View 1", "");
    sheet->SearchButtonClick();
    EXPECT_EQ(Report(), "1 places found");
    // Only places 0 and 1 have "View 2", so Place05 with it finds nothing. That result reports 0
    // but does not beep.
    Fill("Place05", "", "View 2", "");
    const int beeps = BeepCount();
    sheet->SearchButtonClick();
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_EQ(Report(), "0 places found");
    EXPECT_FALSE(Child<QCheckBox>("FSetCheckBox")->isEnabled());
    EXPECT_FALSE(Flashing());
}

TEST_F(SearchSheetTest, RefusedSearchBeepsAndChangesNothing)
{
    Fill("place07", "", "", "");
    sheet->SearchButtonClick();
    const int generation = FoundSetGeneration;
    const int beeps = BeepCount();
    // Boxes holding only spaces count as empty, so the search is refused with a beep. The report
    // and generation keep the earlier result.
    Fill("  ", "", " ", "");
    sheet->SearchButtonClick();
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Report(), "1 places found");
    EXPECT_EQ(FoundSetGeneration, generation);
}

TEST_F(SearchSheetTest, OnlyInTheLastSetNarrowsIt)
{
    // "Place0" matches Place00 to Place09, giving 10.
    Fill("Place0", "", "", "");
    sheet->SearchButtonClick();
    EXPECT_EQ(Report(), "10 places found");
    Fill("View 2", "", "", "");
    // With the last-set box ticked, "View 2" keeps only places 0 and 1 of those ten.
    Child<QCheckBox>("FSetCheckBox")->setChecked(true);
    sheet->SearchButtonClick();
    EXPECT_EQ(Report(), "2 places found");
}

TEST_F(SearchSheetTest, EnterInABoxSearches)
{
    Fill("", "", "place11", "");
    QLineEdit* box = Child<QLineEdit>("FText2");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_EQ(Report(), "1 places found");
    EXPECT_TRUE(IsInFoundSet(11));
}

TEST_F(SearchSheetTest, NewSearchClearsTheTabButKeepsTheSet)
{
    Fill("place07", "", "", "");
    sheet->SearchButtonClick();
    Fill("place07", "x", "y", "z");
    Child<QCheckBox>("CaseCheckBox")->setChecked(true);
    // Clear empties the boxes, unticks case matching and zeroes the count, but place 7 stays in
    // the found set.
    sheet->ClearButtonClick();
    for (const char* name : {"FText0", "FText1", "FText2", "FText3"})
        EXPECT_TRUE(Child<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_FALSE(Child<QCheckBox>("CaseCheckBox")->isChecked());
    EXPECT_EQ(Report(), "0 places found");
    EXPECT_EQ(LastSearchCount, 0);
    EXPECT_TRUE(IsInFoundSet(7));
    EXPECT_FALSE(Flashing());
}

TEST_F(SearchSheetTest, ComingBackToTheTabForgetsTheCount)
{
    Fill("place07", "", "", "");
    sheet->SearchButtonClick();
    auto* tabs = ATHomeWin->findChild<QTabWidget*>("HomeTabs");
    // Leaving the tab stops the flash; coming back resets the count and the report.
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(Flashing());
    tabs->setCurrentIndex(1);
    EXPECT_EQ(LastSearchCount, 0);
    EXPECT_EQ(Report(), "0 places found");
}

} // namespace
