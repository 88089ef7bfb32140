/*
 * Gives each test a private root and points the process at it for the fixture's lifetime. The
 * constructor makes the folders, sets the home, registry-store and runtime variables, and
 * overrides the system facts. It then moves the working directory into the download folder and
 * installs a message-box responder. The destructor undoes these steps in reverse. Snapshot and
 * ReadText turn the root into strings that tests compare before and after a run.
 */
#include "setup/SetupFixture.h"

#include "platform/Registry.h"
#include "platform/SystemValues.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

SetupFixture::SetupFixture()
{
    fs::create_directories(Home());
    fs::create_directories(Programs());
    fs::create_directories(Root() / "run");
    setenv("HOME", Home().c_str(), 1);
    // With XDG_DATA_HOME unset, the XDG rule falls back to HOME/.local/share, which is where
    // Menu() lies.
    unsetenv("XDG_DATA_HOME");
    setenv(RegistryDirVariable, Registry().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (Root() / "run").c_str(), 1);
    SystemFacts facts;
    facts.ownerName = "Ann Example";
    facts.programsDir = Programs();
    facts.systemRoot = SystemRoot();
    facts.userMenuDir = Menu();
    SetSystemFactsOverride(facts);
    fs::create_directories(Download());
    // Saved so the destructor can return to it.
    oldDirectory_ = fs::current_path();
    fs::current_path(Download());
    // Every box is recorded. Boxes that are not YesNo get Ok, and YesNo boxes take answers from
    // the front, then Yes once the queue is empty: with answers {BoxNo, BoxYes}, three questions
    // get No, Yes, Yes.
    SetMessageBoxResponder([this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        if (request.buttons != MessageBoxButtons::YesNo)
            return int(BoxOk);
        if (answers.empty())
            return int(BoxYes);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

SetupFixture::~SetupFixture()
{
    // Cleared first, because the responder captures this.
    SetMessageBoxResponder({});
    SetSystemFactsOverride(std::nullopt);
    fs::current_path(oldDirectory_);
    unsetenv(RegistryDirVariable);
    unsetenv("XDG_RUNTIME_DIR");
}

void SetupFixture::WriteDownload() const
{
    Write("download/Setup", "setup program");
    fs::permissions(Download() / "Setup", fs::perms::owner_exec, fs::perm_options::add);
    Write("download/MwLkd/MwLkd12", "program");
    fs::permissions(Download() / "MwLkd/MwLkd12", fs::perms::owner_exec, fs::perm_options::add);
    Write("download/MwLkd/BTab.dat", "tables");
    Write("download/MwLkd/000/J0.dat", "jingle");
}

std::map<std::string, std::string> SetupFixture::Snapshot() const
{
    std::map<std::string, std::string> tree;
    for (auto entry = fs::recursive_directory_iterator(Root()); entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path relative = entry->path().lexically_relative(Root());
        const std::string top = relative.begin()->string();
        // These entries are skipped before they are recorded, and disable_recursion_pending keeps
        // their contents out as well.
        if (top == "download" || top == "run") {
            entry.disable_recursion_pending();
            continue;
        }
        // symlink_status describes a link itself, so a link's target is never read as a file.
        const fs::file_status status = entry->symlink_status();
        std::string& described = tree[relative.string()];
        // The permission bits are written as a decimal integer, so mode 0755 becomes "493 ".
        described = std::to_string(int(status.permissions())) + " ";
        if (fs::is_symlink(status))
            described += "link " + fs::read_symlink(entry->path()).string();
        else if (fs::is_directory(status))
            described += "folder";
        else
            described += "file " + ReadText(entry->path());
    }
    return tree;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
