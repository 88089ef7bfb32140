/*
 * Joins names into one line of text: up to `shown` of them in full, with " and " only before the
 * list's true last name, then " and N more" for the rest.
 */
#include "setup/NameList.h"

std::string NameList(const std::vector<std::string>& names, size_t shown)
{
    std::string text;
    const size_t listed = names.size() > shown ? shown : names.size();
    for (size_t i = 0; i < listed; ++i) {
        if (i > 0)
            text += (i + 1 == names.size()) ? " and " : ", ";
        text += names[i];
    }
    if (names.size() > listed)
        text += " and " + std::to_string(names.size() - listed) + " more";
    return text;
}
