#pragma once
// A temporary root for Setup: home, menus, registry store, system root, a
// programs folder and the download folder Setup starts in.
#include "platform/MessageBoxes.h"
#include "support/TempDir.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

class SetupFixture {
public:
    // seeded: the store holds the well-known system values.
    explicit SetupFixture(bool seeded = true);
    ~SetupFixture();
    SetupFixture(const SetupFixture&) = delete;
    SetupFixture& operator=(const SetupFixture&) = delete;

    std::filesystem::path Root() const { return root_.Path(); }
    std::filesystem::path Home() const { return Root() / "home"; }
    std::filesystem::path Menu() const { return Home() / ".local/share/applications"; }
    std::filesystem::path Programs() const { return Root() / "programs"; }
    std::filesystem::path SystemRoot() const { return Root() / "system"; }
    std::filesystem::path Download() const { return Root() / "download"; }
    std::string Destination() const { return (Programs() / "Moorwise/Wisterlea (Lake Dist) 1.2").string(); }

    // The download folder as the package holds it: Setup, and MwLkd with the
    // program, a data file and a sub-folder.
    void WriteDownload() const;
    void Write(const std::string& relative, const std::string& text) const { root_.Write(relative, text); }

    // Boxes shown so far, and the answers the next YesNo boxes get (Yes when none is queued).
    std::vector<MessageBoxRequest> boxes;
    std::deque<int> answers;

private:
    TempDir root_;
    std::filesystem::path oldDirectory_;
};

std::string ReadText(const std::filesystem::path& file);
