// Entry point: the application, its eleven windows, the message loop.
#include "app/Application.h"
#include "app/LayoutDump.h"
#include "app/WindowCreation.h"
#include "platform/ErrorReport.h"
#include "platform/MemoryUse.h"
#include "platform/MessageBoxes.h"
#include "platform/MessageLoop.h"
#include "platform/MidiPlayer.h"
#include "platform/WindowSystem.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/StartScreen.h"

int main(int argc, char** argv)
{
    ReturnLargeBlocksToSystem();
    PreferXOnWayland();
    ArmtourApplication app(argc, argv);
    // The soundfont loads while the windows are made; the jingle needs it.
    // Not before the application: its set-up may change the environment,
    // which the loading reads.
    PrepareMidiPlayback();
    // Qt has taken its own options out of the arguments: what is left is
    // the data folder, when the user names one.
    ProgramPath = argc > 0 ? argv[0] : "";
    DataDirArgument = argc > 1 ? argv[1] : "";
    SetErrorReporter([](const std::string& text) { ErrorBox(text); });
    StartLayoutDump();
    CreateProgramWindows();
    // A check that failed during creation has already shut down.
    if (QuitRequested)
        return 0;
    // The show handler may end the program before the loop runs.
    ATStartWin->show();
    return RunMessageLoop();
}
