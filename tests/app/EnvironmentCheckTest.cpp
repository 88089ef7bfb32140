/*
 * Tests the start-up check of the machine through ProgramFixture, which takes overriding machine
 * facts and collects the program's messages. A screen below 800 by 600 gives one error and asks
 * the program to quit. Too few colours, or 12 MB of memory, only warn. A good machine has its
 * facts and the data folder recorded in the program's global state.
 */
#include "app/EnvironmentCheck.h"
#include "platform/DataFiles.h"
#include "program/ProgramState.h"
#include "support/ProgramFixture.h"

namespace {

using EnvironmentCheckTest = ProgramFixture;

struct ScreenCase {
    int width;
    int height;
    bool passes;
};

class ScreenSizes : public ProgramFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSizes, BelowEightHundredBySixHundredEndsTheProgram)
{
    SetMachineFactsOverride(GoodMachine(GetParam().width, GetParam().height));
    EnvironmentCheck();
    EXPECT_EQ(QuitRequested, !GetParam().passes);
    if (GetParam().passes) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(ScreenWidth, GetParam().width);
        EXPECT_EQ(ScreenHeight, GetParam().height);
    } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Set screen area to at least 800 x 600 in High or True Colour");
        EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
    }
}

// Each edge is covered: exactly 800 by 600 passes, one pixel less in either direction fails, and a
// larger screen passes.
INSTANTIATE_TEST_SUITE_P(Checks, ScreenSizes,
                         ::testing::Values(ScreenCase{800, 600, true}, ScreenCase{799, 600, false},
                                           ScreenCase{800, 599, false}, ScreenCase{1024, 768, true}));

TEST_F(EnvironmentCheckTest, FewColoursOnlyWarn)
{
    MachineFacts facts = GoodMachine();
    facts.colourBits = 8;
    SetMachineFactsOverride(facts);
    EnvironmentCheck();
    EXPECT_FALSE(QuitRequested);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Warning");
    EXPECT_EQ(messages[0].text, "Wisterlea (Vozo Zivirezi) 1.2 is designed for Display Properties Settings of High "
                                "(16-bit) or True (24-bit) Colour.");
}

TEST_F(EnvironmentCheckTest, TwelveMegabytesWarnAndOneByteMoreDoesNot)
{
    MachineFacts facts = GoodMachine();
    // 12582912 is exactly 12 times 1048576 bytes, so it is reported as 12 MB and counted as low;
    // 12582913, one byte more, gives no warning.
    facts.totalMemoryBytes = 12582912;
    SetMachineFactsOverride(facts);
    EnvironmentCheck();
    EXPECT_FALSE(QuitRequested);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Wisterlea (Vozo Zivirezi) 1.2 is designed for machines with 16MB memory or more. "
                                "With less it runs slowly and may fail.");
    EXPECT_EQ(MemoryMB, 12);
    EXPECT_TRUE(MemoryIsLow);

    // State and messages are reset so that the second check sees nothing left by the first.
    ResetProgramState();
    messages.clear();
    facts.totalMemoryBytes = 12582913;
    SetMachineFactsOverride(facts);
    EnvironmentCheck();
    EXPECT_TRUE(messages.empty());
}

TEST_F(EnvironmentCheckTest, RecordsTheMachineAndTheDataDirectory)
{
    // No override here, so the expected values below are those the fixture provides.
    EnvironmentCheck();
    EXPECT_TRUE(IsNT);
    EXPECT_FALSE(IsWindows95);
    EXPECT_EQ(OsVersion, 0x0601);
    EXPECT_EQ(MemoryMB, 8192);
    EXPECT_FALSE(MemoryIsLow);
    EXPECT_EQ(ColourBits, 24);
    EXPECT_EQ(DataDir, data.Path().string() + "/");
    // Pictures are read from the data folder itself, trailing slash included.
    EXPECT_EQ(PictureRoot, DataDir);
    EXPECT_EQ(RegistryKeyPath, "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2");
    EXPECT_TRUE(SingleInstanceMutex.Held());
}

// A lock file that cannot be opened (here a folder in its place) says
// nothing of a running copy: the program starts without the lock.
TEST_F(EnvironmentCheckTest, UnopenableLockFileIsNoRunningCopy)
{
    // A directory at the lock file's path makes opening it fail.
    std::filesystem::create_directories(NamedMutex::LockFilePath(SingleInstanceMutexName));
    EnvironmentCheck();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QuitRequested);
    // The screen size is still recorded, so the check went on past the lock.
    EXPECT_EQ(ScreenWidth, 800);
}

} // namespace
