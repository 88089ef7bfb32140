/*
 * Clusters photographs into places by ground distance, cuts oversized places, and orders
 * photographs by date. GroupPlaces makes one greedy pass that keeps each group's centre as a
 * running mean, so its result depends on the order of the photographs. SplitLargeGroups then cuts
 * each group's index list into contiguous slices and recomputes each slice's centre from the
 * photographs.
 */
#include "PlaceGroups.h"

#include "data/TableFile.h"

#include <cmath>

namespace {

// Plain mean of the members' ground points; the caller passes a non-empty list.
GroundPoint Centre(const std::vector<std::size_t>& members, const std::vector<Photograph>& photographs)
{
    GroundPoint sum;
    for (std::size_t i : members) {
        sum.x += photographs[i].ground.x;
        sum.y += photographs[i].ground.y;
    }
    const double n = static_cast<double>(members.size());
    return {sum.x / n, sum.y / n};
}

} // namespace

bool TakenBefore(const Photograph& a, const Photograph& b)
{
    // Undated photographs sort after dated ones. Dates compare as text, so the order is
    // chronological only as far as the text sorts that way.
    const bool aDated = !a.facts.taken.empty(), bDated = !b.facts.taken.empty();
    if (aDated != bDated)
        return aDated;
    if (a.facts.taken != b.facts.taken)
        return a.facts.taken < b.facts.taken;
    return a.relative < b.relative;
}

std::vector<PlaceGroup> GroupPlaces(const std::vector<Photograph>& photographs, double radiusMetres)
{
    std::vector<PlaceGroup> groups;
    for (std::size_t i = 0; i < photographs.size(); ++i) {
        const GroundPoint& g = photographs[i].ground;
        PlaceGroup* nearest = nullptr;
        // Starting at the radius means a group farther away than radiusMetres never qualifies.
        // With "<=", a group exactly at the radius can still take the photograph, and among groups
        // at equal distance the later one wins.
        double nearestDistance = radiusMetres;
        for (auto& group : groups) {
            const double d = std::hypot(g.x - group.centre.x, g.y - group.centre.y);
            if (d <= nearestDistance) {
                nearest = &group;
                nearestDistance = d;
            }
        }
        if (!nearest) {
            groups.push_back({{i}, g, {}});
            continue;
        }
        const double n = static_cast<double>(nearest->photographs.size());
        // Running mean: a centre at (0, 0) over one photograph, plus a photograph at (10, 0),
        // becomes (5, 0).
        nearest->centre = {(nearest->centre.x * n + g.x) / (n + 1), (nearest->centre.y * n + g.y) / (n + 1)};
        nearest->photographs.push_back(i);
    }
    return groups;
}

std::vector<PlaceGroup> SplitLargeGroups(const std::vector<PlaceGroup>& groups,
                                         const std::vector<Photograph>& photographs)
{
    std::vector<PlaceGroup> out;
    for (const auto& group : groups) {
        const std::size_t n = group.photographs.size();
        const std::size_t most = MaxViewsPerPlace;
        // Ceiling division. Example: 230 photographs with a limit of 110 give 3 parts, cut at
        // 230·k/3 into indexes 0–75, 76–152 and 153–229.
        const std::size_t parts = (n + most - 1) / most;
        if (parts <= 1) {
            out.push_back(group);
            continue;
        }
        for (std::size_t k = 0; k < parts; ++k) {
            PlaceGroup part;
            part.photographs.assign(group.photographs.begin() + static_cast<std::ptrdiff_t>(n * k / parts),
                                    group.photographs.begin() + static_cast<std::ptrdiff_t>(n * (k + 1) / parts));
            part.centre = Centre(part.photographs, photographs);
            part.name = group.name;
            out.push_back(std::move(part));
        }
    }
    return out;
}
