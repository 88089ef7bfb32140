/*
 * Tests the uninstaller against real installs made in the fixture's root. Each test installs
 * through EnsureDirectory and InstallAndRegister. It then runs either RunUninstaller, which talks
 * through message boxes, or RemoveInstallation, whose outcome UninstallSummary turns into text.
 * Results are judged by the boxes recorded, by the outcome's flags and by comparing root
 * snapshots. The cases cover a full round trip, a running program, a missing or forged install
 * path, files changed or added after Setup, a shared uninstaller still in use, and the registered
 * commands run through a shell.
 */
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "setup/InstallActions.h"
#include "setup/InstallManifest.h"
#include "setup/SetupFixture.h"
#include "setup/Uninstaller.h"
#include "support/SleepingCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The key whose "Path" value tells the uninstaller where the files are; tests delete it or
// overwrite that value.
constexpr const char* AppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MwLkd12.exe";
constexpr const char* ProductKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2";
constexpr const char* UninstallEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Wisterlea (Vozo Zivirezi) 1.2";

// Fields, in order: product name, executable name, product path below SOFTWARE, and mutex name.
// The fixture's member Installed(name) hides this, hence ::Installed in the tests.
const UninstallArguments Installed{"Wisterlea (Vozo Zivirezi) 1.2", "MwLkd12.exe",
                                   "Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2", "MoorwiseLakeD12Running"};

class UninstallerTest : public ::testing::Test {
protected:
    // runnable: the program is a copy of sleep(1) that a test can start.
    void Install(bool runnable = false)
    {
        // Cleared so box counts start after this install.
        setup.boxes.clear();
        setup.WriteDownload();
        // The program file becomes a sleeping copy that a test can start as a process.
        if (runnable)
            CopySleepProgram(setup.Download() / "MwLkd/MwLkd12");
        // Receives the folders EnsureDirectory made, and passes them to InstallAndRegister; the
        // round trip expects those folders to be gone afterwards.
        std::vector<std::string> created;
        ASSERT_TRUE(EnsureDirectory(setup.Destination(), &created));
        ASSERT_TRUE(InstallAndRegister(setup.Destination(), "Ann", "Co", created));
        // Open, not Create, so the assertion fails if installing did not make the version subkey.
        auto product = RegistryKey::Open(RegistryRoot::LocalMachine, std::string(ProductKey) + "\\1.2",
                                         RegistryAccess::Write);
        ASSERT_TRUE(product && product->SetDword("StateBits", 6));
    }

    void ForgeInstallPath(const std::string& path)
    {
        // Create opens the key or makes it, so this works whether or not the install's entry still
        // exists.
        auto key = RegistryKey::Create(RegistryRoot::LocalMachine, AppPaths);
        ASSERT_TRUE(key && key->SetString("Path", path));
    }

    std::string Installed(const std::string& name) const { return (fs::path(setup.Destination()) / name).string(); }

    SetupFixture setup;
};

TEST_F(UninstallerTest, RoundTripLeavesTheRootAsItWas)
{
    const auto before = setup.Snapshot();
    Install();
    // The second install over the first must ask nothing, so boxes stays empty.
    Install(); // a second time over the first, without a question
    EXPECT_TRUE(setup.boxes.empty());
    // No answers are queued, so the confirmation gets Yes.
    RunUninstaller(::Installed);
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[0].caption, "Confirm, Please:");
    EXPECT_EQ(setup.boxes[0].text, "Are you sure you want to remove Wisterlea (Vozo Zivirezi) 1.2 and all its components?\n");
    EXPECT_EQ(setup.boxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(setup.boxes[1].caption, "Wisterlea (Vozo Zivirezi) 1.2 Uninstall Finished");
    EXPECT_EQ(setup.boxes[1].text, "Application files deleted OK, Registry keys deleted OK, Start menu icon deleted OK.");
    // The program, its folders, the menu entry and its folders, the
    // uninstaller copy and the settings store: all made by Setup, all gone.
    EXPECT_EQ(setup.Snapshot(), before);

    setup.boxes.clear();
    // After the first uninstall the registry no longer holds an install path, so this run still
    // confirms, deletes nothing and explains why.
    RunUninstaller(::Installed);
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[1].text,
              "Application files not all deleted, Registry keys not all deleted, Start menu icon not all deleted.\n"
              "No files were deleted: the registry does not say where the program was installed.");
    EXPECT_EQ(setup.Snapshot(), before);
}

