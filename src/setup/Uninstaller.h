#pragma once
// Removing what Setup installed, as the uninstall command asks.
#include <string>

struct UninstallArguments {
    std::string productName;
    std::string executableName;
    std::string productPath; // below "SOFTWARE\"
    std::string mutexName;   // empty: no running check
};

struct UninstallOutcome {
    bool filesDeleted = false;
    bool appPathsKeyDeleted = false;
    bool productKeyDeleted = false;
    bool uninstallKeyDeleted = false;
    bool shortcutDeleted = false;
};

// The running check, the confirmation, the removals and the summary,
// each with its message.
void RunUninstaller(const UninstallArguments& arguments);

// The removals alone (after the confirmation).
UninstallOutcome RemoveInstallation(const UninstallArguments& arguments);

std::string UninstallSummary(const UninstallOutcome& outcome);
