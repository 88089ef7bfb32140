#pragma once
// Place names. A place is named after its photographs' location fields
// (the spot, else the city; the most common), else after their folder when
// all of that folder's photographs lie in this one place, else after the
// nearest place named so, plus a number (the region's title when none is).
#include "PlaceGroups.h"

#include <string>

inline constexpr std::size_t MostNameBytes = 40;

// Names the groups as GroupPlaces made them, before they are split.
void NamePlaces(std::vector<PlaceGroup>& groups, const std::vector<Photograph>& photographs,
                const std::string& regionTitle, const std::string& topFolderName);

// Makes every name unique, case ignored, in the order of the groups: the
// places named by their photographs or folders first, then the numbered
// ones. A repeated name takes the next free number ("-2", "-3", ...); a
// numbered base starts at 1 unless a place bears the base itself.
void MakeNamesUnique(std::vector<PlaceGroup>& groups);

// A folder's name as a place name: a leading date or number goes, and the
// folders cameras make (DCIM, 100APPLE, Camera) name nothing. Empty when
// nothing usable is left.
std::string FolderPlaceName(const std::string& folderName);

// A text usable as a name: all of it in the code page, a letter in it, at
// most MostNameBytes. Empty when not usable.
std::string UsableName(const std::string& utf8);
