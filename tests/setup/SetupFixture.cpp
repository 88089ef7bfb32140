#include "setup/SetupFixture.h"

#include "platform/Registry.h"
#include "platform/SystemValues.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

SetupFixture::SetupFixture(bool seeded)
{
    fs::create_directories(Home());
    fs::create_directories(Programs());
    fs::create_directories(Root() / "run");
    setenv("HOME", Home().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    setenv(RegistryDirVariable, (Root() / "registry").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (Root() / "run").c_str(), 1);
    if (seeded) {
        SystemFacts facts;
        facts.ownerName = "Ann Example";
        facts.programsDir = Programs();
        facts.systemRoot = SystemRoot();
        facts.userMenuDir = Menu();
        SeedSystemValues(facts);
    }
    fs::create_directories(Download());
    oldDirectory_ = fs::current_path();
    fs::current_path(Download());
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
    SetMessageBoxResponder({});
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

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
