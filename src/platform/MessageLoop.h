#pragma once
// The application's message loop. Ending it works whether the loop runs
// yet or not: an end asked for before the loop starts makes the loop
// return at once instead of running forever.
// Runs the loop until EndMessageLoop; returns its exit code.
int RunMessageLoop();
// Ends the message loop and every modal loop running inside it.
void EndMessageLoop(int exitCode = 0);
// Whether an end has been asked for (for tests).
bool MessageLoopEnding();
// Forgets an end asked for, for tests that start the program more than once.
void ResetMessageLoop();
