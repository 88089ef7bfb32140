#pragma once
// A temporary root for Setup: home, menus, registry store, system root, a
// programs folder and the download folder Setup starts in. The system's
// well-known values name folders of this root.
#include "platform/MessageBoxes.h"
#include "support/TempDir.h"

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class SetupFixture {
public:
    SetupFixture();
    ~SetupFixture();
    SetupFixture(const SetupFixture&) = delete;
    SetupFixture& operator=(const SetupFixture&) = delete;

    std::filesystem::path Root() const { return root_.Path(); }
    std::filesystem::path Home() const { return Root() / "home"; }
    std::filesystem::path Menu() const { return Home() / ".local/share/applications"; }
    std::filesystem::path MenuEntry() const { return Menu() / "moorwise-wisterlea-vozo-zivirezi-1-2.desktop"; }
    std::filesystem::path Programs() const { return Root() / "programs"; }
    std::filesystem::path SystemRoot() const { return Root() / "system"; }
    std::filesystem::path Registry() const { return Root() / "registry"; }
    std::filesystem::path Download() const { return Root() / "download"; }
    std::string Destination() const { return (Programs() / "Moorwise/Wisterlea (Lake Dist) 1.2").string(); }

    // The download folder as the package holds it: Setup, and MwLkd with the
    // program, a data file and a sub-folder.
    void WriteDownload() const;
    void Write(const std::string& relative, const std::string& text) const { root_.Write(relative, text); }

    // Every folder, file (with its bytes and permissions) and link below
    // the root, but the download folder that installing uses up and the
    // runtime folder that the running check touches.
    std::map<std::string, std::string> Snapshot() const;

    // Boxes shown so far, and the answers the next YesNo boxes get (Yes when none is queued).
    std::vector<MessageBoxRequest> boxes;
    std::deque<int> answers;

private:
    TempDir root_;
    std::filesystem::path oldDirectory_;
};

std::string ReadText(const std::filesystem::path& file);
