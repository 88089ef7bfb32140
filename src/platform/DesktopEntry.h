#pragma once
// Menu shortcuts: where Windows saves a shell link (".lnk"), we write a
// freedesktop desktop entry (".desktop") that the desktop's application
// menu lists.
#include <string>
#include <string_view>

// The entry's file for a link file name: ".lnk" becomes ".desktop".
std::string DesktopEntryPath(std::string_view linkFile);

// The entry's text: Name is the link's base name, Exec the target, Icon an
// icon beside the target with its name and ".svg" when there is one.
std::string DesktopEntryText(std::string_view target, std::string_view name, std::string_view description);

// Writes the entry for linkFile, replacing an old one; false when the file
// cannot be written.
bool CreateShortcut(std::string_view target, std::string_view linkFile, std::string_view description);
