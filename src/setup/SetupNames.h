#pragma once
// The names Setup, the uninstaller and the program agree on.
inline constexpr const char* ProductName = "Wisterlea (Vozo Zivirezi) 1.2";
inline constexpr const char* MakerKey = "SOFTWARE\\Moorwise Software Ltd";
inline constexpr const char* ProductPath = "Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2";
inline constexpr const char* ProductVersion = "1.2";
inline constexpr const char* ProgramExecutable = "MwLkd12.exe";
inline constexpr const char* ProgramMutex = "MoorwiseLakeD12Running";
inline constexpr const char* UninstallerExecutable = "MWS_UNIN.exe";
inline constexpr const char* SetupExecutable = "Setup.exe";
// Relative to Setup's current directory.
inline constexpr const char* DownloadFolder = "MwLkd";
inline constexpr const char* InstallSubfolder = "Moorwise/Wisterlea (Lake Dist) 1.2";
// Where Windows would use "c:\Program Files".
inline constexpr const char* FallbackProgramsDir = "/opt";
// The menu entry's tooltip.
inline constexpr const char* ShortcutDescription = "Explore the region through photographs of its places";
// The menu entry's file is named by this vendor and the product's name.
inline constexpr const char* MenuEntryVendor = "moorwise";
// The list of what Setup wrote, in the installed folder.
inline constexpr const char* ManifestName = "install.manifest";
inline constexpr const char* AppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
inline constexpr const char* UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline constexpr const char* SetupErrorTitle = "Moorwise Setup Error";
