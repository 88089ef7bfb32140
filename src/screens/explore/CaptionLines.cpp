#include "screens/explore/CaptionLines.h"

#include <algorithm>

std::array<std::string, 3> SplitCaption(const std::string& caption)
{
    const size_t len = caption.size();
    // A split point with no space after it is the end of the caption.
    auto spaceFrom = [&](size_t from) { return std::min(caption.find(' ', from), len); };
    const size_t end1 = spaceFrom(len / 3);
    const size_t start2 = std::min(end1 + 1, len);
    const size_t end2 = spaceFrom(std::max(2 * len / 3, start2));
    const size_t start3 = std::min(end2 + 1, len);
    return {caption.substr(0, end1), caption.substr(start2, end2 - start2), caption.substr(start3)};
}
