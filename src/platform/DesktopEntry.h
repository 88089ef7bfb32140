#pragma once
// Menu shortcuts: where Windows saves a shell link (".lnk"), we write a
// freedesktop desktop entry (".desktop") that the desktop's application
// menu lists.
#include <string>
#include <string_view>

// The entry's text: Name is the visible name, Comment the description (the
// menu's tooltip), Exec the target, Icon an icon beside the target with its
// name and ".svg" when there is one.
std::string DesktopEntryText(std::string_view target, std::string_view name, std::string_view description);

// Writes the entry file, replacing an old one; false when the file cannot
// be written.
bool CreateShortcut(std::string_view target, std::string_view entryFile, std::string_view name,
                    std::string_view description);
