/*
 * Checks the setup program's steps on a sandboxed machine. These are reading system values, naming
 * executables and menu entries, choosing and checking the destination folder, moving the
 * downloaded files, writing registry keys, the menu entry and the uninstaller, and recording what
 * was installed in install.manifest. Each test builds a SetupFixture whose folders lie under
 * setup.Root(). It records every message box in setup.boxes and answers them from setup.answers.
 * Snapshot() captures the sandbox so tests can show that a step wrote nothing. InstallAndRegister
 * expects EnsureDirectory to have made the destination first. DestinationAccepted is the check
 * made before either of them.
 */
#include "platform/DesktopEntry.h"
#include "platform/ExecutableNames.h"
#include "platform/Registry.h"
#include "platform/SystemValues.h"
#include "setup/InstallActions.h"
#include "setup/InstallManifest.h"
#include "setup/WindowsValues.h"
#include "setup/SetupFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Returns "<missing>" when either the key or the value is absent, so a failed expectation prints a
// readable value rather than an empty one.
std::string StringValue(RegistryRoot root, const std::string& key, const char* name)
{
    auto opened = RegistryKey::Open(root, key, RegistryAccess::Query);
    auto value = opened ? opened->QueryString(name) : std::nullopt;
    return value.value_or("<missing>");
}

// Registry paths the installer writes: the executable's application path, the product's own key
// and its uninstall entry.
constexpr const char* AppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MwLkd12.exe";
constexpr const char* ProductKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2";
constexpr const char* UninstallEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Wisterlea (Vozo Zivirezi) 1.2";

// The first half compares a Snapshot taken before with one taken after, to show that reading these
// values writes nothing.
TEST(SystemValues, WellKnownValuesComeFromTheFactsAndWriteNothing)
{
    SetupFixture setup;
    const auto before = setup.Snapshot();
    std::string value;
    EXPECT_TRUE(ReadWindowsValue("RegisteredOwner", value));
    EXPECT_EQ(value, "Ann Example");
    EXPECT_TRUE(ReadWindowsValue("RegisteredOrganization", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(ReadWindowsValue("SystemRoot", value));
    EXPECT_EQ(value, setup.SystemRoot().string());
    EXPECT_TRUE(ReadWindowsValue("ProgramFilesDir", value));
    EXPECT_EQ(value, setup.Programs().string());
    EXPECT_TRUE(FindProgramsFolder(value)) << "no all-users menu: the user's own";
    EXPECT_EQ(value, setup.Menu().string());
    // An unknown name returns false and does not set the value.
    EXPECT_FALSE(ReadWindowsValue("NoSuchValue", value));
    EXPECT_EQ(setup.Snapshot(), before);

    // A value the store holds comes first.
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, WindowsNtVersionKey);
    // The value is stored under a lower-case name and read back under mixed case, so the lookup
    // ignores the case of the value name.
    ASSERT_TRUE(key && key->SetString("registeredowner", "Stored Owner"));
    EXPECT_TRUE(ReadWindowsValue("RegisteredOwner", value));
    EXPECT_EQ(value, "Stored Owner");
}

// The owner name must not be empty, and the user's menu folder is worked out from the sandbox's
// home folder.
TEST(SystemValues, AccountFactsFollowTheHomeFolder)
{
    SetupFixture setup;
    const SystemFacts facts = ReadSystemFacts();
    EXPECT_FALSE(facts.ownerName.empty());
    EXPECT_EQ(facts.userMenuDir, setup.Home() / ".local/share/applications");
}

// A trailing ".exe" is dropped whatever its case. A name that is only ".exe" is kept, since
// dropping it would leave nothing.
TEST(ExecutableNames, RegisteredNamesLoseTheirExeOnDisk)
{
    EXPECT_EQ(HostExecutableName("MwLkd12.exe"), "MwLkd12");
    EXPECT_EQ(HostExecutableName("MWS_UNIN.EXE"), "MWS_UNIN");
    EXPECT_EQ(HostExecutableName("Setup"), "Setup");
    EXPECT_EQ(HostExecutableName(".exe"), ".exe");
}

// With an empty SystemFacts there is no programs folder to build on, so the fixed fallback under
// /opt is used.
TEST(DefaultDestination, ProgramsFolderFromTheSystemElseTheFallback)
{
    SetupFixture setup;
    EXPECT_EQ(DefaultDestination(), setup.Destination());
    SetSystemFactsOverride(SystemFacts{});
    EXPECT_EQ(DefaultDestination(), "/opt/Moorwise/Wisterlea (Lake Dist) 1.2");
}

// The existing "a" is not reported. created lists only the levels actually made, parent first, so
// that uninstall can remove exactly those.
TEST(EnsureDirectory, CreatesEveryMissingLevel)
{
    SetupFixture setup;
    setup.Write("a/existing", "x");
    const std::string deep = (setup.Root() / "a/b c/d").string();
    std::vector<std::string> created;
    EXPECT_TRUE(EnsureDirectory(deep, &created));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(created, (std::vector<std::string>{(setup.Root() / "a/b c").string(), deep}));
    created.clear();
    // Asking again, with a trailing separator, finds the folder there and reports nothing new.
    EXPECT_TRUE(EnsureDirectory(deep + "/", &created)); // trailing separator
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(setup.boxes.empty());
}

// A regular file stands where a folder must go. The error names that first level that cannot be
// made, not the deepest one asked for.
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

// A leading "~/" is taken from the home folder, and a relative path from the download folder. An
// absolute path is kept as typed, trailing space included.
TEST(ResolveTypedDestination, HomeAndRelativePathsBecomeAbsolute)
{
    SetupFixture setup;
    EXPECT_EQ(ResolveTypedDestination("~/Apps/x"), setup.Home().string() + "/Apps/x");
    EXPECT_EQ(ResolveTypedDestination("here"), (setup.Download() / "here").string());
    EXPECT_EQ(ResolveTypedDestination("/abs/x "), "/abs/x ");
}

// The source name is relative to the download folder. A file already at the target is overwritten,
// and the executable keeps its owner-execute bit.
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
    // Once emptied, the source folder itself is removed.
    EXPECT_FALSE(fs::exists(setup.Download() / "MwLkd"));
    EXPECT_TRUE(setup.boxes.empty());
}

