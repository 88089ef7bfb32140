/*
 * Walks a photograph folder depth-first and lists each file it finds, either with no problem (a
 * JPEG by its extension) or with the reason it cannot be used. Each folder's entries are read in
 * full, sorted by file name and then visited, so a subfolder's files are listed in place among
 * their siblings and every level comes out in name order. A read error becomes a listed entry
 * rather than an exception. The walk skips hidden names, symbolic links to folders and the folders
 * named in leaveOut.
 */
#include "PhotoScan.h"

#include "platform/AsciiCase.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

bool IsJpegName(const fs::path& file)
{
    // Only the last extension counts, so "a.jpg.txt" is not taken for a JPEG; case is ignored.
    const std::string extension = file.extension().string();
    for (const char* jpeg : {".jpg", ".jpeg", ".jpe", ".jfif"})
        if (EqualIgnoringAsciiCase(extension, jpeg))
            return true;
    return false;
}

// XMP sidecar files carry metadata for a photograph beside them.
bool IsSidecar(const fs::path& file)
{
    return EqualIgnoringAsciiCase(file.extension().string(), ".xmp");
}

void Scan(const fs::path& folder, const std::string& relative, const std::vector<fs::path>& leaveOut,
          std::vector<ScannedFile>& files)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // Stops at the first error; the entries read before it are dropped, and the whole folder is
    // reported instead.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        // The top folder has an empty relative path, so it is reported as ".".
        files.push_back({relative.empty() ? "." : relative, "folder unreadable: " + ec.message()});
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("."))
            continue;
        const std::string path = relative.empty() ? name : relative + "/" + name;
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            // Compared in canonical form so a left-out folder matches however it was reached;
            // leaveOut has to hold canonical paths for this to match.
            const fs::path canonical = fs::weakly_canonical(entry.path(), ec);
            if (std::find(leaveOut.begin(), leaveOut.end(), canonical) == leaveOut.end())
                Scan(entry.path(), path, leaveOut, files);
        } else if (entry.is_regular_file(ec)) {
            // Sidecars are skipped without a problem entry: they belong to a photograph beside
            // them.
            if (IsJpegName(entry.path()))
                files.push_back({path, ""});
            else if (!IsSidecar(entry.path()))
                files.push_back({path, "not a JPEG photograph"});
        }
    }
}

} // namespace

std::vector<ScannedFile> ScanPhotoFolder(const fs::path& folder, const std::vector<fs::path>& leaveOut)
{
    std::vector<ScannedFile> files;
    Scan(folder, "", leaveOut, files);
    return files;
}
