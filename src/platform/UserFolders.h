#pragma once
// The user's own folders, found the one way every part of the program and
// Setup uses.
#include <filesystem>

// $HOME, else the account's home in the password database, else "/".
std::filesystem::path HomeFolder();

// $XDG_DATA_HOME when it is an absolute path (a relative one is ignored, as
// the desktop's base directory rules say), else the home's .local/share.
std::filesystem::path UserDataHome();
