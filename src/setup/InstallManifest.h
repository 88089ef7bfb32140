#pragma once
// What Setup wrote and made, kept in the installed folder. The uninstaller
// deletes only what it lists, and a file only while it still holds what
// Setup wrote there, so that nothing of the user's is ever taken with it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class InstallManifest {
public:
    enum class Kind {
        ProgramFile,   // a file of the program, in the installed folder
        ProgramFolder, // the installed folder, or a folder below it
        MenuEntry,
        Uninstaller,   // the uninstaller copy, which every installed product shares
        SharedFolder,  // made for the installation, and kept while anything else lies in it
        RegistryStore, // the settings store's folder, made for the installation
    };
    struct Entry {
        Kind kind;
        std::string path;
        std::uintmax_t size = 0; // files only
        std::string sha256;     // files only
    };

    // Lists a file as it is on disk now; false when it cannot be read.
    bool AddFile(Kind kind, const std::string& path);
    void AddFolder(Kind kind, const std::string& path);
    // Takes on what an earlier installation listed, unless listed already.
    void Carry(const InstallManifest& earlier);

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // Whether path is a listed file that still holds what Setup wrote.
    bool HoldsUnchanged(const std::string& path) const;

    // Replaces the file atomically; false when it cannot be written.
    bool Write(const std::string& file) const;
    // Nothing, with the reason, when the file is missing, unreadable or not
    // a manifest.
    static std::optional<InstallManifest> Read(const std::string& file, std::string& why);

private:
    void Put(Entry entry);
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_; // position by path
};

// Whether the file at the entry's path is a regular file (not a link) with
// the size and checksum listed.
bool FileUnchanged(const InstallManifest::Entry& entry);

// The manifest's file in an installed folder.
std::string ManifestFile(const std::string& folder);
