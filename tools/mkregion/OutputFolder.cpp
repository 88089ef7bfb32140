/*
 * Builds the data set in a temporary folder created beside the target and moves it into place on
 * Finish. The constructor checks the target before anything is written. The destructor deletes the
 * temporary folder unless Finish has succeeded, so a throw before Finish leaves the target as it
 * was.
 */
#include "OutputFolder.h"

#include "data/TableFile.h"
#include "data/TableFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool Inside(const fs::path& path, const fs::path& folder)
{
    // Compares whole path components, so /a/bc does not count as inside /a/b.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f)
            return false;
    return true;
}

} // namespace

OutputFolder::OutputFolder(const fs::path& out, const fs::path& photographs)
{
    std::error_code ec;
    // The canonical form resolves symbolic links and .. in the existing part, so the checks below
    // compare real locations.
    final_ = fs::weakly_canonical(fs::absolute(out), ec);
    if (ec || final_.filename().empty())
        throw RegionError("cannot use " + out.string() + " as the data set's folder");
    if (Inside(fs::weakly_canonical(fs::absolute(photographs)), final_))
        throw RegionError(out.string() + " holds the photographs: choose a data set folder outside them");
    const fs::path parent = final_.parent_path();
    if (!fs::is_directory(parent, ec))
        throw RegionError("the folder " + parent.string() + " for the data set does not exist");
    if (fs::exists(final_, ec)) {
        const bool empty = fs::is_directory(final_, ec) && fs::is_empty(final_, ec);
        if (!empty && !fs::is_regular_file(final_ / TableFileName, ec))
            throw RegionError(out.string() + " exists and is not a data set: choose a new or empty folder");
    }
    // Uses the same parent as the target, so the final rename stays within one file system;
    // mkdtemp replaces the Xs in the buffer, which building_ then copies.
    std::string pattern = (parent / ("." + final_.filename().string() + ".building-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw RegionError("cannot create a folder beside " + out.string() + " to build in");
    building_ = pattern;
}

OutputFolder::~OutputFolder()
{
    std::error_code ec;
    if (!finished_)
        fs::remove_all(building_, ec);
}

void OutputFolder::Finish()
{
    std::error_code ec;
    if (!fs::exists(final_, ec)) {
        if (std::rename(building_.c_str(), final_.c_str()) != 0)
            throw RegionError("cannot move the data set into " + final_.string());
        finished_ = true;
        return;
    }
    // Both at once, so that the folder never lacks a whole data set; where
    // the file system cannot swap, the old one steps aside first.
    if (renameat2(AT_FDCWD, building_.c_str(), AT_FDCWD, final_.c_str(), RENAME_EXCHANGE) != 0) {
        const fs::path old = building_.string() + "-old";
        if (std::rename(final_.c_str(), old.c_str()) != 0)
            throw RegionError("cannot put the data set in place of " + final_.string());
        if (std::rename(building_.c_str(), final_.c_str()) != 0) {
            // Puts the old data set back before reporting the failure.
            std::rename(old.c_str(), final_.c_str());
            throw RegionError("cannot put the data set in place of " + final_.string());
        }
        // This lets the removal below delete the old data set.
        building_ = old;
    }
    finished_ = true;
    fs::remove_all(building_, ec);
}
