// Every way the program ends: once, whether the message loop runs yet or
// not, and also when a signal arrives while a box is open.
#include "app/StartWindow.h"
#include "platform/MessageLoop.h"
#include "platform/RegistryStore.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/Shutdown.h"
#include "support/PollUntil.h"
#include "support/ProgramFixture.h"
#include "support/ShortMidi.h"
#include "support/StalledFile.h"
#include "support/VirtualScreen.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using ShutdownPathsTest = ProgramFixture;

// Runs the message loop with a guard that ends it with 7 after 5 s.
int RunLoopWithGuard()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    return RunMessageLoop();
}

std::string FileText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ShutdownPathsTest, ShutdownWhileTheStartWindowShowsEndsTheLoopAndRunsOnce)
{
    StartProgram();
    ATStartWin->show();
    ASSERT_FALSE(QuitRequested);
    QTimer::singleShot(0, [] { Shutdown(); });
    EXPECT_EQ(RunLoopWithGuard(), 0);
    EXPECT_TRUE(QuitRequested);
    // A store damaged after the shutdown is not rewritten by a second one,
    // which would find the key path already cleared.
    const fs::path store = RegistryRootFile(RegistryRoot::LocalMachine);
    std::ofstream(store) << "armtour-registry 1\nbroken line\n";
    ATStartWin->close();
    Shutdown();
    EXPECT_EQ(FileText(store), "armtour-registry 1\nbroken line\n");
    EXPECT_FALSE(fs::exists(fs::path(store).concat(".damaged")));
}

TEST_F(ShutdownPathsTest, MissingJingleEndsTheProgramBeforeTheLoopRuns)
{
    fs::remove(data.Path() / "000/J0.dat");
    StartProgram();
    ATStartWin->show();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  "Cannot read data files - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?"});
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(RunLoopWithGuard(), 0);
}

TEST_F(ShutdownPathsTest, CaptionsGetNoApplicationNameAdded)
{
    // Qt adds a display name, once set, to every window caption.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("probe");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(name, "Moorwise Lakeland");

    // The program itself on an X server: without its jingle it shows an
    // error box as a window of its own, captioned exactly as its message.
    VirtualScreen screen;
    ASSERT_TRUE(screen.Running()) << "Xvfb could not be started";
    fs::remove(data.Path() / "000/J0.dat");
    const pid_t program = screen.Start(PROGRAM_PATH, {});
    ASSERT_GT(program, 0);
    std::vector<std::string> captions;
    const bool boxShown = PollUntil(
        [&] {
            captions = screen.ShownCaptions();
            return std::any_of(captions.begin(), captions.end(),
                               [](const std::string& caption) { return caption.find("Error") != std::string::npos; });
        },
        std::chrono::seconds(20));
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    std::string shown;
    for (const std::string& caption : captions)
        shown += "\n  \"" + caption + "\"";
    ASSERT_TRUE(boxShown) << "no error box; windows shown:" << shown;
    EXPECT_TRUE(std::find(captions.begin(), captions.end(), "Wisterlea (Vozo Zivirezi) 1.2 Error") != captions.end())
        << "windows shown:" << shown;
}

