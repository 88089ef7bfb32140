#pragma once
// Files of the data set. The data format names files relative to the data
// directory with backslash separators ("000\307.bmp", "3\34\P012.JPG");
// these helpers map such names onto the host file system.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// Host path of the data directory, with a trailing separator.
extern std::string DataDir;

// Environment variable that points the program at another data directory.
inline constexpr const char* DataDirVariable = "ARMTOUR_DATA_DIR";

// Sets DataDir to the folder named on the command line when there is one
// (relative to the current directory), else from the environment
// variable, else from the directory of the running executable (falling
// back to argv0 when /proc is unavailable).
void InitDataDir(const char* argv0, const char* commandLineDir = nullptr);

// Sets DataDir to the given directory (tests, tools).
void SetDataDir(const std::filesystem::path& dir);

// Host path for a backslash-separated name below DataDir. A name that does
// not exist as written is looked up case-insensitively, component by
// component, since data copied from other media often changes case. When
// nothing matches, the path as written is returned.
std::filesystem::path DataFilePath(std::string_view relativeName);

// Same lookup below any directory.
std::filesystem::path ResolveRelative(const std::filesystem::path& root, std::string_view relativeName);

// fopen of DataFilePath(relativeName); nullptr when it cannot be opened.
std::FILE* OpenDataFile(std::string_view relativeName, const char* mode);