// Entries whose names begin with a dot are left behind, so the source folder is not empty and
// stays. Everything else is moved.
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

// A missing source gives false with no box. A folder standing where BTab.dat must go gives one box
// naming both paths.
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

// Each spelling names the source or a folder inside it, even after "." and ".." are resolved.
// Moving into itself would copy the tree into the tree.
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
        // The check comes before any move: the source is intact and no "sub" folder was made.
        EXPECT_EQ(ReadText(setup.Download() / "MwLkd/BTab.dat"), "tables");
        EXPECT_FALSE(fs::exists(setup.Download() / "MwLkd/sub"));
    }
}

// Trailing spaces are cut, but the first character is always kept, so "  " gives " " and an empty
// string stays empty.
TEST(WithoutTrailingSpaces, KeepsTheFirstCharacter)
{
    EXPECT_EQ(WithoutTrailingSpaces("Ann Example  "), "Ann Example");
    EXPECT_EQ(WithoutTrailingSpaces("  "), " ");
    EXPECT_EQ(WithoutTrailingSpaces(""), "");
}

TEST(InstallAndRegister, WritesTheRegistryMenuEntryUninstallerAndManifest)
{
    SetupFixture setup;
    setup.WriteDownload();
    const std::string dest = setup.Destination();
    std::vector<std::string> created;
    ASSERT_TRUE(EnsureDirectory(dest, &created));
    // The owner and company are passed with trailing spaces. The registry values below show that
    // they are stored trimmed.
    ASSERT_TRUE(InstallAndRegister(dest, "Ann Example  ", "Fell Walkers Ltd ", created));

    EXPECT_TRUE(fs::is_regular_file(fs::path(dest) / "MwLkd12"));
    // The registered commands name the files as they are on disk.
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, AppPaths, ""), dest + "/MwLkd12");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, AppPaths, "Path"), dest);
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, ProductKey, "Name"), "Ann Example");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, ProductKey, "Company"), "Fell Walkers Ltd");
    // The uninstall command is the uninstaller's path in the system folder followed by the fixed
    // quoted arguments. UninstallCommand builds it.
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, UninstallEntry, "UninstallString"),
              setup.SystemRoot().string() +
                  "/MWS_UNIN \"Wisterlea (Vozo Zivirezi) 1.2\" MwLkd12.exe "
                  "\"Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\" MoorwiseLakeD12Running");
    EXPECT_EQ(StringValue(RegistryRoot::LocalMachine, UninstallEntry, "DisplayName"), "Wisterlea (Vozo Zivirezi) 1.2");
    // The uninstaller is a copy of the downloaded Setup program, made executable.
    EXPECT_EQ(ReadText(setup.SystemRoot() / "MWS_UNIN"), "setup program");
    EXPECT_NE(fs::status(setup.SystemRoot() / "MWS_UNIN").permissions() & fs::perms::owner_exec, fs::perms::none);

    EXPECT_EQ(ReadText(setup.MenuEntry()), "[Desktop Entry]\nType=Application\nVersion=1.0\n"
                                           "Name=Wisterlea (Vozo Zivirezi) 1.2\n"
                                           "Comment=Explore the region through photographs of its places\n"
                                           "Exec=\"" + dest + "/MwLkd12\"\n"
                                           "Terminal=false\nCategories=Education;Geography;\n"
                                           "StartupWMClass=MwLkd12\n");
    EXPECT_TRUE(setup.boxes.empty());

    // The manifest lists what Setup made, by kind.
    std::string why;
    // why receives the reason text when Read fails.
    const auto manifest = InstallManifest::Read(dest + "/install.manifest", why);
    ASSERT_TRUE(manifest) << why;
    std::map<std::string, InstallManifest::Kind> listed;
    // Paths are made relative to the sandbox root so the expected map does not depend on where the
    // sandbox lies.
    for (const auto& entry : manifest->Entries())
        listed[fs::path(entry.path).lexically_relative(setup.Root()).string()] = entry.kind;
    using Kind = InstallManifest::Kind;
    const std::string installed = "programs/Moorwise/Wisterlea (Lake Dist) 1.2";
    EXPECT_EQ(listed, (std::map<std::string, Kind>{
                          {"programs/Moorwise", Kind::SharedFolder},
                          {installed, Kind::ProgramFolder},
                          {installed + "/MwLkd12", Kind::ProgramFile},
                          {installed + "/BTab.dat", Kind::ProgramFile},
                          {installed + "/000", Kind::ProgramFolder},
                          {installed + "/000/J0.dat", Kind::ProgramFile},
                          {"registry", Kind::RegistryStore},
                          {"home/.local", Kind::SharedFolder},
                          {"home/.local/share", Kind::SharedFolder},
                          {"home/.local/share/applications", Kind::SharedFolder},
                          {"home/.local/share/applications/moorwise-wisterlea-vozo-zivirezi-1-2.desktop",
                           Kind::MenuEntry},
                          {"system", Kind::SharedFolder},
                          {"system/MWS_UNIN", Kind::Uninstaller},
                      }));
    // HoldsUnchanged is true while the file on disk still matches the size and contents recorded
    // for it.
    EXPECT_TRUE(manifest->HoldsUnchanged(dest + "/BTab.dat"));
}

