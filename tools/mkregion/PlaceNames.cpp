/*
 * Names place groups and then makes the names unique. A group first tries its photographs'
 * location fields, then a folder whose photographs all lie in this group. Groups still unnamed
 * take the name of the nearest group named that way and are marked numbered. MakeNamesUnique runs
 * after naming: it claims the plain names first, in group order, and then gives each numbered
 * group a base-and-number name from what is left, with case ignored.
 */
#include "PlaceNames.h"

#include "RegionText.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace {

// The most common of the texts, the earliest on equal counts; empty when
// all are empty.
std::string MostCommon(const std::vector<std::string>& texts)
{
    // Empty texts are neither counted nor chosen. Example: {"Pisa", "Rome", "Rome", "Pisa"} ties
    // at 2, and the scan in the original order picks "Pisa" because it reaches the best count
    // first.
    std::map<std::string, int> counts;
    for (const auto& text : texts)
        if (!text.empty())
            ++counts[text];
    std::string best;
    int bestCount = 0;
    for (const auto& text : texts)
        if (!text.empty() && counts[text] > bestCount) {
            best = text;
            bestCount = counts[text];
        }
    return best;
}

std::string LocationName(const PlaceGroup& group, const std::vector<Photograph>& photographs)
{
    std::vector<std::string> names;
    for (std::size_t i : group.photographs) {
        const PhotoMetadata& facts = photographs[i].facts;
        // For each photograph the spot wins over the city; a photograph with neither adds an empty
        // entry, which MostCommon ignores.
        std::string name = UsableName(facts.sublocation);
        if (name.empty())
            name = UsableName(facts.city);
        names.push_back(name);
    }
    return MostCommon(names);
}

std::string FolderName(const PlaceGroup& group, const std::vector<Photograph>& photographs,
                       const std::map<std::string, std::size_t>& folderSizes, const std::string& topFolderName)
{
    std::map<std::string, std::size_t> here;
    for (std::size_t i : group.photographs)
        ++here[photographs[i].folder];
    std::string best;
    std::size_t bestCount = 0;
    for (std::size_t i : group.photographs) {
        const std::string& folder = photographs[i].folder;
        // A folder counts only when every one of its photographs is in this group; among such
        // folders, the one with the most photographs here wins, and the first one met wins a tie.
        if (here[folder] != folderSizes.at(folder) || here[folder] <= bestCount)
            continue;
        // The top folder is keyed by "", so its name comes from topFolderName; any other folder
        // uses the last part of its path.
        const std::string last = folder.empty() ? topFolderName : folder.substr(folder.rfind('/') + 1);
        const std::string name = FolderPlaceName(last);
        if (!name.empty()) {
            best = name;
            bestCount = here[folder];
        }
    }
    return best;
}

// "Rome-2", not "Rome 2": the Go To box looks names up in the order of
// name and separator, where "Rome 2, " comes before "Rome, ", so a space
// would make "Rome" find "Rome 2"; a hyphen sorts after the separator.
std::string WithNumber(const std::string& base, int number)
{
    const std::string suffix = "-" + std::to_string(number);
    // Cuts the base so that base plus suffix fit in MostNameBytes, then drops trailing spaces so
    // no space is left before the hyphen.
    std::string cut = base.substr(0, MostNameBytes - suffix.size());
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + suffix;
}

} // namespace

std::string UsableName(const std::string& utf8)
{
    const RegionText name = ToRegionText(utf8, MostNameBytes);
    return name.lossless && HasLetter(name.text) ? name.text : std::string();
}

std::string FolderPlaceName(const std::string& folderName)
{
    // Folder names that cameras and phones create are matched whole, with case ignored, and give
    // no name.
    static const std::regex cameraFolder("(dcim|camera|camera roll|photos|pictures|images|[0-9]{3}[a-z0-9_]{5})",
                                         std::regex::icase);
    if (std::regex_match(folderName, cameraFolder))
        return {};
    // Converted with four times the name limit so a long leading part can still be stripped before
    // UsableName checks the length.
    const RegionText text = ToRegionText(folderName, 4 * MostNameBytes);
    if (!text.lossless)
        return {};
    std::size_t start = 0;
    // Drops leading non-letters, so "12 Harbour" becomes "Harbour".
    while (start < text.text.size() && !IsCodePageLetter(text.text[start]))
        ++start;
    return UsableName(CodePageToUtf8(text.text.substr(start)));
}

void NamePlaces(std::vector<PlaceGroup>& groups, const std::vector<Photograph>& photographs,
                const std::string& regionTitle, const std::string& topFolderName)
{
    std::map<std::string, std::size_t> folderSizes;
    for (const auto& photograph : photographs)
        ++folderSizes[photograph.folder];
    for (auto& group : groups) {
        group.name = LocationName(group, photographs);
        // Folder names are tried only when no photograph gives a usable location.
        if (group.name.empty())
            group.name = FolderName(group, photographs, folderSizes, topFolderName);
        group.numbered = false;
    }
    // Only groups named from photographs or folders are candidates, so an unnamed group never
    // borrows from another unnamed one; the pointers stay valid because groups is not resized
    // here.
    std::vector<const PlaceGroup*> named;
    for (const auto& group : groups)
        if (!group.name.empty())
            named.push_back(&group);
    for (auto& group : groups) {
        if (!group.name.empty())
            continue;
        const PlaceGroup* nearest = nullptr;
        double nearestDistance = INFINITY;
        for (const PlaceGroup* other : named) {
            const double d = std::hypot(other->centre.x - group.centre.x, other->centre.y - group.centre.y);
            if (d < nearestDistance) {
                nearest = other;
                nearestDistance = d;
            }
        }
        // The nearest group is found with a strict "<", so the first named group wins a tie; when
        // no group is named at all, every group takes the region title.
        group.name = nearest ? nearest->name : regionTitle;
        group.numbered = true;
    }
}

void MakeNamesUnique(std::vector<PlaceGroup>& groups)
{
    std::set<std::string> taken;
    auto claim = [&](const std::string& name) { return taken.insert(FoldCase(name)).second; };
    for (auto& group : groups) {
        // Plain names claim their spelling first; a repeated name takes the first free "-n" from 2
        // up.
        if (group.numbered || claim(group.name))
            continue;
        const std::string base = group.name;
        for (int n = 2; !claim(group.name = WithNumber(base, n)); ++n) {
        }
    }
    for (auto& group : groups) {
        if (!group.numbered)
            continue;
        const std::string base = group.name;
        // Example: two places named "Rome" become "Rome" and "Rome-2". A numbered group based on
        // "Rome" then skips 1 because "Rome" is taken, finds "Rome-2" taken and becomes "Rome-3".
        // Without a plain "Rome", it would start at "Rome-1".
        for (int n = taken.count(FoldCase(base)) ? 2 : 1; !claim(group.name = WithNumber(base, n)); ++n) {
        }
    }
}
