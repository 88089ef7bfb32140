/*
 * Removes an installation as the uninstall command's arguments describe it. RunUninstaller refuses
 * while the program runs, asks for confirmation, calls RemoveInstallation and shows
 * UninstallSummary's text. RemoveInstallation finds the installed folder through the App Paths key
 * and reads the manifest there. It deletes only the files that manifest lists, then the App Paths,
 * product and Uninstall keys, then what other products might share. Every step records its result
 * in one UninstallOutcome, and anything kept back goes into its `left` list with a reason instead
 * of stopping the run.
 */
#include "setup/Uninstaller.h"

#include "platform/MessageBoxes.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "platform/RunningPrograms.h"
#include "setup/InstallManifest.h"
#include "setup/NameList.h"
#include "setup/SetupNames.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr size_t PathRoom = 199; // a 200-byte buffer

using Kind = InstallManifest::Kind;
using Entry = InstallManifest::Entry;

// The trailing run of digits and dots. "Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2"
// gives "1.2"; a path made only of digits and dots comes back whole; one ending in another
// character gives an empty string.
std::string VersionAtEnd(const std::string& path)
{
    const size_t start = path.find_last_not_of("0123456789.");
    return start == std::string::npos ? path : path.substr(start + 1);
}

std::string AppPathsOf(const UninstallArguments& arguments)
{
    return std::string(AppPathsKey) + arguments.executableName;
}

// The installed folder as the App Paths entry names it.
std::optional<std::string> InstalledFolder(const UninstallArguments& arguments)
{
    auto key = RegistryKey::Open(RegistryRoot::LocalMachine, AppPathsOf(arguments), RegistryAccess::Query);
    auto folder = key ? key->QueryString("Path") : std::nullopt;
    // Cut to 199 characters, what a 200-byte buffer holds with its terminator.
    if (folder)
        folder = folder->substr(0, PathRoom);
    return folder;
}

// Without a folder, the reason is set here; otherwise InstallManifest::Read fills `why` when it
// cannot read the manifest.
std::optional<InstallManifest> ManifestOf(const std::optional<std::string>& folder, std::string& why)
{
    if (!folder) {
        why = "the registry does not say where the program was installed";
        return std::nullopt;
    }
    return InstallManifest::Read(ManifestFile(*folder), why);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as present; an error
    // leaves a status that exists() reports as false.
    return fs::exists(fs::symlink_status(path, ec));
}

// A copy of the program runs: its mutex is held in this session, or a
// process in any session runs an executable from the installed folder or
// from a folder the manifest lists program files in.
bool ProgramRunning(const UninstallArguments& arguments)
{
    // An empty mutex name skips this check and goes straight to the process search.
    if (!arguments.mutexName.empty() && NamedMutex::Exists(arguments.mutexName))
        return true;
    const auto folder = InstalledFolder(arguments);
    // A set, so a folder named by both the App Paths key and the manifest is searched once.
    std::set<fs::path> folders;
    if (folder)
        folders.insert(*folder);
    std::string why;
    if (const auto manifest = ManifestOf(folder, why))
        for (const Entry& entry : manifest->Entries())
            if (entry.kind == Kind::ProgramFile)
                folders.insert(fs::path(entry.path).parent_path());
    return ProgramRunsFrom({folders.begin(), folders.end()});
}

// Deletes a listed file that still holds what Setup wrote; true when it is
// gone (also when it was gone already). Anything else stays, named in `left`.
bool RemoveListedFile(const Entry& entry, std::vector<std::string>& left)
{
    if (!Exists(entry.path))
        return true;
    if (!FileUnchanged(entry)) {
        left.push_back(entry.path + " (changed since Setup installed it)");
        return false;
    }
    std::error_code ec;
    if (!fs::remove(entry.path, ec)) {
        left.push_back(entry.path + " (could not be deleted)");
        return false;
    }
    return true;
}

std::vector<Entry> OfKind(const InstallManifest& manifest, std::initializer_list<Kind> kinds)
{
    std::vector<Entry> found;
    for (const Entry& entry : manifest.Entries())
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end())
            found.push_back(entry);
    return found;
}

// The program's files, its menu entry and the manifest itself.
void RemoveProgramFiles(const InstallManifest& manifest, const std::string& folder, UninstallOutcome& outcome)
{
    bool allGone = true;
    for (const Entry& entry : OfKind(manifest, {Kind::ProgramFile}))
        allGone = RemoveListedFile(entry, outcome.left) && allGone;
    std::error_code ec;
    fs::remove(ManifestFile(folder), ec);
    // Needs every program file and the manifest itself gone; a manifest that could not be removed
    // makes the files count as not deleted.
    outcome.filesDeleted = allGone && !Exists(ManifestFile(folder));

    const std::vector<Entry> menuEntries = OfKind(manifest, {Kind::MenuEntry});
    // A manifest with no menu entry reports the shortcut as not deleted.
    outcome.shortcutDeleted = !menuEntries.empty();
    for (const Entry& entry : menuEntries)
        outcome.shortcutDeleted = Exists(entry.path) && RemoveListedFile(entry, outcome.left) && outcome.shortcutDeleted;
}