TEST_F(UninstallerTest, RefusesWhileTheProgramRunsAndNoMeansNothingChanges)
{
    Install();
    const auto installed = setup.Snapshot();
    {
        NamedMutex running;
        // Holding the named lock makes the uninstaller refuse with a single error box and no
        // confirmation.
        ASSERT_EQ(running.Create("MoorwiseLakeD12Running"), NamedMutex::Outcome::Created);
        RunUninstaller(::Installed);
        ASSERT_EQ(setup.boxes.size(), 1u);
        EXPECT_EQ(setup.boxes[0].caption, "Moorwise Uninstall Error:");
        EXPECT_EQ(setup.boxes[0].text, "Error: Wisterlea (Vozo Zivirezi) 1.2 is running, so can't be uninstalled.\n");
        // An empty mutex name skips the lock; No then changes nothing.
        setup.answers.push_back(BoxNo);
        // The same arguments with an empty mutex name; the queued No at the confirmation leaves
        // everything as it was.
        RunUninstaller({::Installed.productName, ::Installed.executableName, ::Installed.productPath, ""});
        EXPECT_EQ(setup.boxes.size(), 2u);
    }
    EXPECT_EQ(setup.Snapshot(), installed);
}

// The lock is one session's; the running program is seen in any session.
TEST_F(UninstallerTest, RefusesWhileACopyRunsInAnotherSession)
{
    Install(true);
    // A second copy outside the destination, used below to show that a program is matched by its
    // place and not only by its name.
    CopySleepProgram(setup.Download() / "MwLkd12");
    const auto installed = setup.Snapshot();
    {
        // The process gets its own XDG_RUNTIME_DIR, so its session differs from the test's.
        SleepingProcess running(Installed("MwLkd12"), {"XDG_RUNTIME_DIR=" + (setup.Root() / "other-session").string()});
        // Both with the lock name and without it, the refusal must come from seeing the running
        // installed program.
        for (const std::string mutex : {"MoorwiseLakeD12Running", ""}) {
            setup.boxes.clear();
            RunUninstaller({::Installed.productName, ::Installed.executableName, ::Installed.productPath, mutex});
            ASSERT_EQ(setup.boxes.size(), 1u) << mutex;
            EXPECT_EQ(setup.boxes[0].text,
                      "Error: Wisterlea (Vozo Zivirezi) 1.2 is running, so can't be uninstalled.\n");
        }
    }
    EXPECT_EQ(setup.Snapshot(), installed);
    // A program elsewhere is no copy of this one.
    SleepingProcess elsewhere(setup.Download() / "MwLkd12", {});
    setup.boxes.clear();
    setup.answers.push_back(BoxNo);
    RunUninstaller(::Installed);
    ASSERT_EQ(setup.boxes.size(), 1u);
    EXPECT_EQ(setup.boxes[0].caption, "Confirm, Please:");
}

TEST_F(UninstallerTest, WithoutAnAppPathsEntryNoFileIsDeleted)
{
    Install();
    // With the entry gone, RemoveInstallation must not guess the location of the files.
    ASSERT_TRUE(DeleteRegistryKey(RegistryRoot::LocalMachine, AppPaths));
    const UninstallOutcome outcome = RemoveInstallation(::Installed);
    // The product and uninstall keys still go, but files and the menu shortcut stay.
    EXPECT_FALSE(outcome.filesDeleted || outcome.shortcutDeleted);
    EXPECT_TRUE(outcome.productKeyDeleted && outcome.uninstallKeyDeleted);
    EXPECT_EQ(UninstallSummary(outcome),
              "Application files not all deleted, Registry keys not all deleted, Start menu icon not all deleted.\n"
              "No files were deleted: the registry does not say where the program was installed.");
    EXPECT_TRUE(fs::exists(Installed("MwLkd12")));
    EXPECT_TRUE(fs::exists(setup.MenuEntry()));
    // The shared uninstaller copy also stays, since no files were removed.
    EXPECT_TRUE(fs::exists(setup.SystemRoot() / "MWS_UNIN"));
}

