#pragma once
// Runs every query the program asks of loaded tables (names, texts, compass
// and coast steps, searches, found sets, shows, nearest places), so that
// hostile tables that load show any out-of-range index they hold.
void ExerciseEveryQuery();
