/*
 * Strips a trailing ".exe", compared without regard to case, from registered executable names.
 */
#include "platform/ExecutableNames.h"

#include "platform/AsciiCase.h"

std::string HostExecutableName(std::string_view registeredName)
{
    constexpr std::string_view suffix = ".exe";
    // The size check keeps a bare ".exe" as it is, while "Tour.EXE" becomes "Tour".
    if (registeredName.size() > suffix.size() &&
        LowerAscii(registeredName.substr(registeredName.size() - suffix.size())) == suffix)
        registeredName.remove_suffix(suffix.size());
    return std::string(registeredName);
}
