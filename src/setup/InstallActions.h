#pragma once
// What Setup changes on the system: the destination folder, the program
// files, the menu entry, the registry entries and the uninstaller.
#include <string>

// The programs folder from the registry (else the fallback) with the
// product's folder below it.
std::string DefaultDestination();

// The destination as typed, with a leading "~" read as the home folder
// and a relative path taken from the current directory, so that the
// registry records where the files really went.
std::string ResolveTypedDestination(const std::string& typed);

// Creates the directory and any missing parents; shows the error and
// returns false when one cannot be created.
bool EnsureDirectory(const std::string& path);

// Moves every file and folder whose name does not begin with "." from
// source into destination, then removes the emptied source. False without
// a message when the source cannot be listed, with one when a file cannot
// be copied.
bool MoveTree(const std::string& source, const std::string& destination);

// Trailing spaces removed; the first character always stays.
std::string WithoutTrailingSpaces(const std::string& text);

// The registered uninstall command for an uninstaller copy at path.
std::string UninstallCommand(const std::string& uninstallerPath);

// Moves the download folder into the destination and registers the
// program. False (after its message) when the files could not be moved:
// Setup then ends.
bool InstallAndRegister(const std::string& destination, const std::string& userName, const std::string& company);

// The installed program's file on disk.
std::string InstalledProgramFile(const std::string& destination);

// The product's link in the menu folder, where Setup makes it and the
// uninstaller looks for it.
std::string MenuLinkFile(const std::string& menu, const std::string& productName);
