#pragma once
// Texts from photographs (metadata, file and folder names) made into the
// region's texts: the code page the tables store, one line, bounded.
// Metadata is whatever a camera or another program wrote: text that is
// not UTF-8 is read as the code page itself (older IPTC fields).
#include <cstddef>
#include <string>
#include <string_view>

struct RegionText {
    std::string text;     // code-page bytes, no control characters, trimmed
    bool lossless = true; // no character had to be left out
};

// Control characters become spaces, runs of spaces one, characters the
// code page lacks are left out; a text longer than maxBytes is cut at a
// word where it can be and ends in an ellipsis.
RegionText ToRegionText(std::string_view utf8, std::size_t maxBytes);

// A letter of the code page: A-Z, a-z and the accented letters.
bool IsCodePageLetter(char c);
bool HasLetter(std::string_view codePageText);

// Lower case for comparing names and keywords (ASCII and the accented
// letters of the code page).
std::string FoldCase(std::string_view codePageText);
