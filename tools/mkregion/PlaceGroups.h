#pragma once
// Photographs taken near each other become one place: each photograph, in
// the order they were taken, joins the place whose centre lies nearest,
// when that is within the radius, or starts a place of its own.
#include "Photograph.h"

#include <cstddef>
#include <string>
#include <vector>

struct PlaceGroup {
    std::vector<std::size_t> photographs; // indexes, in the order taken
    GroundPoint centre;                   // the mean of the photographs' ground
    std::string name;                     // code page; empty until named
    bool numbered = false;                // the name is a base that takes a number
};

// The photographs must be in the order taken; the groups come in the order
// of their first photographs.
std::vector<PlaceGroup> GroupPlaces(const std::vector<Photograph>& photographs, double radiusMetres);

// A place holds at most 110 views: larger groups are cut, in the order
// taken, into nearly equal parts, each with its own centre and the name
// of the whole.
std::vector<PlaceGroup> SplitLargeGroups(const std::vector<PlaceGroup>& groups,
                                         const std::vector<Photograph>& photographs);
