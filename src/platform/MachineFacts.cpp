/*
 * Reads machine facts from the environment, sysinfo and uname, each reader returning a neutral
 * value on failure. An optional override of the facts is held in a file-level variable.
 */
#include "platform/MachineFacts.h"

#include <cstdio>
#include <cstdlib>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace {
std::optional<MachineFacts> overrideFacts;
}

std::optional<std::pair<int, int>> ScreenSizeFromEnvironment()
{
    const char* text = std::getenv(ScreenVariable);
    if (!text)
        return std::nullopt;
    int width = 0, height = 0;
    char tail = 0;
    // A trailing character makes sscanf return 3, so "1024x768" passes while "1024x768p" and
    // "1024" fail.
    if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0 ||
        width > 100000 || height > 100000)
        return std::nullopt;
    return std::make_pair(width, height);
}

std::uint64_t ReadTotalMemoryBytes()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

int ParseKernelVersion(const char* release)
{
    int major = 0, minor = 0;
    if (!release || std::sscanf(release, "%d.%d", &major, &minor) < 1)
        return 0;
    // "5.15.0" gives 5 * 256 + 15 = 1295; a release with only a major number gives that number
    // times 256.
    return (major & 0xFF) * 256 + (minor & 0xFF);
}

int ReadOsVersion()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return 0;
    return ParseKernelVersion(name.release);
}

std::string ReadOsName()
{
    struct utsname name {};
    if (uname(&name) != 0 || name.sysname[0] == '\0')
        return "Linux";
    return name.sysname;
}

void SetMachineFactsOverride(std::optional<MachineFacts> facts)
{
    overrideFacts = facts;
}

const std::optional<MachineFacts>& MachineFactsOverride()
{
    return overrideFacts;
}
