/*
 * Finds the per-user data folder and tests whether a directory is writable or lies under /usr. It
 * also copies files so the target changes only in one step: a temporary file in the target's
 * folder is filled, synced, given mode 0644 and renamed over the target.
 */
#include "platform/UserFiles.h"

#include "platform/UserFolders.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path UserDataDir()
{
    return UserDataHome() / "armtour";
}

bool DirectoryWritable(const fs::path& dir)
{
    std::error_code ec;
    // Creating an entry needs both write and search permission on the directory; access checks
    // them for the real user.
    return fs::is_directory(dir, ec) && access(dir.c_str(), W_OK | X_OK) == 0;
}

bool PackageManaged(const fs::path& dir)
{
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    // Takes the component after the root: "/usr/share/armtour" gives "usr" and so true, while
    // "/opt/usr" gives "opt" and so false.
    const auto first = ++real.begin();
    return real.is_absolute() && first != real.end() && *first == "usr";
}

namespace {

bool CopyContents(const fs::path& from, int out)
{
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    char buffer[65536];
    bool ok = true;
    size_t n;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        // Repeats write after a partial write; a return of 0 or -1 stops the copy as failed.
        for (size_t done = 0; ok && done < n;) {
            const ssize_t written = write(out, buffer + done, n - done);
            ok = written > 0;
            done += ok ? static_cast<size_t>(written) : 0;
        }
    }
    // A read error also ends the fread loop, so ferror tells it apart from end of file.
    ok = ok && !std::ferror(in);
    std::fclose(in);
    return ok;
}

} // namespace

bool CopyFileReplacing(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        return false;
    fs::create_directories(to.parent_path(), ec);
    // The temporary file sits in the same folder, so the rename stays on one file system and
    // replaces the target in one step.
    std::string temp = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
    const int out = mkstemp(temp.data());
    if (out < 0)
        return false;
    bool ok = CopyContents(from, out);
    // ok comes last, so fsync and close run even after a failed copy and the descriptor is always
    // released.
    ok = fsync(out) == 0 && ok;
    ok = close(out) == 0 && ok;
    // mkstemp creates the file with mode 0600; this gives it the usual 0644 before it takes the
    // target's place.
    ok = ok && chmod(temp.c_str(), 0644) == 0;
    ok = ok && std::rename(temp.c_str(), to.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}
