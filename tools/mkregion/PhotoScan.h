#pragma once
// The files of a folder of photographs and its folders, by name, with
// what cannot be looked at. Hidden files and folders (".name") are left
// alone; so are the folders named to be left out (the data set's own).
#include <filesystem>
#include <string>
#include <vector>

struct ScannedFile {
    std::string relative; // below the scanned folder, "/" between folders
    std::string problem;  // empty for a JPEG photograph to read
};

// In the order of their relative paths.
std::vector<ScannedFile> ScanPhotoFolder(const std::filesystem::path& folder,
                                         const std::vector<std::filesystem::path>& leaveOut);
