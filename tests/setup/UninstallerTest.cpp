#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "setup/InstallActions.h"
#include "setup/InstallFolderGuard.h"
#include "setup/SetupFixture.h"
#include "setup/Uninstaller.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* AppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MwLkd12.exe";
constexpr const char* ProductKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2";
constexpr const char* UninstallEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Wisterlea (Vozo Zivirezi) 1.2";

const UninstallArguments Installed{"Wisterlea (Vozo Zivirezi) 1.2", "MwLkd12.exe",
                                   "Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2", "MoorwiseLakeD12Running"};

class UninstallerTest : public ::testing::Test {
protected:
    void Install()
    {
        setup.WriteDownload();
        ASSERT_TRUE(EnsureDirectory(setup.Destination()));
        ASSERT_TRUE(InstallAndRegister(setup.Destination(), "Ann", "Co"));
        auto product = RegistryKey::Open(RegistryRoot::LocalMachine, std::string(ProductKey) + "\\1.2",
                                         RegistryAccess::Write);
        ASSERT_TRUE(product && product->SetDword("StateBits", 6));
        setup.boxes.clear();
    }

    void ForgeInstallPath(const std::string& path)
    {
        auto key = RegistryKey::Create(RegistryRoot::LocalMachine, AppPaths);
        ASSERT_TRUE(key && key->SetString("Path", path));
    }

    SetupFixture setup;
};

TEST_F(UninstallerTest, RoundTripRemovesWhatSetupInstalled)
{
    Install();
    RunUninstaller(Installed);
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[0].caption, "Confirm, Please:");
    EXPECT_EQ(setup.boxes[0].text, "Are you sure you want to remove Wisterlea (Vozo Zivirezi) 1.2 and all its components?\n");
    EXPECT_EQ(setup.boxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(setup.boxes[1].caption, "Wisterlea (Vozo Zivirezi) 1.2 Uninstall Finished");
    EXPECT_EQ(setup.boxes[1].text, "Application files deleted OK, Registry keys deleted OK, Start menu icon deleted OK.");

    EXPECT_FALSE(fs::exists(setup.Destination()));
    EXPECT_FALSE(fs::exists(setup.Menu() / "Wisterlea (Vozo Zivirezi) 1.2.desktop"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, AppPaths));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, ProductKey));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, UninstallEntry));
    // Left behind: the maker's key, the parent folder and the uninstaller copy.
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Moorwise Software Ltd"));
    EXPECT_TRUE(fs::is_directory(setup.Programs() / "Moorwise"));
    EXPECT_TRUE(fs::exists(setup.SystemRoot() / "MWS_UNIN"));

    setup.boxes.clear();
    RunUninstaller(Installed);
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[1].text,
              "Application files not all deleted, Registry keys not all deleted, Start menu icon not all deleted.");
}

TEST_F(UninstallerTest, RefusesWhileTheProgramRunsAndNoMeansNothingChanges)
{
    Install();
    {
        NamedMutex running;
        ASSERT_EQ(running.Create("MoorwiseLakeD12Running"), NamedMutex::Outcome::Created);
        RunUninstaller(Installed);
        ASSERT_EQ(setup.boxes.size(), 1u);
        EXPECT_EQ(setup.boxes[0].caption, "Moorwise Uninstall Error:");
        EXPECT_EQ(setup.boxes[0].text, "Error: Wisterlea (Vozo Zivirezi) 1.2 is running, so can't be uninstalled.\n");
        // An empty mutex name skips the check; No then changes nothing.
        setup.answers.push_back(BoxNo);
        RunUninstaller({Installed.productName, Installed.executableName, Installed.productPath, ""});
        EXPECT_EQ(setup.boxes.size(), 2u);
    }
    EXPECT_TRUE(fs::exists(fs::path(setup.Destination()) / "MwLkd12"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, AppPaths));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, UninstallEntry));
}

