#pragma once
// What a photograph shows besides the landscape, chosen from its view's
// title and topics.
#include <string>
#include <vector>

enum class SubjectKind {
    Landscape, // the land alone, seen from a height
    Fields,    // stone walls and fields
    Woods,
    Tree,
    Water, // a lake or the sea, from its shore
    Boats,
    Town,
    Church,
    Castle,
    StatelyHome,
    Bridge,
    Railway,
    Monument,
    StandingStones,
    Industry,
};

// Words of the title decide first; the topics then, in a fixed order.
SubjectKind ChooseSubject(const std::string& title, const std::vector<std::string>& topics);

const char* SubjectName(SubjectKind kind);
