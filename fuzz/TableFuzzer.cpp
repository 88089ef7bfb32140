// The table file as the program loads it, every query on what loads, and
// the data set check on whatever the check manages to read.
#include "DataSetCheck.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"
#include "platform/ErrorReport.h"
#include "support/EveryQuery.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path dataDir;

void RemoveDataDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/armtour-table-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    dataDir = pattern;
    std::atexit(RemoveDataDir);
    SetDataDir(dataDir);
    SetErrorReporter([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(dataDir / TableFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const TableLoadResult loaded = LoadTableFile();
    if (loaded == TableLoadResult::Ok)
        ExerciseEveryQuery();
    else if (loaded == TableLoadResult::CannotOpen)
        std::abort(); // the file was just written
    CheckDataSet(loaded);
    FreeTables();
    return 0;
}
