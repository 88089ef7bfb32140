#pragma once
// The second stage of start-up, 100 ms after the start window appears: the
// windows' own set-ups, in order. Runs once.
void DeferredInit();
