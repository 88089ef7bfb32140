#pragma once
// The uninstaller deletes the folder the registry names. The registry is a
// file anyone can edit, so a folder is deleted only when it looks like an
// installation of the program.
#include <string>

// True for an absolute path, without "." or ".." parts, of a real folder
// (not a link) that directly holds the program's file (not a link either),
// and that is neither a top-level or standard system folder nor the home
// folder or one above it.
bool IsInstallFolder(const std::string& folder, const std::string& registeredExecutable);
