#include "setup/InstallActions.h"

#include "platform/AsciiCase.h"
#include "platform/DesktopEntry.h"
#include "platform/ExecutableNames.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "platform/SystemValues.h"
#include "setup/InstallManifest.h"
#include "setup/NameList.h"
#include "setup/SetupNames.h"
#include "setup/WindowsValues.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t ProgramFilesRoom = 199; // a 200-byte buffer

using Kind = InstallManifest::Kind;

void SetupError(const std::string& text)
{
    ShowMessageBox(SetupErrorTitle, text, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

std::string Below(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// A directory that cannot be listed counts as missing, as it does for the
// system's file search.
bool Listable(const std::string& path)
{
    std::error_code ec;
    fs::directory_iterator probe(path, ec);
    return !ec;
}

bool HoldsAnything(const std::string& folder)
{
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    return !ec && entries != fs::directory_iterator();
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsRealDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// Creates the missing levels of path, parents first; on failure `failed`
// names the level that could not be made.
bool MakeDirectory(const std::string& path, std::vector<std::string>* created, std::string& failed)
{
    if (!path.empty() && Listable(path))
        return true;
    if (const size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0) {
        if (!MakeDirectory(path.substr(0, cut), created, failed))
            return false;
    }
    if (path.empty() || ::mkdir(path.c_str(), 0755) != 0) {
        // A trailing "/" names the parent just made.
        if (!path.empty() && errno == EEXIST && Listable(path))
            return true;
        failed = path;
        return false;
    }
    if (created)
        created->push_back(path);
    return true;
}

// The folders below which Setup keeps what it shares (menu, uninstaller,
// settings): made quietly, the last level listed as `kind`, the others as
// shared.
bool MakeRecordedFolder(const std::string& folder, Kind kind, InstallManifest& manifest)
{
    std::vector<std::string> created;
    std::string failed;
    const bool made = MakeDirectory(folder, &created, failed);
    for (const std::string& level : created)
        manifest.AddFolder(made && level == created.back() ? kind : Kind::SharedFolder, level);
    return made;
}

// A file may be replaced when nothing is there, or when an earlier
// installation wrote it and it has not changed since.
bool MayReplace(const std::string& path, const InstallManifest& earlier)
{
    return !Exists(path) || earlier.HoldsUnchanged(path);
}

std::optional<InstallManifest> ManifestIn(const std::string& folder)
{
    std::string why;
    return InstallManifest::Read(ManifestFile(folder), why);
}

std::optional<std::string> RegisteredInstallFolder()
{
    auto key = RegistryKey::Open(RegistryRoot::LocalMachine, std::string(AppPathsKey) + ProgramExecutable,
                                 RegistryAccess::Query);
    return key ? key->QueryString("Path") : std::nullopt;
}

// Without "." parts, doubled or trailing separators.
fs::path PlainPath(const std::string& path)
{
    const fs::path plain = fs::path(path).lexically_normal();
    return plain.has_filename() || plain == plain.root_path() ? plain : plain.parent_path();
}

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code ec;
    const fs::path first = fs::weakly_canonical(a, ec);
    return !ec && first == fs::weakly_canonical(b, ec) && !ec;
}

// What earlier installations listed: the manifest in the destination, and
// the one in the folder the registry names, whose installation this one
// replaces (with that manifest itself, which nothing else would remove).
InstallManifest EarlierInstallation(const std::string& destination)
{
    InstallManifest earlier;
    if (auto here = ManifestIn(destination))
        earlier.Carry(*here);
    const auto registered = RegisteredInstallFolder();
    if (registered && !SameFolder(*registered, destination)) {
        if (auto there = ManifestIn(*registered)) {
            earlier.Carry(*there);
            earlier.AddFile(Kind::ProgramFile, ManifestFile(*registered));
        }
    }
    return earlier;
}

// The paths below destination that moving source there would replace
// although Setup did not write them: a file of a name to install, or
// anything but a real folder where a folder goes.
void CollectClashes(const std::string& source, const std::string& destination, const InstallManifest& earlier,
                    std::vector<std::string>& clashes)
{
    std::error_code ec;
    for (fs::directory_iterator entry(source, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.front() == '.')
            continue;
        const std::string target = Below(destination, name);
        if (entry->is_directory(ec) && !entry->is_symlink(ec)) {
            if (IsRealDirectory(target))
                CollectClashes(Below(source, name), target, earlier, clashes);
            else if (Exists(target))
                clashes.push_back(target);
        } else if (!MayReplace(target, earlier)) {
            clashes.push_back(target);
        }
    }
}

void RegisterAppPath(const std::string& destination)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, std::string(AppPathsKey) + ProgramExecutable);
    if (!key)
        return;
    key->SetString("", InstalledProgramFile(destination));
    key->SetString("Path", destination);
}

void RegisterUser(const std::string& userName, const std::string& company)
{
    std::string path = MakerKey;
    std::optional<RegistryKey> key;
    for (const char* level : {ProductName, ProductVersion}) {
        path += std::string("\\") + level;
        key = RegistryKey::Create(RegistryRoot::LocalMachine, path);
        if (!key)
            return;
    }
    key->SetString("Name", WithoutTrailingSpaces(userName));
    key->SetString("Company", WithoutTrailingSpaces(company));
}

void CreateMenuEntry(const std::string& destination, const InstallManifest& earlier, InstallManifest& manifest)
{
    std::string menu;
    if (!FindProgramsFolder(menu) || !MakeRecordedFolder(menu, Kind::SharedFolder, manifest))
        return;
    const std::string entry = MenuEntryFile(menu, ProductName);
    if (MayReplace(entry, earlier) &&
        CreateShortcut(InstalledProgramFile(destination), entry, ProductName, ShortcutDescription))
        manifest.AddFile(Kind::MenuEntry, entry);
}

void InstallUninstaller(const InstallManifest& earlier, InstallManifest& manifest)
{
    std::string systemRoot;
    if (!ReadWindowsValue("SystemRoot", systemRoot) || !MakeRecordedFolder(systemRoot, Kind::SharedFolder, manifest))
        return;
    const std::string copy = Below(systemRoot, HostExecutableName(UninstallerExecutable));
    if (!MayReplace(copy, earlier))
        return;
    std::error_code ec;
    fs::copy_file(HostExecutableName(SetupExecutable), copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return;
    manifest.AddFile(Kind::Uninstaller, copy);
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, std::string(UninstallKey) + ProductName);
    if (!key)
        return;
    key->SetString("UninstallString", UninstallCommand(copy));
    key->SetString("DisplayName", ProductName);
}

void WriteManifest(const std::string& destination, const InstallManifest& manifest)
{
    const std::string file = ManifestFile(destination);
    if (!manifest.Write(file))
        SetupError("Error: could not write the list of installed files " + file +
                   " - uninstalling will not be able to remove them.\n");
}

// Only characters that a shell reads as themselves stay unquoted.
bool NeedsQuotes(const std::string& path)
{
    return path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@%") !=
           std::string::npos;
}

std::string ShellQuoted(const std::string& path)
{
    std::string out = "'";
    for (char c : path)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string DefaultDestination()
{
    std::string programs;
    if (ReadSystemValue(RegistryRoot::LocalMachine, WindowsVersionKey, "ProgramFilesDir", programs))
        programs = programs.substr(0, ProgramFilesRoom);
    else
        programs = FallbackProgramsDir; // one root, so no drive to take from the system root
    return Below(programs, InstallSubfolder);
}

std::string ResolveTypedDestination(const std::string& typed)
{
    if (typed == "~" || typed.rfind("~/", 0) == 0) {
        if (const char* home = std::getenv("HOME"); home && *home)
            return home + typed.substr(1);
    }
    if (typed.empty() || typed.front() == '/')
        return typed;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? typed : (here / typed).string();
}

bool DestinationAccepted(const std::string& destination)
{
    const InstallManifest earlier = EarlierInstallation(destination);
    const bool earlierHere = ManifestIn(destination).has_value();
    std::vector<std::string> clashes;
    if (Listable(destination)) {
        CollectClashes(DownloadFolder, destination, earlier, clashes);
        if (!earlierHere && Exists(ManifestFile(destination)))
            clashes.push_back(ManifestFile(destination));
    }
    if (!clashes.empty()) {
        SetupError("Error: the directory " + destination + " already holds files that Setup would replace: " +
                   NameList(clashes) + ". Please choose another directory.\n");
        return false;
    }
    if (earlierHere || !HoldsAnything(destination))
        return true;
    return ShowMessageBox("Moorwise Setup Warning",
                          "The directory " + destination + " is not empty. Setup will add its files to those "
                          "already there, and uninstalling will remove only the files Setup added.\n\n"
                          "Do you want to install into this directory? Click No to choose another one.",
                          MessageBoxButtons::YesNo, MessageBoxIcon::Warning) == BoxYes;
}

bool EnsureDirectory(const std::string& path, std::vector<std::string>* created)
{
    std::string failed;
    if (MakeDirectory(path, created, failed))
        return true;
    SetupError("Error: could not create directory " + failed + "\n");
    return false;
}

namespace {

// Whether `path` is `folder` or lies below it, after resolving links and
// "." and ".." as far as the paths exist.
bool LiesWithin(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    fs::path inner = fs::weakly_canonical(path, ec);
    fs::path outer = ec ? fs::path() : fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    for (fs::path* p : {&inner, &outer})
        if (p->filename().empty())
            *p = p->parent_path();
    const auto [rest, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return rest == outer.end();
}

} // namespace

bool MoveTree(const std::string& source, const std::string& destination, InstallManifest* record)
{
    std::error_code ec;
    fs::directory_iterator entries(source, ec);
    if (ec)
        return false;
    // A folder moved into itself would be copied into itself without end.
    if (LiesWithin(destination, source)) {
        SetupError("Error: the destination " + destination + " lies inside the folder " + source +
                   " that holds the files to install.\n");
        return false;
    }
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.')
            continue;
        const std::string from = Below(source, name);
        const std::string to = Below(destination, name);
        // A link to a folder is copied like a file (and fails), so that
        // nothing outside the download folder is moved away.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            std::vector<std::string> created;
            const bool made = EnsureDirectory(to, &created);
            if (record)
                for (const std::string& folder : created)
                    record->AddFolder(Kind::ProgramFolder, folder);
            if (!made || !MoveTree(from, to, record))
                return false;
            continue;
        }
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            SetupError("Error: could not move file " + from + " to " + to + "\n");
            return false;
        }
        if (record)
            record->AddFile(Kind::ProgramFile, to);
        fs::remove(from, ec);
    }
    fs::remove(source, ec);
    return true;
}

