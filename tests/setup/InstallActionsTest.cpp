#include "platform/DesktopEntry.h"
#include "platform/ExecutableNames.h"
#include "platform/Registry.h"
#include "platform/SystemValues.h"
#include "setup/InstallActions.h"
#include "setup/SetupFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string StringValue(RegistryRoot root, const std::string& key, const char* name)
{
    auto opened = RegistryKey::Open(root, key, RegistryAccess::Query);
    auto value = opened ? opened->QueryString(name) : std::nullopt;
    return value.value_or("<missing>");
}

constexpr const char* AppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MwLkd12.exe";
constexpr const char* ProductKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2";
constexpr const char* UninstallEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Wisterlea (Vozo Zivirezi) 1.2";

TEST(SystemValues, FilledOnceFromTheFactsGiven)
{
    SetupFixture setup;
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOwner"), "Ann Example");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOrganization"), "");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "SystemRoot"), setup.SystemRoot().string());
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, WindowsVersionKey, "ProgramFilesDir"), setup.Programs().string());
    EXPECT_EQ(StringValue(RegistryRoot::CurrentUser, UserShellFoldersKey, "Programs"), setup.Menu().string());
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, MachineShellFoldersKey));
    EXPECT_TRUE(fs::is_directory(setup.SystemRoot()));
    EXPECT_TRUE(fs::is_directory(setup.Menu()));

    // A store that holds them is left alone.
    SystemFacts other;
    other.ownerName = "Someone Else";
    other.programsDir = "/elsewhere";
    EXPECT_TRUE(SeedSystemValues(other));
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOwner"), "Ann Example");
}

TEST(SystemValues, AccountFactsFollowTheHomeFolder)
{
    SetupFixture setup(false);
    const SystemFacts facts = ReadSystemFacts();
    EXPECT_FALSE(facts.ownerName.empty());
    EXPECT_EQ(facts.userMenuDir, setup.Home() / ".local/share/applications");
}

TEST(ExecutableNames, RegisteredNamesLoseTheirExeOnDisk)
{
    EXPECT_EQ(HostExecutableName("MwLkd12.exe"), "MwLkd12");
    EXPECT_EQ(HostExecutableName("MWS_UNIN.EXE"), "MWS_UNIN");
    EXPECT_EQ(HostExecutableName("Setup"), "Setup");
    EXPECT_EQ(HostExecutableName(".exe"), ".exe");
}

TEST(DefaultDestination, ProgramsFolderFromTheRegistryElseTheFallback)
{
    {
        SetupFixture setup;
        EXPECT_EQ(DefaultDestination(), setup.Destination());
    }
    SetupFixture unseeded(false);
    EXPECT_EQ(DefaultDestination(), "/opt/Moorwise/Wisterlea (Lake Dist) 1.2");
}

TEST(EnsureDirectory, CreatesEveryMissingLevel)
{
    SetupFixture setup;
    const std::string deep = (setup.Root() / "a/b c/d").string();
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(EnsureDirectory(deep + "/")); // trailing separator
    EXPECT_TRUE(setup.boxes.empty());
}

TEST(EnsureDirectory, ReportsTheFolderThatCannotBeMade)
{
    SetupFixture setup;
    setup.Write("file", "x");
    const std::string blocked = (setup.Root() / "file/sub/deeper").string();
    EXPECT_FALSE(EnsureDirectory(blocked));
    ASSERT_EQ(setup.boxes.size(), 1u);
    EXPECT_EQ(setup.boxes[0].caption, "Moorwise Setup Error");
    EXPECT_EQ(setup.boxes[0].text, "Error: could not create directory " + (setup.Root() / "file").string() + "\n");
    EXPECT_EQ(setup.boxes[0].buttons, MessageBoxButtons::Ok);
}

TEST(ResolveTypedDestination, HomeAndRelativePathsBecomeAbsolute)
{
    SetupFixture setup;
    EXPECT_EQ(ResolveTypedDestination("~/Apps/x"), setup.Home().string() + "/Apps/x");
    EXPECT_EQ(ResolveTypedDestination("here"), (setup.Download() / "here").string());
    EXPECT_EQ(ResolveTypedDestination("/abs/x "), "/abs/x ");
}

