/*
 * Tests the program's message boxes through a responder hook that records each request and returns
 * a preset answer, so nothing is shown on screen. The fixture installs the responder when built
 * and removes it when destroyed, and each test reads the recorded requests in call order. Other
 * cases cover the log that answers boxes itself when an environment variable names it, the beep
 * counter, and a run of the BeepTwice program on a virtual X display whose rung bells are counted.
 */
#include "platform/Beep.h"
#include "platform/MessageBoxes.h"
#include "support/PollUntil.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <vector>

namespace {

class MessageBoxesTest : public ::testing::Test {
protected:
    MessageBoxesTest()
    {
        // Each request is copied into shown and answered with whatever answer holds at that
        // moment, so a test can change it between calls.
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            shown.push_back(request);
            return answer;
        });
    }
    ~MessageBoxesTest() override { SetMessageBoxResponder({}); }

    std::vector<MessageBoxRequest> shown;
    int answer = BoxOk;
};

TEST_F(MessageBoxesTest, BoxesCarryTheProductCaptionAndTheirButtons)
{
    ErrorBox("APPNAME is already running");
    WarningBox("careful");
    ASSERT_EQ(shown.size(), 2u);
    // Generated boxes take the expanded product name plus their kind as caption, and APPNAME in
    // their text is expanded too.
    EXPECT_EQ(shown[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
    EXPECT_EQ(shown[0].text, "Wisterlea (Vozo Zivirezi) 1.2 is already running");
    EXPECT_EQ(shown[0].buttons, MessageBoxButtons::Ok);
    EXPECT_EQ(shown[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(shown[1].caption, "Wisterlea (Vozo Zivirezi) 1.2 Warning");
    EXPECT_EQ(shown[1].icon, MessageBoxIcon::Warning);
}

TEST_F(MessageBoxesTest, RetryBoxIsTrueOnlyForCancel)
{
    answer = BoxRetry;
    EXPECT_FALSE(RetryBox("File not found - insert Wisterlea CD and retry"));
    answer = BoxCancel;
    EXPECT_TRUE(RetryBox("File not found - insert Wisterlea CD and retry"));
    // Only the first box is checked; both calls were recorded.
    EXPECT_EQ(shown[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
    EXPECT_EQ(shown[0].buttons, MessageBoxButtons::RetryCancel);
}

TEST_F(MessageBoxesTest, OwnCaptionBoxesKeepTheirTextsWhole)
{
    // A text longer than 300 characters that contains APPNAME must come back unchanged when the
    // caller supplies its own caption, unlike ExpandAppName's 255-character cut.
    const std::string path = "/" + std::string(300, 'p') + " APPNAME";
    answer = BoxNo;
    EXPECT_EQ(ShowMessageBox("Moorwise Setup Error", path, MessageBoxButtons::YesNo, MessageBoxIcon::Question), BoxNo);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Moorwise Setup Error");
    EXPECT_EQ(shown[0].text, path);
}

// A program run by a test answers its boxes itself: No is the safe answer.
TEST(MessageLog, YesNoBoxesAreAnsweredNo)
{
    TempDir dir;
    const auto log = dir.Path() / "boxes.log";
    // With the variable set, ShowMessageBox writes the caption and text joined by a bar as one
    // line of the named file and answers No.
    setenv(MessageLogVariable, log.c_str(), 1);
    const int answer = ShowMessageBox("Confirm, Please:", "Remove?", MessageBoxButtons::YesNo, MessageBoxIcon::Question);
    unsetenv(MessageLogVariable);
    EXPECT_EQ(answer, BoxNo);
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Confirm, Please:|Remove?");
}

TEST(Beep, EveryBeepIsCounted)
{
    const int before = BeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), before + 2);
}

// What the user hears: each beep of a program on an X display rings that
// display's bell, as the server reports to anyone listening.
TEST(Beep, EachBeepRingsTheDisplaysBell)
{
    VirtualScreen screen;
    ASSERT_TRUE(screen.Running()) << "Xvfb could not be started";
    const pid_t program = screen.Start(BEEP_TWICE_PATH, {});
    ASSERT_GT(program, 0);
    int status = 0;
    // WNOHANG keeps each poll from blocking, so PollUntil can give up and report a hang instead of
    // stalling the test.
    ASSERT_TRUE(PollUntil([&] { return ::waitpid(program, &status, WNOHANG) == program; })) << "the program hung";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The server may read the program's last requests after it has gone.
    EXPECT_TRUE(PollUntil([&] { return screen.BellsRung() >= 2; }, std::chrono::seconds(5)));
    // Once two bells are seen, the count must not be higher: one bell for each Beep call.
    EXPECT_EQ(screen.BellsRung(), 2);
}

} // namespace
