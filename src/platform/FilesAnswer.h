#pragma once
// Storage that never answers (a network share or disk that has stopped, a
// FIFO nobody writes to) blocks an open or a read for ever. Before the
// interface thread reads its start-up files, a thread of its own tries
// each; one that does not answer in time is left behind, never joined.
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

// Whether each file that exists opened and gave its first bytes within
// `limit`. Missing files are the callers' own check. Gives up early, with
// false, once stop() holds (polled while waiting).
bool FilesAnswer(std::vector<std::filesystem::path> paths, std::chrono::milliseconds limit,
                 const std::function<bool()>& stop);
