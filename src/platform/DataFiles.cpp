/*
 * Chooses the data folder, from the command line first, then the environment variable, then the
 * executable's folder. Names written with backslashes or slashes are resolved beneath it. A name
 * that does not exist as written is matched part by part, ignoring ASCII case, so mixed-case names
 * still find files on a case-sensitive file system.
 */
#include "platform/DataFiles.h"

#include "platform/AsciiCase.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

// Ends with '/' once set. While empty, names resolve against the current directory.
std::string DataDir;

namespace {

std::string WithTrailingSeparator(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

// Empty pieces are dropped: "\\a\\\\b/" gives "a" and "b". Leading, doubled or trailing separators
// therefore never make a rooted path or an empty part.
std::vector<std::string> SplitBackslashName(std::string_view name)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

} // namespace

void SetDataDir(const fs::path& dir)
{
    DataDir = WithTrailingSeparator(dir.string());
}

void InitDataDir(const char* argv0, const char* commandLineDir)
{
    if (commandLineDir && *commandLineDir) {
        std::error_code ec;
        const fs::path dir = fs::absolute(commandLineDir, ec);
        // When absolute fails, the folder is kept as given.
        SetDataDir(ec ? fs::path(commandLineDir) : dir);
        return;
    }
    if (const char* fromEnv = std::getenv(DataDirVariable); fromEnv && *fromEnv) {
        SetDataDir(fromEnv);
        return;
    }
    std::error_code ec;
    // The running binary's real path; argv0, or ".", only when it cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        exe = fs::absolute(argv0 ? argv0 : ".", ec);
    SetDataDir(exe.parent_path());
}

fs::path ResolveRelative(const fs::path& root, std::string_view relativeName)
{
    const std::vector<std::string> parts = SplitBackslashName(relativeName);
    fs::path asWritten = root;
    for (const auto& part : parts)
        asWritten /= part;
    std::error_code ec;
    if (fs::exists(asWritten, ec))
        return asWritten;

    // Example: "PICS\\View1.JPG" under a folder "pics" holding "view1.jpg" resolves to those
    // entries. When any part has no match, the spelling as written is returned and the caller's
    // open fails on it.
    fs::path found = root;
    for (const auto& part : parts) {
        fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        bool matched = false;
        // Of entries that differ only in case, the first in directory order is taken.
        for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualIgnoringAsciiCase(it->path().filename().string(), part)) {
                found = it->path();
                matched = true;
                break;
            }
        }
        if (!matched)
            return asWritten;
    }
    return found;
}

fs::path DataFilePath(std::string_view relativeName)
{
    return ResolveRelative(DataDir, relativeName);
}

std::FILE* OpenDataFile(std::string_view relativeName, const char* mode)
{
    return std::fopen(DataFilePath(relativeName).c_str(), mode);
}