TEST_F(UninstallerTest, ChangedAndForeignFilesStayAndAreNamed)
{
    Install();
    setup.Write("outside/precious.txt", "keep me");
    // A symlink inside the destination that points at a folder outside it; removal must neither
    // follow it nor delete it.
    fs::create_directory_symlink(setup.Root() / "outside", Installed("linked"));
    std::ofstream(Installed("BTab.dat"), std::ios::trunc) << "edited";
    // Appending to the menu entry makes its contents differ from what Setup installed, so it
    // counts as changed.
    std::ofstream(setup.MenuEntry(), std::ios::app) << "NoDisplay=true\n";
    setup.Write("programs/Moorwise/Wisterlea (Lake Dist) 1.2/000/UserMusic.mid", "the user's music");
    setup.Write("programs/Moorwise/Wisterlea (Lake Dist) 1.2/.user-notes", "mine");

    const UninstallOutcome outcome = RemoveInstallation(::Installed);
    // Changed files and folders holding foreign entries are listed by path, each with its reason.
    EXPECT_EQ(UninstallSummary(outcome),
              "Application files not all deleted, Registry keys deleted OK, Start menu icon not all deleted.\n"
              "Left in place: " + Installed("BTab.dat") + " (changed since Setup installed it), " +
                  setup.MenuEntry().string() + " (changed since Setup installed it), " + Installed("000") +
                  " (holds files Setup did not install) and " + setup.Destination() +
                  " (holds files Setup did not install).");
    // The files still as Setup wrote them, and the manifest itself, are removed.
    EXPECT_FALSE(fs::exists(Installed("MwLkd12")));
    EXPECT_FALSE(fs::exists(Installed("000/J0.dat")));
    EXPECT_FALSE(fs::exists(Installed("install.manifest")));
    EXPECT_EQ(ReadText(Installed("BTab.dat")), "edited");
    EXPECT_EQ(ReadText(Installed("000/UserMusic.mid")), "the user's music");
    EXPECT_EQ(ReadText(Installed(".user-notes")), "mine");
    EXPECT_TRUE(fs::is_symlink(Installed("linked")));
    EXPECT_EQ(ReadText(setup.Root() / "outside/precious.txt"), "keep me");
    // Nothing else is registered, so the shared uninstaller copy goes, and
    // the settings store holds nothing more.
    EXPECT_FALSE(fs::exists(setup.SystemRoot()));
    EXPECT_FALSE(fs::exists(setup.Registry()));
}

// A forged or damaged "Path" must never erase what Setup did not write.
TEST_F(UninstallerTest, ForgedInstallPathsDeleteNothing)
{
    Install();
    setup.Write("home/MwLkd12", "looks like the program");
    setup.Write("home/Documents/letter.txt", "keep");
    setup.Write("home/Pictures/MwLkd12", "hello");
    setup.Write("home/Pictures/photo.jpg", "keep");
    setup.Write("outside/MwLkd12", "looks like the program");
    setup.Write("outside/precious.txt", "keep");
    fs::create_directory_symlink(setup.Root() / "outside", setup.Root() / "link-to-outside");
    // A manifest that lists the user's file as it was never written by Setup.
    InstallManifest forged;
    ASSERT_TRUE(forged.AddFile(InstallManifest::Kind::ProgramFile, (setup.Root() / "home/Documents/letter.txt").string()));
    forged.AddFolder(InstallManifest::Kind::ProgramFolder, (setup.Root() / "home/Documents").string());
    setup.Write("home/Documents/letter.txt", "kept");
    ASSERT_TRUE(forged.Write((setup.Root() / "home/Documents/install.manifest").string()));

    // The registry keys go, as the command asks; no file may.
    const auto files = [&] {
        auto tree = setup.Snapshot();
        // A prefix test: drops every key under the registry store, because removing keys is
        // allowed.
        std::erase_if(tree, [](const auto& entry) { return entry.first.rfind("registry", 0) == 0; });
        return tree;
    };
    const auto before = files();
    const std::string root = setup.Root().string();
    // Covers an empty path, a relative one, user folders without a manifest, a symlinked folder
    // and paths through "..". None of them holds install.manifest directly.
    for (const std::string& forgedPath :
         {std::string(), std::string("outside"), root + "/home", root + "/home/Pictures", root + "/link-to-outside",
          root + "/outside/../home", root + "/home/Pictures/.."}) {
        SCOPED_TRACE(forgedPath);
        ForgeInstallPath(forgedPath);
        const UninstallOutcome outcome = RemoveInstallation(::Installed);
        EXPECT_FALSE(outcome.filesDeleted);
        // The reason joins the forged path with "/install.manifest", so the empty path reads
        // "there is no list of installed files /install.manifest".
        EXPECT_EQ(outcome.noFilesReason, "there is no list of installed files " + forgedPath + "/install.manifest");
        EXPECT_EQ(files(), before);
    }
    // This folder does hold a manifest, yet its file no longer matches it, so both the file and
    // its folder are only listed.
    ForgeInstallPath(root + "/home/Documents");
    const UninstallOutcome outcome = RemoveInstallation(::Installed);
    EXPECT_FALSE(outcome.filesDeleted);
    EXPECT_EQ(ReadText(setup.Root() / "home/Documents/letter.txt"), "kept");
    EXPECT_EQ(outcome.left, (std::vector<std::string>{root + "/home/Documents/letter.txt (changed since Setup installed it)",
                                                      root + "/home/Documents (holds files Setup did not install)"}));
    // The real install stays untouched, because only the forged folder was examined.
    EXPECT_TRUE(fs::exists(Installed("MwLkd12")));
}

