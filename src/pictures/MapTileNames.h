#pragma once
// Names of the map tiles: "000\" + column (one digit) + row (two digits) +
// ".bmp"; the map is at most 6 columns by 19 rows of 512 x 256 pixels.
#include <cstdio>
#include <string>

inline constexpr int MapTileColumns = 6;
inline constexpr int MapTileRows = 19;
inline constexpr int MapTileWidth = 512;
inline constexpr int MapTileHeight = 256;

inline std::string TileName(int column, int row)
{
    char name[32];
    std::snprintf(name, sizeof name, "000\\%1.1d%2.2d.bmp", column, row);
    return name;
}

// The key text of a tile: the first four characters of its file name.
inline std::string TileKeyText(int column, int row)
{
    return TileName(column, row).substr(4, 4);
}
