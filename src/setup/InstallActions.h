#pragma once
// What Setup changes on the system: the destination folder, the program
// files, the menu entry, the registry entries and the uninstaller. Every
// file and folder it makes is listed in the installed folder's manifest
// (InstallManifest), and nothing is made before the destination is chosen.
#include <string>
#include <vector>

class InstallManifest;

// The programs folder from the registry (else the fallback) with the
// product's folder below it.
std::string DefaultDestination();

// The destination as typed, with a leading "~" read as the home folder
// and a relative path taken from the current directory, so that the
// registry records where the files really went.
std::string ResolveTypedDestination(const std::string& typed);

// Whether Setup may install into the destination. A folder that holds,
// under the names of the files to install, files that Setup did not write
// there is refused with a message; before any other folder that holds
// something and is not an earlier installation the user is warned and
// asked. False: the destination is to be chosen again.
bool DestinationAccepted(const std::string& destination);

// Creates the directory and any missing parents, adding each folder it
// makes to `created` when given; shows the error and returns false when
// one cannot be created.
bool EnsureDirectory(const std::string& path, std::vector<std::string>* created = nullptr);

// Moves every file and folder whose name does not begin with "." from
// source into destination, then removes the emptied source. False without
// a message when the source cannot be listed, with one when a file cannot
// be copied. What it writes and makes is listed in `record` when given.
bool MoveTree(const std::string& source, const std::string& destination, InstallManifest* record = nullptr);

// Trailing spaces removed; the first character always stays.
std::string WithoutTrailingSpaces(const std::string& text);

// The registered uninstall command for an uninstaller copy at path.
std::string UninstallCommand(const std::string& uninstallerPath);

// Moves the download folder into the destination, registers the program
// and writes the manifest, which also lists `createdFolders` (what making
// the destination made: itself and any parents). False (after its message) when the files could
// not be moved: Setup then ends.
bool InstallAndRegister(const std::string& destination, const std::string& userName, const std::string& company,
                        const std::vector<std::string>& createdFolders = {});

// The installed program's file on disk.
std::string InstalledProgramFile(const std::string& destination);

// The product's entry in the menu folder, where Setup makes it: a
// freedesktop-style file name made of the vendor and the product's name.
std::string MenuEntryFile(const std::string& menu, const std::string& productName);
