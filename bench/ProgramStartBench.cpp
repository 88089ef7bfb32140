// The real program, started as a whole process on a virtual X server with
// the demo data set: the time from its start to the control screen, the
// start window clicked through as soon as it shows (xdotool clicks it
// until it gives way), and the program's resident memory then. The program
// tells what is on screen through its layout dump; the figure ends when
// the program began the first dump that shows the start window gone (the
// control screen shown and painted by then), so that neither the dump's
// own writing nor this bench's polling counts. The time until the bench
// saw that dump is printed beside it. The baseline, measured in the same
// run on the same server, is a bare Qt window from start to shown. Both
// get a session bus of their own, as on a desktop: without one, Qt's
// accessibility bridge launches a bus at each start. Needs Xvfb, xdotool
// and dbus-daemon. Exits with 2 when the median misses its target.
//
// Usage: program_start_bench [RUNS [PROGRAM]]   (default 5 runs of the built program)
#include "BenchFigures.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double TargetMs = 200;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment, int stdoutFd = -1,
            int stdinFd = -1)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e); // the first of a name wins
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void EndProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 300; ++tries) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A server this bench starts and ends, which writes where it listens as a
// line to the file descriptor it is given: the X server its display
// number, the bus its address.
class Server {
public:
    explicit Server(const std::function<std::vector<std::string>(const std::string& fd)>& command)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = Spawn(command(std::to_string(fds[1])), {});
        close(fds[1]);
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            line_ += c;
        close(fds[0]);
    }
    ~Server() { EndProcess(pid_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    // Empty when it did not start.
    const std::string& Line() const { return line_; }

private:
    pid_t pid_ = -1;
    std::string line_;
};

// One xdotool for all the clicks of a start, reading them from a pipe:
// an xdotool started for each click would take a processor's share from
// the program being measured (a few milliseconds each, 100 a second).
class Clicker {
public:
    explicit Clicker(const std::string& display)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        pid_ = Spawn({"xdotool", "-"}, {"DISPLAY=" + display}, -1, fds[0]);
        close(fds[0]);
        if (pid_ > 0)
            input_ = fds[1];
        else
            close(fds[1]);
    }
    ~Clicker()
    {
        // xdotool ends once its input has.
        if (input_ >= 0)
            close(input_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    Clicker(const Clicker&) = delete;
    Clicker& operator=(const Clicker&) = delete;

    void Click(int x, int y)
    {
        const std::string command = "mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 mouseup 1\n";
        if (input_ >= 0 && write(input_, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
            close(input_);
            input_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// The latest dump's line for the named window, if it was dumped.
std::optional<std::string> LatestWindowLine(const fs::path& dump, const std::string& objectName)
{
    std::ifstream file(dump);
    std::string line, found;
    const std::string name = "\"objectName\":\"" + objectName + "\"";
    while (std::getline(file, line))
        if (line.find(name) != std::string::npos)
            found = line;
    if (found.empty())
        return std::nullopt;
    return found;
}

bool Visible(const std::string& line)
{
    return line.find("\"visible\":true") != std::string::npos;
}

// The centre of the geometry [x,y,w,h] in a dump line.
std::pair<int, int> CentreOf(const std::string& line)
{
    const size_t at = line.find("\"geometry\":[");
    int x = 0, y = 0, w = 0, h = 0;
    if (at != std::string::npos)
        std::sscanf(line.c_str() + at, "\"geometry\":[%d,%d,%d,%d]", &x, &y, &w, &h);
    return {x + w / 2, y + h / 2};
}

// When the dump of a line began, in milliseconds of the steady clock.
double DumpTime(const std::string& line)
{
    const size_t at = line.find("\"at\":");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + 5);
}

struct StartRun {
    double ms = -1;     // to the dump that shows the start window gone
    double seenMs = -1; // to this bench reading it
    ProcessMemory memory;
};

StartRun StartProgram(const std::string& program, const std::string& display, const std::string& bus,
                      const fs::path& scratch)
{
    const fs::path dump = scratch / "layout.jsonl";
    fs::remove(dump);
    fs::remove_all(scratch / "registry");
    fs::create_directories(scratch / "registry");
    const auto start = Clock::now();
    const pid_t pid = Spawn({program}, {"DISPLAY=" + display, bus, "QT_QPA_PLATFORM=xcb", "ARMTOUR_SCREEN=1024x768",
                                             "ARMTOUR_AUDIO=none", "ARMTOUR_LAYOUT_DUMP=" + dump.string(), "ARMTOUR_LAYOUT_DUMP_WINDOWS_ONLY=1",
                                             "ARMTOUR_REGISTRY_DIR=" + (scratch / "registry").string(),
                                             "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()});
    StartRun run;
    Clicker clicker(display);
    // The start window hides as it hands over to the control screen. A
    // click already on its way may land on the control screen after that.
    while (pid > 0 && MsSince(start) < 20000) {
        const auto startWindow = LatestWindowLine(dump, "ATStartWin");
        if (startWindow && !Visible(*startWindow)) {
            // Gone without the control screen: an error ended the start.
            const auto controlScreen = LatestWindowLine(dump, "ATHomeWin");
            if (controlScreen && Visible(*controlScreen)) {
                run.seenMs = MsSince(start);
                run.ms = DumpTime(*startWindow) -
                         std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
                run.memory = ReadProcessMemory(std::to_string(pid));
            }
            break;
        }
        if (startWindow) {
            const auto [x, y] = CentreOf(*startWindow);
            clicker.Click(x, y);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EndProcess(pid);
    return run;
}

// The baseline's child: a bare window that reports itself shown and ends.
int BareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 200);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::printf("shown\n");
        std::fflush(stdout);
        QApplication::quit();
    });
    return app.exec();
}

double StartBareWindow(const std::string& display, const std::string& bus, const fs::path& scratch, const char* self)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const auto start = Clock::now();
    const pid_t pid = Spawn({self, "--bare-window"}, {"DISPLAY=" + display, bus, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()}, fds[1]);
    close(fds[1]);
    char buffer[16] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    const double ms = n > 0 ? MsSince(start) : -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0)
        return BareWindow(argc, argv);
    // A clicker that has ended must not end this bench with it.
    std::signal(SIGPIPE, SIG_IGN);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string program = argc > 2 ? argv[2] : PROGRAM_PATH;
    // A virtual X server on a display number it picks itself, and a session
    // bus of its own, as a desktop session has.
    const Server screen([](const std::string& fd) {
        return std::vector<std::string>{"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    });
    const Server bus([](const std::string& fd) {
        return std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=" + fd};
    });
    if (screen.Line().empty() || bus.Line().empty()) {
        std::fprintf(stderr, "no virtual X server or no session bus (are Xvfb and dbus-daemon installed?)\n");
        return 1;
    }
    const std::string display = ":" + screen.Line();
    const std::string busVariable = "DBUS_SESSION_BUS_ADDRESS=" + bus.Line();
    const fs::path scratch = fs::temp_directory_path() / ("armtour-start-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch / "runtime");
    fs::permissions(scratch / "runtime", fs::perms::owner_all);
    std::printf("start to the control screen, 1024x768 on Xvfb %s, %d runs; load average before: %s\n",
                display.c_str(), runs, LoadAverage().c_str());

    std::vector<double> bare, toControl, seen, rss, hwm;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(StartBareWindow(display, busVariable, scratch, argv[0]));
        const StartRun started = StartProgram(program, display, busVariable, scratch);
        if (started.ms < 0) {
            std::fprintf(stderr, "run %d: the control screen did not come up\n", run + 1);
            continue;
        }
        toControl.push_back(started.ms);
        seen.push_back(started.seenMs);
        rss.push_back(started.memory.rssMb);
        hwm.push_back(started.memory.hwmMb);
    }
    fs::remove_all(scratch);
    const double baseline = Median(bare);
    PrintFigure("baseline: bare Qt window, start to shown", bare, baseline, 0);
    PrintFigure("program: start to control screen", toControl, baseline, TargetMs);
    PrintFigure("  the same until this bench read the dump", seen, baseline, 0);
    std::printf("program's resident memory at the control screen: VmRSS median %.1f MB, VmHWM median %.1f MB\n",
                Median(rss), Median(hwm));
    std::printf("load average after: %s\n", LoadAverage().c_str());
    if (toControl.size() < static_cast<size_t>(runs))
        return 1;
    return Median(toControl) < TargetMs ? 0 : 2;
}
