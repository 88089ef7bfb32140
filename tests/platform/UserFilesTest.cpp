/*
 * Checks PackageManaged, which treats a folder as belonging to the system packages only if it
 * resolves into /usr. The resolution follows ".." and symbolic links before the check.
 */
#include "platform/UserFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* folder;
    bool packaged;
};

class PackageManagedTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PackageManagedTest, OnlyFoldersInUsrBelongToThePackages)
{
    EXPECT_EQ(PackageManaged(GetParam().folder), GetParam().packaged) << GetParam().folder;
}

// "/usrdata" shares the text "/usr" but not the folder, and "/usr/share/../../opt" resolves
// outside /usr, so both are false.
INSTANTIATE_TEST_SUITE_P(Folders, PackageManagedTest,
                         ::testing::Values(FolderCase{"/usr/share/moorwise-lakeland/000", true},
                                           FolderCase{"/usr/lib/moorwise-lakeland", true},
                                           FolderCase{"/usr/share/../../opt/Moorwise", false},
                                           FolderCase{"/usrdata/000", false},
                                           FolderCase{"/opt/Moorwise/Wisterlea/000", false},
                                           FolderCase{"/home/ann/.local/opt/Moorwise/000", false}));

// A link from elsewhere into /usr leads into the package's folder all the same.
TEST(PackageManaged, ALinkIntoUsrCounts)
{
    TempDir dir;
    // The link makes a folder outside /usr lead into /usr/share, so a path through it counts,
    // while the temporary folder itself does not.
    fs::create_directory_symlink("/usr/share", fs::path(dir.Path()) / "data");
    EXPECT_TRUE(PackageManaged(fs::path(dir.Path()) / "data" / "000"));
    EXPECT_FALSE(PackageManaged(dir.Path()));
}

} // namespace
