#pragma once
// Lowering one thread below the rest of the program. Thread priorities of
// the normal scheduler change nothing on Linux; a nice value does, and on
// Linux it belongs to the one thread.

// The calling thread from now on yields to every thread of normal
// priority (nice 19), yet is never starved outright as in the idle class.
void LowerCurrentThreadPriority();