// The program as a user starts it, in a process of its own.
class ProgramProcess : public ::testing::Test {
protected:
    ProgramProcess()
    {
        // A copy of the demo data beside the program, to damage.
        for (const auto& entry : fs::directory_iterator(fs::path(PROGRAM_PATH).parent_path())) {
            const bool program = entry.is_regular_file() &&
                                 (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
            if (!program)
                fs::copy(entry.path(), data.Path() / entry.path().filename(), fs::copy_options::recursive);
        }
    }

    // A loaded machine may take seconds to start the program: a signal is
    // only meaningful once the program (not the forked test) catches SIGHUP.
    static void WaitForSignalHandlers(pid_t child)
    {
        const std::string proc = "/proc/" + std::to_string(child);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::error_code error;
            if (fs::read_symlink(proc + "/exe", error) != fs::canonical(PROGRAM_PATH))
                continue;
            std::ifstream status(proc + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGHUP - 1))))
                    return;
        }
    }

    // Starts the program; sends signal (none when 0) delay after its
    // handlers are in place; waits at most 20 s, then kills it. Returns the
    // wait status.
    int Run(std::vector<std::string> environment, int signal = 0, std::chrono::milliseconds delay = {})
    {
        const pid_t child = Start(std::move(environment));
        if (signal) {
            WaitForSignalHandlers(child);
            std::this_thread::sleep_for(delay);
            ::kill(child, signal);
        }
        return Wait(child, std::chrono::seconds(20));
    }

    pid_t Start(std::vector<std::string> environment)
    {
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("ARMTOUR_DATA_DIR=" + data.Path().string());
        environment.push_back("ARMTOUR_REGISTRY_DIR=" + registry.Path().string());
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.Path().string());
        environment.push_back("ARMTOUR_SCREEN=1024x768");
        std::vector<char*> envp;
        for (auto& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = PROGRAM_PATH;
        char* argv[] = {path.data(), nullptr};
        const pid_t child = fork();
        if (child == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
            ::execve(path.c_str(), argv, envp.data());
            _exit(127);
        }
        return child;
    }

    // Waits for the program to end, at most `most`, then kills it. Returns
    // the wait status.
    int Wait(pid_t child, std::chrono::milliseconds most)
    {
        const auto deadline = std::chrono::steady_clock::now() + most;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the program hung";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status;
    }

    // Whether, within 20 s, the layout dump shows a window of the class on
    // screen.
    static bool AwaitWindowInDump(const fs::path& dump, const std::string& windowClass)
    {
        const std::string shown = "\"window\":\"" + windowClass + "\"";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(dump);
            std::string line;
            while (std::getline(in, line))
                if (line.find(shown) != std::string::npos && line.find("\"visible\":true") != std::string::npos)
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The first view of Arnside Moss, where the program starts after a
    // short jingle, read from storage that does not answer.
    std::unique_ptr<StalledFile> StallArrivalPhoto()
    {
        const std::vector<std::uint8_t> jingle = ShortMidi();
        std::ofstream(data.Path() / "000/J0.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(jingle.data()), static_cast<std::streamsize>(jingle.size()));
        std::ofstream(data.Path() / "StartHere.txt") << "Arnside Moss\n";
        return std::make_unique<StalledFile>(data.Path() / "1/11/P048.JPG", std::vector<std::uint8_t>{});
    }

    TempDir data, registry, runtime;
};

TEST_F(ProgramProcess, MissingJingleShowsItsMessageAndEnds)
{
    fs::remove(data.Path() / "000/J0.dat");
    const fs::path log = runtime.Path() / "messages.log";
    const int status = Run({"ARMTOUR_AUDIO=none", "ARMTOUR_MESSAGE_LOG=" + log.string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileText(log), "Wisterlea (Vozo Zivirezi) 1.2 Error|Cannot read data files - is Wisterlea (Vozo "
                             "Zivirezi) 1.2 correctly installed?\n");
}

class SignalDuringABox : public ProgramProcess, public ::testing::WithParamInterface<int> {};

// Without a soundfont a box says so while the start window shows, before
// the message loop runs; the box stays open (nobody answers it). The signal
// comes once the layout dump shows the box.
TEST_P(SignalDuringABox, EndsTheProgramInOrder)
{
    const fs::path dump = runtime.Path() / "layout.jsonl";
    const pid_t child =
        Start({"ARMTOUR_AUDIO=none", "ARMTOUR_SOUNDFONT=/nonexistent.sf2", "ARMTOUR_LAYOUT_DUMP=" + dump.string()});
    const bool boxShown = AwaitWindowInDump(dump, "QMessageBox");
    EXPECT_TRUE(boxShown) << "no box came";
    ::kill(child, GetParam());
    const int status = Wait(child, std::chrono::seconds(20));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Program, SignalDuringABox, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(ProgramProcess, SignalWhileRunningEndsTheProgramAndKeepsItsSettings)
{
    const int status = Run({"ARMTOUR_AUDIO=none"}, SIGTERM, std::chrono::milliseconds(1500));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Not installed by Setup: the program made its own key.
    EXPECT_NE(FileText(registry.Path() / "HKEY_LOCAL_MACHINE.reg").find("dword \"StateBits\""), std::string::npos);
}

// A photograph on storage that has stopped answering: its read blocks
// for ever. The explore screen reads the first view ahead of time.
TEST_F(ProgramProcess, SignalWhileAPhotographStallsEndsTheProgramAtOnce)
{
    const auto photo = StallArrivalPhoto();
    const fs::path log = runtime.Path() / "messages.log";
    const pid_t child = Start({"ARMTOUR_AUDIO=none", "ARMTOUR_MESSAGE_LOG=" + log.string()});
    ASSERT_TRUE(StalledFile::AwaitReaders(1, std::to_string(child)) || StalledFile::AwaitReaders(1, std::to_string(child)))
        << "the photograph was never read";
    ::kill(child, SIGTERM);
    const int status = Wait(child, std::chrono::seconds(1));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileText(log), "");
}

// With the wait shortened, the stalled read fails: the box says so, and
// Cancel (the log's answer) ends the program without waiting for the read.
TEST_F(ProgramProcess, StalledPhotographGivesTheReadBoxAndCancelEnds)
{
    const auto photo = StallArrivalPhoto();
    const fs::path log = runtime.Path() / "messages.log";
    const int status = Wait(Start({"ARMTOUR_AUDIO=none", "ARMTOUR_MESSAGE_LOG=" + log.string(), "ARMTOUR_READ_WAIT_MS=300"}),
                            std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileText(log), "Wisterlea (Vozo Zivirezi) 1.2 Error|File not read - replace Wisterlea CD and retry\n");
}

} // namespace
