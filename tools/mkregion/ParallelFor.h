#pragma once
// Work spread over every core.
#include <functional>

// Runs body(i) for every i in [0, count), on as many threads as the
// machine has, each taking the next index when it is free.
void ForEachIndex(int count, const std::function<void(int)>& body);