std::string WithoutTrailingSpaces(const std::string& text)
{
    const size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string::npos ? std::min<size_t>(text.size(), 1) : last + 1);
}

std::string UninstallCommand(const std::string& uninstallerPath)
{
    // Unquoted, as the system's list of programs expects, unless a shell
    // running the command would split or expand the path.
    const std::string command = NeedsQuotes(uninstallerPath) ? ShellQuoted(uninstallerPath) : uninstallerPath;
    return command + " \"" + ProductName + "\" " + ProgramExecutable + " \"" + ProductPath + "\" " + ProgramMutex;
}

std::string InstalledProgramFile(const std::string& destination)
{
    return Below(destination, HostExecutableName(ProgramExecutable));
}

std::string MenuEntryFile(const std::string& menu, const std::string& productName)
{
    // Lower-case letters and digits, every other run of characters one "-".
    std::string id = MenuEntryVendor;
    bool gap = true;
    for (char c : productName) {
        const char lower = LowerAscii(c);
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
            if (gap)
                id += '-';
            id += lower;
            gap = false;
        } else {
            gap = true;
        }
    }
    return Below(menu, id + ".desktop");
}

bool InstallAndRegister(const std::string& destination, const std::string& userName, const std::string& company,
                        const std::vector<std::string>& createdFolders)
{
    const InstallManifest earlier = EarlierInstallation(destination);
    InstallManifest manifest;
    manifest.Carry(earlier);
    // Making the destination may have made its parents too (or, tried
    // before, other folders): those may come to hold other programs.
    for (const std::string& folder : createdFolders)
        manifest.AddFolder(PlainPath(folder) == PlainPath(destination) ? Kind::ProgramFolder : Kind::SharedFolder,
                           folder);
    if (!MoveTree(DownloadFolder, destination, &manifest)) {
        if (!manifest.Empty())
            WriteManifest(destination, manifest);
        SetupError("Error: failed to copy application files to destination " + destination +
                   " - check that this directory is not write-protected, then start setup again.\n");
        return false;
    }
    MakeRecordedFolder(RegistryDirectory().string(), Kind::RegistryStore, manifest);
    CreateMenuEntry(destination, earlier, manifest);
    RegisterAppPath(destination);
    RegisterUser(userName, company);
    InstallUninstaller(earlier, manifest);
    WriteManifest(destination, manifest);
    return true;
}
