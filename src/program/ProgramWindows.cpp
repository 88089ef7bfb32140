/*
 * Defines the eleven window pointers. Each stays null until the start-up sets it.
 */
#include "program/ProgramWindows.h"

StartScreen* ATStartWin = nullptr;
TATHomeWin* ATHomeWin = nullptr;
TATExplore* ATExplore = nullptr;
TMapWin* MapWin = nullptr;
TMapKey* MapKey = nullptr;
TATShowWin* ATShowWin = nullptr;
TExitInfoDlg* ExitInfoDlg = nullptr;
TATAnimWin* ATAnimWin = nullptr;
TATHelpWin* ATHelpWin = nullptr;
TATAboutBox* ATAboutBox = nullptr;
TUpgradeBox* UpgradeBox = nullptr;
