#pragma once
// The program's eleven windows, created hidden at start in a fixed order by
// the start-up; the first is the main window. They live until the process
// ends. Each screen includes the class of a window it works with.
class StartScreen;
class TATHomeWin;
class TATExplore;
class TMapWin;
class TMapKey;
class TATShowWin;
class TExitInfoDlg;
class TATAnimWin;
class TATHelpWin;
class TATAboutBox;
class TUpgradeBox;

extern StartScreen* ATStartWin;
extern TATHomeWin* ATHomeWin;
extern TATExplore* ATExplore;
extern TMapWin* MapWin;
extern TMapKey* MapKey;
extern TATShowWin* ATShowWin;
extern TExitInfoDlg* ExitInfoDlg;
extern TATAnimWin* ATAnimWin;
extern TATHelpWin* ATHelpWin;
extern TATAboutBox* ATAboutBox;
extern TUpgradeBox* UpgradeBox;
