#include "setup/Uninstaller.h"

#include "platform/DesktopEntry.h"
#include "platform/MessageBoxes.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "setup/InstallActions.h"
#include "setup/InstallFolderGuard.h"
#include "setup/SetupNames.h"
#include "setup/WindowsValues.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr size_t PathRoom = 199; // a 200-byte buffer

std::string VersionAtEnd(const std::string& path)
{
    const size_t start = path.find_last_not_of("0123456789.");
    return start == std::string::npos ? path : path.substr(start + 1);
}

// Deletes the folder's contents except names that begin with ".", then the
// folder; links are removed, never followed. True when the folder is gone.
bool DeleteTree(const std::string& folder)
{
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return false;
    for (const fs::directory_entry& entry : entries) {
        if (entry.path().filename().string().front() == '.')
            continue;
        if (fs::is_directory(entry.symlink_status(ec)))
            DeleteTree(entry.path().string());
        else
            fs::remove(entry.path(), ec);
    }
    return fs::remove(folder, ec);
}

void RemoveProgramFiles(const UninstallArguments& arguments, UninstallOutcome& outcome)
{
    const std::string key = std::string(AppPathsKey) + arguments.executableName;
    auto opened = RegistryKey::Open(RegistryRoot::LocalMachine, key, RegistryAccess::Query);
    auto folder = opened ? opened->QueryString("Path") : std::nullopt;
    if (!folder)
        return;
    const std::string path = folder->substr(0, PathRoom);
    outcome.filesDeleted = IsInstallFolder(path, arguments.executableName) && DeleteTree(path);
    outcome.appPathsKeyDeleted = DeleteRegistryKey(RegistryRoot::LocalMachine, key);
}

void RemoveShortcut(const UninstallArguments& arguments, UninstallOutcome& outcome)
{
    std::string menu;
    // A name with a folder in it would reach outside the menu.
    if (arguments.productName.find('/') != std::string::npos || !FindProgramsFolder(menu))
        return;
    std::error_code ec;
    outcome.shortcutDeleted = fs::remove(DesktopEntryPath(MenuLinkFile(menu, arguments.productName)), ec);
}

void RemoveProductKey(const UninstallArguments& arguments, UninstallOutcome& outcome)
{
    const std::string key = "SOFTWARE\\" + arguments.productPath;
    DeleteRegistryKey(RegistryRoot::LocalMachine, key + "\\" + VersionAtEnd(arguments.productPath));
    outcome.productKeyDeleted = DeleteRegistryKey(RegistryRoot::LocalMachine, key);
}

} // namespace

UninstallOutcome RemoveInstallation(const UninstallArguments& arguments)
{
    UninstallOutcome outcome;
    RemoveProgramFiles(arguments, outcome);
    RemoveShortcut(arguments, outcome);
    RemoveProductKey(arguments, outcome);
    outcome.uninstallKeyDeleted =
        DeleteRegistryKey(RegistryRoot::LocalMachine, std::string(UninstallKey) + arguments.productName);
    return outcome;
}

std::string UninstallSummary(const UninstallOutcome& outcome)
{
    const bool keys = outcome.appPathsKeyDeleted && outcome.productKeyDeleted && outcome.uninstallKeyDeleted;
    return std::string("Application files ") + (outcome.filesDeleted ? "deleted OK" : "not all deleted") +
           ", Registry keys " + (keys ? "deleted OK" : "not all deleted") + ", Start menu icon " +
           (outcome.shortcutDeleted ? "deleted OK." : "not all deleted.");
}

void RunUninstaller(const UninstallArguments& arguments)
{
    const std::string& product = arguments.productName;
    if (!arguments.mutexName.empty() && NamedMutex::Exists(arguments.mutexName)) {
        ShowMessageBox("Moorwise Uninstall Error:", "Error: " + product + " is running, so can't be uninstalled.\n",
                       MessageBoxButtons::Ok, MessageBoxIcon::Error);
        return;
    }
    if (ShowMessageBox("Confirm, Please:", "Are you sure you want to remove " + product + " and all its components?\n",
                       MessageBoxButtons::YesNo, MessageBoxIcon::Question) != BoxYes)
        return;
    const UninstallOutcome outcome = RemoveInstallation(arguments);
    ShowMessageBox(product + " Uninstall Finished", UninstallSummary(outcome), MessageBoxButtons::Ok,
                   MessageBoxIcon::Information);
}
