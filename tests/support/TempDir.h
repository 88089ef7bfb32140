#pragma once
// A directory that lives as long as the test needs it.
#include <filesystem>
#include <string>
#include <vector>
#include <cstdint>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file below the directory, creating its folders.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};
