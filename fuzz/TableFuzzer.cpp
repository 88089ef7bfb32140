// The table file as the program loads it, every query on what loads, and
// the data set check on whatever the check manages to read. The check and
// the loader must agree: the check finds fault with the orders of every
// table the loader refuses for them, and of none that it accepts.
#include "DataSetCheck.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"
#include "platform/ErrorReport.h"
#include "support/EveryQuery.h"

#include <cstdint>
#include <cstdio>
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

// How the check words the faults the loader's order checks look for.
bool IsOrderProblem(const std::string& problem)
{
    for (const char* words : {"not sorted", "position differs", "Y lookup entry", "alphabetical order", "name index "})
        if (problem.find(words) != std::string::npos)
            return true;
    return false;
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
    const std::vector<std::string> problems = CheckDataSet(loaded);
    const bool accepted = loaded == TableLoadResult::Ok;
    // The check has just tried the file again with its orders trusted.
    const bool readable = accepted || Tables.Ready;
    int orderProblems = 0;
    for (const std::string& problem : problems)
        orderProblems += IsOrderProblem(problem);
    if (readable && (orderProblems > 0) == accepted) {
        std::fprintf(stderr, "The loader %s the file, yet the check says:\n", accepted ? "accepts" : "refuses");
        for (const std::string& problem : problems)
            std::fprintf(stderr, "  %s\n", problem.c_str());
        std::abort();
    }
    FreeTables();
    return 0;
}