// When the downloaded setup is not named "Setup", no uninstaller is copied and no uninstall entry
// is written. The program's other registrations still are.
TEST(InstallAndRegister, SetupUnderAnotherNameWritesNoUninstallEntry)
{
    SetupFixture setup;
    setup.WriteDownload();
    fs::rename(setup.Download() / "Setup", setup.Download() / "Setup-1.2");
    const std::string dest = setup.Destination();
    ASSERT_TRUE(EnsureDirectory(dest));
    ASSERT_TRUE(InstallAndRegister(dest, "Ann", "Co"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, AppPaths));
    EXPECT_TRUE(fs::exists(setup.MenuEntry()));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, UninstallEntry));
    EXPECT_FALSE(fs::exists(setup.SystemRoot() / "MWS_UNIN"));
}

// With no download folder there is nothing to copy. Setup stops at that error before any registry
// key is written.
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

// A user's file of a name Setup also writes is never replaced.
TEST(InstallAndRegister, FilesOfTheUsersInTheMenuAndSystemFoldersAreKept)
{
    SetupFixture setup;
    setup.WriteDownload();
    setup.Write("home/.local/share/applications/moorwise-wisterlea-vozo-zivirezi-1-2.desktop", "the user's own");
    setup.Write("system/MWS_UNIN", "the user's own");
    ASSERT_TRUE(EnsureDirectory(setup.Destination()));
    ASSERT_TRUE(InstallAndRegister(setup.Destination(), "Ann", "Co"));
    EXPECT_EQ(ReadText(setup.MenuEntry()), "the user's own");
    EXPECT_EQ(ReadText(setup.SystemRoot() / "MWS_UNIN"), "the user's own");
    // Since the uninstaller in the system folder is the user's own file, no uninstall entry is
    // written to point at it.
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, UninstallEntry));
}