TEST_F(UninstallerTest, MissingAppPathsEntryStillRemovesTheRest)
{
    Install();
    ASSERT_TRUE(DeleteRegistryKey(RegistryRoot::LocalMachine, AppPaths));
    const UninstallOutcome outcome = RemoveInstallation(Installed);
    EXPECT_FALSE(outcome.filesDeleted);
    EXPECT_TRUE(outcome.shortcutDeleted && outcome.productKeyDeleted && outcome.uninstallKeyDeleted);
    EXPECT_EQ(UninstallSummary(outcome),
              "Application files not all deleted, Registry keys not all deleted, Start menu icon deleted OK.");
    EXPECT_TRUE(fs::exists(setup.Destination()));
}

TEST_F(UninstallerTest, DotFilesKeepTheirFolderAndLinksAreNotFollowed)
{
    Install();
    setup.Write("outside/precious.txt", "keep me");
    fs::create_directory_symlink(setup.Root() / "outside", fs::path(setup.Destination()) / "linked");
    setup.Write("programs/Moorwise/Wisterlea (Lake Dist) 1.2/.user-notes", "mine");
    const UninstallOutcome outcome = RemoveInstallation(Installed);
    EXPECT_FALSE(outcome.filesDeleted);
    EXPECT_TRUE(fs::exists(fs::path(setup.Destination()) / ".user-notes"));
    EXPECT_FALSE(fs::exists(fs::path(setup.Destination()) / "MwLkd12"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(setup.Destination()) / "linked")));
    EXPECT_EQ(ReadText(setup.Root() / "outside/precious.txt"), "keep me");
}

// A forged or damaged "Path" must never erase what is not an installation.
TEST_F(UninstallerTest, ForgedInstallPathsDeleteNothing)
{
    Install();
    setup.Write("home/MwLkd12", "looks like the program");
    setup.Write("home/Documents/letter.txt", "keep");
    setup.Write("outside/MwLkd12", "looks like the program");
    setup.Write("outside/precious.txt", "keep");
    setup.Write("no-program/precious.txt", "keep");
    fs::create_directory_symlink(setup.Root() / "outside", setup.Root() / "link-to-outside");
    const std::string root = setup.Root().string();
    for (const std::string& forged : {std::string(), std::string("outside"), root + "/home", root + "/home/",
                                      root + "/link-to-outside", root + "/no-program", root + "/outside/../home",
                                      root + "/home/Documents/.."}) {
        SCOPED_TRACE(forged);
        ForgeInstallPath(forged);
        EXPECT_FALSE(RemoveInstallation(Installed).filesDeleted);
        EXPECT_EQ(ReadText(setup.Root() / "home/Documents/letter.txt"), "keep");
        EXPECT_EQ(ReadText(setup.Root() / "outside/precious.txt"), "keep");
        EXPECT_EQ(ReadText(setup.Root() / "outside/MwLkd12"), "looks like the program");
        EXPECT_EQ(ReadText(setup.Root() / "no-program/precious.txt"), "keep");
        EXPECT_TRUE(fs::exists(setup.Root() / "home/MwLkd12"));
    }
    EXPECT_TRUE(fs::exists(fs::path(setup.Destination()) / "MwLkd12"));
}

TEST(InstallFolderGuard, SystemFoldersAreNeverInstallations)
{
    for (const char* folder : {"/", "/usr", "/usr/bin", "/usr/local/bin", "/opt", "/home", "/var/lib", "/etc", "/tmp"})
        EXPECT_FALSE(IsInstallFolder(folder, "MwLkd12.exe")) << folder;
    SetupFixture setup;
    setup.Write("install/MwLkd12", "program");
    EXPECT_TRUE(IsInstallFolder((setup.Root() / "install").string(), "MwLkd12.exe"));
    EXPECT_FALSE(IsInstallFolder((setup.Root() / "install").string(), "../install/MwLkd12"));
    EXPECT_FALSE(IsInstallFolder(setup.Root().string(), "install/MwLkd12"));
}

TEST(UninstallSummary, ProductPathVersionSubkeyGoesFirst)
{
    SetupFixture setup;
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Maker\\Tool 2.10\\2.10"));
    const UninstallOutcome outcome = RemoveInstallation({"Tool", "tool.exe", "Maker\\Tool 2.10", ""});
    EXPECT_TRUE(outcome.productKeyDeleted);
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Maker"));
    EXPECT_EQ(UninstallSummary(outcome),
              "Application files not all deleted, Registry keys not all deleted, Start menu icon not all deleted.");
}

} // namespace