// What Setup made for every installed product: the uninstaller copy while
// no other product is registered, the settings store once it holds
// nothing, and each folder once it is empty, the deepest first.
void RemoveWhatNothingElseUses(const InstallManifest& manifest, UninstallOutcome& outcome)
{
    // This runs after this product's Uninstall key was deleted, so any subkey left belongs to
    // another product.
    if (!RegistryKeyHasSubkeys(RegistryRoot::LocalMachine, UninstallKey))
        for (const Entry& entry : OfKind(manifest, {Kind::Uninstaller}))
            RemoveListedFile(entry, outcome.left);
    for (const Entry& entry : OfKind(manifest, {Kind::RegistryStore}))
        if (fs::path(entry.path) == RegistryDirectory())
            RemoveRegistryStoreWhenEmpty();

    std::vector<Entry> folders = OfKind(manifest, {Kind::ProgramFolder, Kind::SharedFolder, Kind::RegistryStore});
    // Descending order puts a folder before its parent, since a path sorts after its own prefix:
    // "/opt/Moorwise/Wisterlea" comes before "/opt/Moorwise".
    std::sort(folders.begin(), folders.end(), [](const Entry& a, const Entry& b) { return a.path > b.path; });
    for (const Entry& folder : folders) {
        std::error_code ec;
        // A folder that still holds anything fails here, and the error code absorbs that.
        fs::remove(folder.path, ec); // only an empty folder goes
        // Only the product's own folder counts against filesDeleted; shared and store folders may
        // stay for other products.
        if (folder.kind == Kind::ProgramFolder && Exists(folder.path)) {
            outcome.left.push_back(folder.path + " (holds files Setup did not install)");
            outcome.filesDeleted = false;
        }
    }
}

void RemoveProductKey(const UninstallArguments& arguments, UninstallOutcome& outcome)
{
    const std::string key = "SOFTWARE\\" + arguments.productPath;
    // The version subkey, e.g. "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi)
    // 1.2\\1.2", is deleted before its parent; only the parent's result is recorded.
    DeleteRegistryKey(RegistryRoot::LocalMachine, key + "\\" + VersionAtEnd(arguments.productPath));
    outcome.productKeyDeleted = DeleteRegistryKey(RegistryRoot::LocalMachine, key);
}

} // namespace

UninstallOutcome RemoveInstallation(const UninstallArguments& arguments)
{
    UninstallOutcome outcome;
    const auto folder = InstalledFolder(arguments);
    const auto manifest = ManifestOf(folder, outcome.noFilesReason);
    // Without a manifest no file is touched and noFilesReason says why, but the registry keys
    // below are still deleted.
    if (manifest)
        RemoveProgramFiles(*manifest, *folder, outcome);
    // The App Paths key is deleted only when it was found with a Path value; otherwise
    // appPathsKeyDeleted stays false.
    if (folder)
        outcome.appPathsKeyDeleted = DeleteRegistryKey(RegistryRoot::LocalMachine, AppPathsOf(arguments));
    RemoveProductKey(arguments, outcome);
    outcome.uninstallKeyDeleted =
        DeleteRegistryKey(RegistryRoot::LocalMachine, std::string(UninstallKey) + arguments.productName);
    // Shared items go last, after the Uninstall key is gone, so the check for other registered
    // products no longer sees this one.
    if (manifest)
        RemoveWhatNothingElseUses(*manifest, outcome);
    return outcome;
}

std::string UninstallSummary(const UninstallOutcome& outcome)
{
    // The keys count as deleted only when all three deletions succeeded.
    const bool keys = outcome.appPathsKeyDeleted && outcome.productKeyDeleted && outcome.uninstallKeyDeleted;
    std::string text = std::string("Application files ") + (outcome.filesDeleted ? "deleted OK" : "not all deleted") +
                       ", Registry keys " + (keys ? "deleted OK" : "not all deleted") + ", Start menu icon " +
                       (outcome.shortcutDeleted ? "deleted OK." : "not all deleted.");
    if (!outcome.noFilesReason.empty())
        text += "\nNo files were deleted: " + outcome.noFilesReason + ".";
    if (!outcome.left.empty())
        text += "\nLeft in place: " + NameList(outcome.left) + ".";
    return text;
}

void RunUninstaller(const UninstallArguments& arguments)
{
    const std::string& product = arguments.productName;
    // The running check comes before the question, so a running copy ends the uninstaller without
    // asking.
    if (ProgramRunning(arguments)) {
        ShowMessageBox("Moorwise Uninstall Error:", "Error: " + product + " is running, so can't be uninstalled.\n",
                       MessageBoxButtons::Ok, MessageBoxIcon::Error);
        return;
    }
    // Any answer but Yes, closing the box included, returns with nothing removed.
    if (ShowMessageBox("Confirm, Please:", "Are you sure you want to remove " + product + " and all its components?\n",
                       MessageBoxButtons::YesNo, MessageBoxIcon::Question) != BoxYes)
        return;
    const UninstallOutcome outcome = RemoveInstallation(arguments);
    ShowMessageBox(product + " Uninstall Finished", UninstallSummary(outcome), MessageBoxButtons::Ok,
                   MessageBoxIcon::Information);
}