// Every test in this group starts with the download folder written.
class DestinationTest : public ::testing::Test {
protected:
    DestinationTest() { setup.WriteDownload(); }
    // Turns a path relative to the sandbox root into an absolute string, as the messages print it.
    std::string Folder(const std::string& relative) const { return (setup.Root() / relative).string(); }
    SetupFixture setup;
};

// A missing folder is accepted without being created; EnsureDirectory does that later.
TEST_F(DestinationTest, AMissingOrEmptyFolderIsTakenWithoutAWord)
{
    fs::create_directories(setup.Root() / "empty");
    EXPECT_TRUE(DestinationAccepted(Folder("empty")));
    EXPECT_TRUE(DestinationAccepted(Folder("missing/deeper")));
    EXPECT_TRUE(setup.boxes.empty());
    EXPECT_FALSE(fs::exists(setup.Root() / "missing"));
}

TEST_F(DestinationTest, AFolderHoldingOtherFilesIsTakenOnlyAfterTheWarning)
{
    setup.Write("Documents/letter.txt", "mine");
    setup.Write("Documents/000/notes.txt", "mine");
    // The first warning is answered No and the second Yes, so the same folder is refused once and
    // then accepted.
    setup.answers = {BoxNo, BoxYes};
    EXPECT_FALSE(DestinationAccepted(Folder("Documents")));
    EXPECT_TRUE(DestinationAccepted(Folder("Documents")));
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[0].caption, "Moorwise Setup Warning");
    EXPECT_EQ(setup.boxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(setup.boxes[0].text, "The directory " + Folder("Documents") +
                                       " is not empty. Setup will add its files to those already there, and "
                                       "uninstalling will remove only the files Setup added.\n\nDo you want to "
                                       "install into this directory? Click No to choose another one.");
}

