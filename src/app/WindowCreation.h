#pragma once
// Creates the program's eleven windows, hidden, in their fixed order, and
// connects the lower floors to the start-up: the shutdown sequence, the
// machine check and the picture cache's hooks.
void CreateProgramWindows();
// Deletes them all, for tests that start the program again.
void DestroyProgramWindows();