TEST_F(UninstallerTest, AnotherRegisteredProductKeepsTheSharedUninstaller)
{
    Install();
    auto other = RegistryKey::Create(RegistryRoot::LocalMachine,
                                     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other Product");
    // Another uninstall entry whose command names the shared copy means that copy is still in use.
    ASSERT_TRUE(other && other->SetString("UninstallString", (setup.SystemRoot() / "MWS_UNIN").string()));
    const UninstallOutcome outcome = RemoveInstallation(::Installed);
    EXPECT_TRUE(outcome.filesDeleted && outcome.shortcutDeleted && outcome.uninstallKeyDeleted);
    EXPECT_TRUE(fs::exists(setup.SystemRoot() / "MWS_UNIN"));
    EXPECT_FALSE(fs::exists(setup.Destination()));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine,
                                  "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other Product"));
}

// What the system's list of programs would run: the registered command as
// a shell runs it, here answered No.
TEST_F(UninstallerTest, TheRegisteredCommandsRun)
{
    setup.WriteDownload();
    // The built Setup executable, SETUP_PATH, stands as the download's Setup, so the registered
    // commands point at a program that really runs.
    fs::copy_file(SETUP_PATH, setup.Download() / "Setup", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(EnsureDirectory(setup.Destination()));
    ASSERT_TRUE(InstallAndRegister(setup.Destination(), "Ann", "Co"));
    auto appPaths = RegistryKey::Open(RegistryRoot::LocalMachine, AppPaths, RegistryAccess::Query);
    ASSERT_TRUE(appPaths);
    // The App Paths default value must name an executable file.
    EXPECT_EQ(::access(appPaths->QueryString("").value_or("").c_str(), X_OK), 0);

    auto entry = RegistryKey::Open(RegistryRoot::LocalMachine, UninstallEntry, RegistryAccess::Query);
    ASSERT_TRUE(entry);
    const std::string command = entry->QueryString("UninstallString").value_or("");
    const fs::path log = setup.Root() / "boxes.log";
    // Set only around the std::system call so that the child inherits it; the child then writes
    // each box to the log as caption, "|" and text, then a newline.
    setenv("ARMTOUR_MESSAGE_LOG", log.c_str(), 1);
    const int status = std::system(command.c_str());
    unsetenv("ARMTOUR_MESSAGE_LOG");
    // WEXITSTATUS is meaningful only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
    EXPECT_EQ(ReadText(log), "Confirm, Please:|Are you sure you want to remove Wisterlea (Vozo Zivirezi) 1.2 and all "
                             "its components?\n\n");
    // The child's confirmation got No, so the program is still installed.
    EXPECT_TRUE(fs::exists(Installed("MwLkd12")));
}

TEST(UninstallSummary, ProductPathVersionSubkeyGoesFirst)
{
    SetupFixture setup;
    // Only the version subkey exists: no App Paths entry, no files and no shortcut.
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Maker\\Tool 2.10\\2.10"));
    const UninstallOutcome outcome = RemoveInstallation({"Tool", "tool.exe", "Maker\\Tool 2.10", ""});
    EXPECT_TRUE(outcome.productKeyDeleted);
    // Deleting the product key "Tool 2.10" with its subkey must keep the parent "Maker".
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Maker"));
    EXPECT_FALSE(outcome.filesDeleted || outcome.appPathsKeyDeleted || outcome.shortcutDeleted);
}

} // namespace