TEST_F(DestinationTest, AFolderHoldingFilesOfTheNamesToInstallIsRefused)
{
    // Each case fills Documents in a way that clashes with a name Setup installs and gives the
    // path the error must name.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::string> clashes;
    };
    const std::vector<Case> cases = {
        {"a file of the same name", [&] { setup.Write("Documents/BTab.dat", "my tables"); }, {"Documents/BTab.dat"}},
        {"one in a folder of the same name", [&] { setup.Write("Documents/000/J0.dat", "mine"); },
         {"Documents/000/J0.dat"}},
        {"a file where a folder goes", [&] { setup.Write("Documents/000", "mine"); }, {"Documents/000"}},
        {"a link where a folder goes",
         [&] {
             setup.Write("Pictures/J0.dat", "mine");
             fs::create_directories(setup.Root() / "Documents");
             // The link stands where the 000 folder goes and points at a folder holding J0.dat.
             // The link itself is reported as the clash.
             fs::create_directory_symlink(setup.Root() / "Pictures", setup.Root() / "Documents/000");
         },
         {"Documents/000"}},
        {"a manifest of someone else's", [&] { setup.Write("Documents/install.manifest", "mine"); },
         {"Documents/install.manifest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are cleared so that each case starts from nothing.
        fs::remove_all(setup.Root() / "Documents");
        fs::remove_all(setup.Root() / "Pictures");
        c.prepare();
        const auto before = setup.Snapshot();
        setup.boxes.clear();
        EXPECT_FALSE(DestinationAccepted(Folder("Documents")));
        ASSERT_EQ(setup.boxes.size(), 1u);
        EXPECT_EQ(setup.boxes[0].caption, "Moorwise Setup Error");
        std::vector<std::string> paths;
        for (const std::string& clash : c.clashes)
            paths.push_back(Folder(clash));
        // Only the first clash is named in the message.
        EXPECT_EQ(setup.boxes[0].text, "Error: the directory " + Folder("Documents") +
                                           " already holds files that Setup would replace: " + paths.front() +
                                           ". Please choose another directory.\n");
        // A refused folder is left exactly as it was.
        EXPECT_EQ(setup.Snapshot(), before);
    }
}

// The first installation is accepted again even with an extra user file inside. Once one of its
// installed files is edited, it is refused.
TEST_F(DestinationTest, AnEarlierInstallationIsReplacedUnlessItsFilesChanged)
{
    ASSERT_TRUE(EnsureDirectory(setup.Destination()));
    ASSERT_TRUE(InstallAndRegister(setup.Destination(), "Ann", "Co"));
    setup.WriteDownload();
    setup.Write("programs/Moorwise/Wisterlea (Lake Dist) 1.2/000/UserMusic.mid", "the user's music");
    EXPECT_TRUE(DestinationAccepted(setup.Destination()));
    EXPECT_TRUE(setup.boxes.empty()) << "no warning before an earlier installation";

    setup.Write("programs/Moorwise/Wisterlea (Lake Dist) 1.2/BTab.dat", "edited tables");
    EXPECT_FALSE(DestinationAccepted(setup.Destination()));
    ASSERT_EQ(setup.boxes.size(), 1u);
    // The edited file's path ends the sentence, hence the full stop after it.
    EXPECT_NE(setup.boxes[0].text.find("/BTab.dat."), std::string::npos) << setup.boxes[0].text;
}

// Installing elsewhere carries over what the earlier installation listed,
// so that one uninstall removes both.
TEST_F(DestinationTest, ASecondInstallationElsewhereListsTheFirst)
{
    ASSERT_TRUE(EnsureDirectory(setup.Destination()));
    ASSERT_TRUE(InstallAndRegister(setup.Destination(), "Ann", "Co"));
    setup.WriteDownload();
    const std::string other = Folder("elsewhere");
    ASSERT_TRUE(EnsureDirectory(other));
    // The same download installed a second time to another folder, after the first installation.
    ASSERT_TRUE(InstallAndRegister(other, "Ann", "Co"));
    std::string why;
    const auto manifest = InstallManifest::Read(other + "/install.manifest", why);
    ASSERT_TRUE(manifest) << why;
    EXPECT_TRUE(manifest->HoldsUnchanged(setup.Destination() + "/BTab.dat"));
    // The first installation's own manifest is carried over too, so an uninstall of the second
    // removes it.
    EXPECT_TRUE(manifest->HoldsUnchanged(setup.Destination() + "/install.manifest"));
    EXPECT_TRUE(manifest->HoldsUnchanged(other + "/BTab.dat"));
    // The menu entry and the uninstaller were the first installation's: replaced.
    EXPECT_TRUE(manifest->HoldsUnchanged((setup.SystemRoot() / "MWS_UNIN").string()));
    EXPECT_NE(ReadText(setup.MenuEntry()).find("Exec=\"" + other + "/MwLkd12\""), std::string::npos);
}

TEST(InstallManifest, PathsOfAnyKindSurviveTheFileAndDamageIsRefused)
{
    SetupFixture setup;
    // The name holds a tab, a newline, a percent sign and a byte above 127, to show that any path
    // survives the manifest's file format.
    const std::string odd = (setup.Root() / "odd\tname\n100% \xe9").string();
    setup.Write("odd\tname\n100% \xe9", "contents");
    InstallManifest manifest;
    ASSERT_TRUE(manifest.AddFile(InstallManifest::Kind::ProgramFile, odd));
    // A file that does not exist cannot be added, since its size and contents cannot be recorded.
    EXPECT_FALSE(manifest.AddFile(InstallManifest::Kind::ProgramFile, (setup.Root() / "missing").string()));
    manifest.AddFolder(InstallManifest::Kind::SharedFolder, setup.Root().string());
    const std::string file = (setup.Root() / "install.manifest").string();
    ASSERT_TRUE(manifest.Write(file));
    std::string why;
    auto read = InstallManifest::Read(file, why);
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(read->Entries().size(), 2u);
    EXPECT_EQ(read->Entries()[0].path, odd);
    // 8 is the length of "contents".
    EXPECT_EQ(read->Entries()[0].size, 8u);
    EXPECT_TRUE(read->HoldsUnchanged(odd));
    setup.Write("odd\tname\n100% \xe9", "contentZ");
    // The same length with one byte changed is still caught, so HoldsUnchanged checks the contents
    // as well as the size.
    EXPECT_FALSE(read->HoldsUnchanged(odd)) << "same size, other bytes";

    const std::string text = ReadText(file);
    // The empty and foreign texts have no manifest heading. Each other case is a valid manifest
    // with one bad line added: a bad checksum, a relative folder path, or an escape the reader
    // refuses.
    for (const auto& [damaged, reason] : std::vector<std::pair<std::string, std::string>>{
             {"", file + " is not a list of installed files"},
             {"Some other file\n", file + " is not a list of installed files"},
             {text + "file\t8\tnot-a-checksum\t/x\n", "the list of installed files " + file + " is damaged"},
             {text + "folder\trelative/path\n", "the list of installed files " + file + " is damaged"},
             {text + "folder\t/bad%2escape\n", "the list of installed files " + file + " is damaged"},
         }) {
        // Each damaged text replaces the whole file before it is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_FALSE(InstallManifest::Read(file, why));
        EXPECT_EQ(why, reason);
    }
    EXPECT_FALSE(InstallManifest::Read((setup.Root() / "none").string(), why));
    EXPECT_EQ(why, "there is no list of installed files " + (setup.Root() / "none").string());
}

// A plain path is left bare. One with a space, a quote or a dollar sign is put in single quotes,
// with an embedded single quote written as '\''.
TEST(UninstallCommand, TheUninstallerIsQuotedOnlyWhereAShellWouldSplitIt)
{
    const std::string arguments =
        " \"Wisterlea (Vozo Zivirezi) 1.2\" MwLkd12.exe \"Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\" "
        "MoorwiseLakeD12Running";
    EXPECT_EQ(UninstallCommand("/usr/local/lib/moorwise-system/MWS_UNIN"),
              "/usr/local/lib/moorwise-system/MWS_UNIN" + arguments);
    EXPECT_EQ(UninstallCommand("/home/ann o'hara/$x/MWS_UNIN"), "'/home/ann o'\\''hara/$x/MWS_UNIN'" + arguments);
}

TEST(MenuEntryFile, NamedByVendorAndProductInFreedesktopStyle)
{
    EXPECT_EQ(MenuEntryFile("/menu", "Wisterlea (Vozo Zivirezi) 1.2"),
              "/menu/moorwise-wisterlea-vozo-zivirezi-1-2.desktop");
    // The vendor prefix is added, letters are made lower case, and each run of other characters
    // becomes one hyphen with none at the ends. A trailing slash on the folder gives no double
    // slash.
    EXPECT_EQ(MenuEntryFile("/menu/", "../Odd/ Name"), "/menu/moorwise-odd-name.desktop");
}

TEST(DesktopEntry, QuotesTheTargetAndNamesTheIcon)
{
    SetupFixture setup;
    setup.Write("odd $dir \"q\" 100%/MwLkd12", "program");
    setup.Write("odd $dir \"q\" 100%/MwLkd12.svg", "<svg/>");
    const fs::path dir = setup.Root() / "odd $dir \"q\" 100%";
    const std::string entry = (setup.Root() / "menu-name.desktop").string();
    ASSERT_TRUE(CreateShortcut((dir / "MwLkd12").string(), entry, "Menu Name", "Tip"));
    const std::string text = ReadText(entry);
    const std::string root = setup.Root().string();
    EXPECT_NE(text.find("\nName=Menu Name\nComment=Tip\n"), std::string::npos);
    // Inside the quoted Exec path, $ and " each get two backslashes in the file and % is doubled.
    // The Icon line below keeps the path exactly as it is.
    EXPECT_NE(text.find("\nExec=\"" + root + "/odd \\\\$dir \\\\\"q\\\\\" 100%%/MwLkd12\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + root + "/odd $dir \"q\" 100%/MwLkd12.svg\n"), std::string::npos) << text;
    // CreateShortcut fails when the entry's folder does not exist.
    EXPECT_FALSE(CreateShortcut("/x", (setup.Root() / "missing/y.desktop").string(), "y", "d"));
}

} // namespace
