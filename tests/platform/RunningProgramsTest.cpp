/*
 * Checks ProgramRunsFrom, which reports whether a running process's executable lies in or below
 * any of the given folders, through symbolic links and even after the file is deleted.
 */
#include "platform/RunningPrograms.h"
#include "support/SleepingCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(RunningPrograms, AProcessIsSeenFromItsFolderAndTheFoldersAbove)
{
    TempDir root;
    const fs::path installed = root.Path() / "opt/Program";
    CopySleepProgram(installed / "bin/Program");
    fs::create_directories(root.Path() / "opt/Other");
    fs::create_directory_symlink(installed, root.Path() / "link-to-program");
    EXPECT_FALSE(ProgramRunsFrom({installed}));
    {
        SleepingProcess running(installed / "bin/Program", {"XDG_RUNTIME_DIR=" + (root.Path() / "elsewhere").string()});
        EXPECT_TRUE(ProgramRunsFrom({installed}));
        EXPECT_TRUE(ProgramRunsFrom({root.Path() / "opt/Other", root.Path() / "opt"}));
        EXPECT_TRUE(ProgramRunsFrom({root.Path() / "link-to-program"}));
        // "opt/Prog" is a text prefix of "opt/Program" but not its folder, so it must not match; a
        // missing folder is simply no match.
        EXPECT_FALSE(ProgramRunsFrom({root.Path() / "opt/Other", root.Path() / "opt/Prog", root.Path() / "missing"}));
        EXPECT_FALSE(ProgramRunsFrom({}));
        // Deleted from under it, it still runs from there.
        fs::remove(installed / "bin/Program");
        EXPECT_TRUE(ProgramRunsFrom({installed}));
    }
    // Once running is destroyed at the end of the block, no process is found.
    EXPECT_FALSE(ProgramRunsFrom({installed}));
}

} // namespace
