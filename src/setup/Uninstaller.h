#pragma once
// Removing what Setup installed, as the uninstall command asks. Files and
// folders are removed only as the installed folder's manifest lists them
// (see InstallManifest); the registry entries as the command names them.
#include <string>
#include <vector>

struct UninstallArguments {
    std::string productName;
    std::string executableName;
    std::string productPath; // below "SOFTWARE\"
    std::string mutexName;   // empty: no check of the program's mutex
};

struct UninstallOutcome {
    bool filesDeleted = false;
    bool appPathsKeyDeleted = false;
    bool productKeyDeleted = false;
    bool uninstallKeyDeleted = false;
    bool shortcutDeleted = false;
    // Why no file was deleted at all: there was no manifest to go by.
    std::string noFilesReason;
    // What the manifest lists that stays, each with the reason.
    std::vector<std::string> left;
};

// The running check, the confirmation, the removals and the summary,
// each with its message.
void RunUninstaller(const UninstallArguments& arguments);

// The removals alone (after the confirmation).
UninstallOutcome RemoveInstallation(const UninstallArguments& arguments);

std::string UninstallSummary(const UninstallOutcome& outcome);
