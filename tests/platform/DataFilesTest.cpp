/*
 * Tests how backslash-separated data file names become host paths under the data directory,
 * matched whatever their case one component at a time, and how InitDataDir picks that directory
 * from a folder argument, an environment variable or its fallback. SetDataDir and InitDataDir both
 * set the shared DataDir, which the later path lookups read, so each test sets it before using it.
 */
#include "platform/DataFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DataFiles, BackslashNamesMapToHostPaths)
{
    TempDir dir;
    dir.Write("3/34/P012.JPG", std::string("jpeg"));
    SetDataDir(dir.Path());
    EXPECT_EQ(DataFilePath("3\\34\\P012.JPG"), dir.Path() / "3" / "34" / "P012.JPG");
    std::FILE* f = OpenDataFile("3\\34\\P012.JPG", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST(DataFiles, NamesAreFoundWhateverTheirCaseComponentByComponent)
{
    TempDir dir;
    dir.Write("Tiles/000/307.bmp", std::string("bmp"));
    SetDataDir(dir.Path());
    EXPECT_EQ(DataFilePath("TILES\\000\\307.BMP"), dir.Path() / "Tiles" / "000" / "307.bmp");
    // A name that exists nowhere comes back as written.
    EXPECT_EQ(DataFilePath("tiles\\001\\307.bmp"), dir.Path() / "tiles" / "001" / "307.bmp");
    EXPECT_EQ(OpenDataFile("tiles\\001\\307.bmp", "rb"), nullptr);
}

TEST(DataFiles, EnvironmentVariableChoosesTheDataDirectory)
{
    TempDir dir;
    setenv(DataDirVariable, dir.Path().c_str(), 1);
    // The variable's folder wins over the fallback given here, and DataDir gets a trailing slash
    // that the comparison below relies on.
    InitDataDir("/nowhere/MwLkd12");
    unsetenv(DataDirVariable);
    EXPECT_EQ(DataDir, dir.Path().string() + "/");
    InitDataDir("/nowhere/MwLkd12");
    EXPECT_NE(DataDir, dir.Path().string() + "/");
    EXPECT_EQ(DataDir.back(), '/');
}

TEST(DataFiles, FolderOnTheCommandLineComesFirstRelativeToTheCurrentOne)
{
    TempDir dir;
    setenv(DataDirVariable, "/somewhere/else", 1);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // A relative folder is resolved against the current directory at call time, which is why that
    // directory is restored only after this call.
    InitDataDir("/nowhere/MwLkd12", "region");
    std::filesystem::current_path(before);
    unsetenv(DataDirVariable);
    EXPECT_EQ(DataDir, (dir.Path() / "region").string() + "/");
    // An empty argument is no argument.
    InitDataDir("/nowhere/MwLkd12", "");
    EXPECT_NE(DataDir, (dir.Path() / "region").string() + "/");
}

} // namespace
