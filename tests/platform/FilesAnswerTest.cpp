/*
 * Tests FilesAnswer, which tries to read each listed file within a time limit while polling a stop
 * predicate. Readable and empty files pass, missing ones do not count against the answer, and an
 * empty list passes. StalledFile gives a path whose reads do not return until Release, which each
 * such test calls so the prober left waiting on it can finish.
 */
#include "platform/FilesAnswer.h"
#include "support/StalledFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const auto NeverStop = [] { return false; };

class FilesAnswerTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name, const std::string& text = "some bytes")
    {
        dir.Write(name, text);
        return dir.Path() / name;
    }
    TempDir dir;
};

TEST_F(FilesAnswerTest, FilesThatReadAnswerAndMissingOnesAreLeftToTheCaller)
{
    EXPECT_TRUE(FilesAnswer({File("a"), File("empty", ""), dir.Path() / "missing"}, 10s, NeverStop));
    EXPECT_TRUE(FilesAnswer({}, 10s, NeverStop));
}

// The silent file stands among good ones; the answer comes at the limit,
// and the prober left behind goes once the file is fed.
TEST_F(FilesAnswerTest, AFileThatNeverAnswersFailsAtTheLimit)
{
    StalledFile silent(dir.Path() / "silent", {1, 2, 3});
    const auto start = Clock::now();
    EXPECT_FALSE(FilesAnswer({File("a"), dir.Path() / "silent", File("b")}, 300ms, NeverStop));
    const auto waited = Clock::now() - start;
    // The lower bound shows the whole limit was waited; the upper bound shows neither the stalled
    // read nor the other files stretched the wait much past it.
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 5s);
    silent.Release();
}

TEST_F(FilesAnswerTest, AStopEndsTheWaitAtOnce)
{
    StalledFile silent(dir.Path() / "silent", {1, 2, 3});
    const auto start = Clock::now();
    // A stop predicate that is already true must end the wait long before the 60 s limit.
    EXPECT_FALSE(FilesAnswer({dir.Path() / "silent"}, 60s, [] { return true; }));
    EXPECT_LT(Clock::now() - start, 5s);
    silent.Release();
}

} // namespace
