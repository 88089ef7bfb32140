#pragma once
// The system's default beep, for refused user actions. Every beep is
// counted so that tests can see refusals.
void Beep();
int BeepCount();
