// attables: inspects a data set's tables from the command line.
//   attables DATADIR COMMAND [ARGS] [; COMMAND [ARGS] ...]
#include "Commands.h"
#include "DataSetCheck.h"

#include "data/TableFile.h"
#include "platform/DataFiles.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

// Groups the words after DATADIR into commands. A trailing ';' ends a command and is dropped, so
// "info; names" and "info ; names" both give two commands, and a lone ";" only separates. Empty
// groups are removed.
std::vector<std::vector<std::string>> SplitCommands(int argc, char** argv)
{
    std::vector<std::vector<std::string>> commands(1);
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        const bool ends = !word.empty() && word.back() == ';';
        if (ends)
            word.pop_back();
        if (!word.empty() || !ends)
            commands.back().push_back(word);
        if (ends)
            commands.emplace_back();
    }
    std::erase_if(commands, [](const auto& words) { return words.empty(); });
    return commands;
}

} // namespace

// The tables load once for the whole run, and a run made only of check commands goes on when they
// fail to load. The first check with problems or the first command error exits with 1, after the
// earlier answers are printed. The replace handler turns invalid UTF-8 into replacement characters
// instead of throwing.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: attables DATADIR COMMAND [ARGS] [; COMMAND [ARGS] ...]\n");
        return 1;
    }
    SetDataDir(argv[1]);
    const auto commands = SplitCommands(argc, argv);
    const TableLoadResult loaded = LoadTableFile();
    const bool onlyChecks = std::all_of(commands.begin(), commands.end(), [](const auto& w) { return w[0] == "check"; });
    if (loaded != TableLoadResult::Ok && !onlyChecks) {
        std::fprintf(stderr, "%s\n", TableLoadMessage(loaded));
        return 1;
    }
    for (const auto& words : commands) {
        if (words[0] == "check") {
            // Lists every problem, even when the tables do not load.
            const auto problems = CheckDataSet(loaded);
            std::cout << nlohmann::json{{"problems", problems}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << std::endl;
            if (!problems.empty())
                return 1;
            continue;
        }
        try {
            const nlohmann::json answer = RunCommand(words);
            std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        } catch (const CommandError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return 0;
}