TEST(MoveTree, MovesFilesAndFoldersAndRemovesTheEmptiedSource)
{
    SetupFixture setup;
    setup.WriteDownload();
    const std::string target = (setup.Root() / "target").string();
    ASSERT_TRUE(EnsureDirectory(target));
    setup.Write("target/BTab.dat", "old tables"); // overwritten
    EXPECT_TRUE(MoveTree("MwLkd", target));
    EXPECT_EQ(ReadText(fs::path(target) / "BTab.dat"), "tables");
    EXPECT_EQ(ReadText(fs::path(target) / "000/J0.dat"), "jingle");
    EXPECT_NE(fs::status(fs::path(target) / "MwLkd12").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(setup.Download() / "MwLkd"));
    EXPECT_TRUE(setup.boxes.empty());
}

TEST(MoveTree, NamesBeginningWithADotStayAndKeepTheirFolder)
{
    SetupFixture setup;
    setup.WriteDownload();
    setup.Write("download/MwLkd/.keep", "hidden");
    setup.Write("download/MwLkd/.git/config", "hidden");
    const std::string target = (setup.Root() / "target").string();
    ASSERT_TRUE(EnsureDirectory(target));
    EXPECT_TRUE(MoveTree("MwLkd", target));
    EXPECT_FALSE(fs::exists(fs::path(target) / ".keep"));
    EXPECT_FALSE(fs::exists(fs::path(target) / ".git"));
    EXPECT_TRUE(fs::exists(setup.Download() / "MwLkd/.keep"));
    EXPECT_TRUE(fs::exists(setup.Download() / "MwLkd/.git/config"));
    EXPECT_FALSE(fs::exists(setup.Download() / "MwLkd/BTab.dat"));
    EXPECT_FALSE(fs::exists(setup.Download() / "MwLkd/000"));
}

TEST(MoveTree, MissingSourceFailsSilentlyAndACopyFailureIsReported)
{
    SetupFixture setup;
    EXPECT_FALSE(MoveTree("MwLkd", (setup.Root() / "target").string()));
    EXPECT_TRUE(setup.boxes.empty());

    setup.WriteDownload();
    setup.Write("target/BTab.dat/in-the-way", "a folder where the file goes");
    const std::string target = (setup.Root() / "target").string();
    EXPECT_FALSE(MoveTree("MwLkd", target));
    ASSERT_EQ(setup.boxes.size(), 1u);
    EXPECT_EQ(setup.boxes[0].text, "Error: could not move file MwLkd/BTab.dat to " + target + "/BTab.dat\n");
}

TEST(MoveTree, ADestinationInsideTheSourceIsRefusedAndNothingMoves)
{
    SetupFixture setup;
    setup.WriteDownload();
    for (const std::string destination : {"MwLkd", "MwLkd/sub", "./MwLkd/../MwLkd/sub/"}) {
        setup.boxes.clear();
        EXPECT_FALSE(MoveTree("MwLkd", destination)) << destination;
        ASSERT_EQ(setup.boxes.size(), 1u) << destination;
        EXPECT_EQ(setup.boxes[0].text, "Error: the destination " + destination +
                                           " lies inside the folder MwLkd that holds the files to install.\n");
        EXPECT_EQ(ReadText(setup.Download() / "MwLkd/BTab.dat"), "tables");
        EXPECT_FALSE(fs::exists(setup.Download() / "MwLkd/sub"));
    }
}

TEST(WithoutTrailingSpaces, KeepsTheFirstCharacter)
{
    EXPECT_EQ(WithoutTrailingSpaces("Ann Example  "), "Ann Example");
    EXPECT_EQ(WithoutTrailingSpaces("  "), " ");
    EXPECT_EQ(WithoutTrailingSpaces(""), "");
}

