#pragma once
// A region built from its description (dataset/*/region.json): the
// landscape, the photographs rendered from it, the map and the music.
#include <filesystem>

// Throws RegionError naming the problem.
void BuildDescribedRegion(const std::filesystem::path& regionDir, const std::filesystem::path& out);
