#pragma once
// Files the program writes for the user: a per-user folder for what cannot
// go into a data directory installed read-only, and a copy that never
// leaves a half-written file in place of a good one.
#include <filesystem>

// "armtour" in the user's data folder (not created here).
std::filesystem::path UserDataDir();

// Whether a file can be created in the directory.
bool DirectoryWritable(const std::filesystem::path& dir);

// Whether the folder lies in /usr, whose files belong to the system's
// packages: a file written there by hand would outlive the package.
bool PackageManaged(const std::filesystem::path& dir);

// Copies into a temporary file beside the target and renames it over the
// target only once complete, creating the target's folder if need be. On
// failure the target is as it was and no temporary file is left.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