TEST(InstallAndRegister, WritesTheRegistryMenuEntryAndUninstaller)
{
    SetupFixture setup;
    setup.WriteDownload();
    const std::string dest = setup.Destination();
    ASSERT_TRUE(EnsureDirectory(dest));
    ASSERT_TRUE(InstallAndRegister(dest, "Ann Example  ", "Fell Walkers Ltd "));

    EXPECT_TRUE(fs::is_regular_file(fs::path(dest) / "MwLkd12"));
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, AppPaths, ""), dest + "/MwLkd12.exe");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, AppPaths, "Path"), dest);
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, ProductKey, "Name"), "Ann Example");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, ProductKey, "Company"), "Fell Walkers Ltd");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, UninstallEntry, "UninstallString"),
              setup.SystemRoot().string() +
                  "/MWS_UNIN.exe \"Wisterlea (Vozo Zivirezi) 1.2\" MwLkd12.exe "
                  "\"Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\" MoorwiseLakeD12Running");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, UninstallEntry, "DisplayName"), "Wisterlea (Vozo Zivirezi) 1.2");
    EXPECT_EQ(ReadText(setup.SystemRoot() / "MWS_UNIN"), "setup program");
    EXPECT_NE(fs::status(setup.SystemRoot() / "MWS_UNIN").permissions() & fs::perms::owner_exec, fs::perms::none);

    const fs::path entry = setup.Menu() / "Wisterlea (Vozo Zivirezi) 1.2.desktop";
    EXPECT_EQ(ReadText(entry), "[Desktop Entry]\nType=Application\nVersion=1.0\n"
                               "Name=Wisterlea (Vozo Zivirezi) 1.2\nComment=Moorwise Shortcut\n"
                               "Exec=\"" + dest + "/MwLkd12\"\n"
                               "Terminal=false\nCategories=Education;Geography;\n");
    EXPECT_TRUE(setup.boxes.empty());
}

TEST(InstallAndRegister, SetupUnderAnotherNameWritesNoUninstallEntry)
{
    SetupFixture setup;
    setup.WriteDownload();
    fs::rename(setup.Download() / "Setup", setup.Download() / "Setup-1.2");
    const std::string dest = setup.Destination();
    ASSERT_TRUE(EnsureDirectory(dest));
    ASSERT_TRUE(InstallAndRegister(dest, "Ann", "Co"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, AppPaths));
    EXPECT_TRUE(fs::exists(setup.Menu() / "Wisterlea (Vozo Zivirezi) 1.2.desktop"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, UninstallEntry));
    EXPECT_FALSE(fs::exists(setup.SystemRoot() / "MWS_UNIN"));
}

TEST(InstallAndRegister, MissingDownloadFolderStopsWithTheCopyError)
{
    SetupFixture setup;
    const std::string dest = setup.Destination();
    ASSERT_TRUE(EnsureDirectory(dest));
    EXPECT_FALSE(InstallAndRegister(dest, "Ann", "Co"));
    ASSERT_EQ(setup.boxes.size(), 1u);
    EXPECT_EQ(setup.boxes[0].text, "Error: failed to copy application files to destination " + dest +
                                       " - check that this directory is not write-protected, then start setup "
                                       "again.\n");
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, AppPaths));
}

TEST(DesktopEntry, QuotesTheTargetAndNamesTheIcon)
{
    SetupFixture setup;
    setup.Write("odd $dir \"q\" 100%/MwLkd12", "program");
    setup.Write("odd $dir \"q\" 100%/MwLkd12.svg", "<svg/>");
    const fs::path dir = setup.Root() / "odd $dir \"q\" 100%";
    const std::string link = (setup.Root() / "Menu Name.lnk").string();
    ASSERT_TRUE(CreateShortcut((dir / "MwLkd12").string(), link, "Moorwise Shortcut"));
    const std::string text = ReadText(setup.Root() / "Menu Name.desktop");
    const std::string root = setup.Root().string();
    EXPECT_NE(text.find("\nName=Menu Name\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"" + root + "/odd \\\\$dir \\\\\"q\\\\\" 100%%/MwLkd12\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + root + "/odd $dir \"q\" 100%/MwLkd12.svg\n"), std::string::npos) << text;
    EXPECT_FALSE(CreateShortcut("/x", (setup.Root() / "missing/y.lnk").string(), "d"));
}

} // namespace
