/*
 * Tests a per-user named lock. One holder gets Created, and any other Create on the same name gets
 * AlreadyExists until the holder closes it or its process dies; a lock path that cannot be opened
 * gives Failed. The fixture points XDG_RUNTIME_DIR at a fresh temporary folder, so each test gets
 * its own lock files, and it removes the variable afterwards.
 */
#include "platform/NamedMutex.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class NamedMutexTest : public ::testing::Test {
protected:
    NamedMutexTest() { setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1); }
    ~NamedMutexTest() override { unsetenv("XDG_RUNTIME_DIR"); }
    TempDir runtime;
    const std::string name = "MoorwiseLakeD12Running";
};

TEST_F(NamedMutexTest, SecondHolderFindsItAlreadyExists)
{
    NamedMutex first, second;
    EXPECT_EQ(first.Create(name), NamedMutex::Outcome::Created);
    EXPECT_TRUE(NamedMutex::Exists(name));
    EXPECT_EQ(second.Create(name), NamedMutex::Outcome::AlreadyExists);
    first.Close();
    EXPECT_FALSE(NamedMutex::Exists(name));
    EXPECT_EQ(second.Create(name), NamedMutex::Outcome::Created);
}

TEST_F(NamedMutexTest, AnotherProcessSeesItAndACrashedHolderReleasesIt)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        NamedMutex mine;
        char ok = mine.Create(name) == NamedMutex::Outcome::Created ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        // The child keeps the lock until it is killed, since pause returns only when a signal is
        // handled.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    NamedMutex here;
    EXPECT_EQ(here.Create(name), NamedMutex::Outcome::AlreadyExists);
    // SIGKILL gives the child no chance to close its mutex, so the later Created shows that the
    // lock is freed by the process ending alone.
    kill(holder, SIGKILL);
    // Waiting for the child makes sure it is fully gone before the second Create tries again.
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(here.Create(name), NamedMutex::Outcome::Created);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(NamedMutexTest, WithoutARuntimeDirectoryTheLockIsNamedForTheUser)
{
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", runtime.Path().c_str(), 1);
    // The path is computed from the environment at the time of the call, so TMPDIR can be removed
    // straight afterwards.
    const std::string path = NamedMutex::LockFilePath(name);
    unsetenv("TMPDIR");
    EXPECT_EQ(path, runtime.Path().string() + "/" + name + "-" + std::to_string(getuid()) + ".mutex");
}

TEST_F(NamedMutexTest, LockFileThatCannotBeOpenedIsAFailureNotAHolder)
{
    // A directory at the lock file's path cannot be opened as a file, so Create must report Failed
    // rather than treat the name as held.
    std::filesystem::create_directories(NamedMutex::LockFilePath(name));
    NamedMutex mutex;
    EXPECT_EQ(mutex.Create(name), NamedMutex::Outcome::Failed);
    EXPECT_FALSE(NamedMutex::Exists(name));
}

} // namespace
