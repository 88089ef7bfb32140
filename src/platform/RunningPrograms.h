#pragma once
// The executables of running processes, in every user's session. The
// named mutex is seen only in the session that made it (see NamedMutex);
// the processes' executables are seen by everyone allowed to look at them:
// all of them for root, one's own for anyone else.
#include <filesystem>
#include <vector>

// Whether a process other than this one runs an executable that lies in
// one of the folders or below it (links resolved). An executable deleted or
// replaced since its process started counts at the path it had.
bool ProgramRunsFrom(const std::vector<std::filesystem::path>& folders);
