#include "setup/InstallActions.h"

#include "platform/DesktopEntry.h"
#include "platform/ExecutableNames.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/SystemValues.h"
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

void RegisterAppPath(const std::string& destination)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, std::string(AppPathsKey) + ProgramExecutable);
    if (!key)
        return;
    key->SetString("", Below(destination, ProgramExecutable));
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

void InstallUninstaller()
{
    std::string systemRoot;
    if (!ReadWindowsValue("SystemRoot", systemRoot))
        return;
    std::error_code ec;
    fs::copy_file(HostExecutableName(SetupExecutable), Below(systemRoot, HostExecutableName(UninstallerExecutable)),
                  fs::copy_options::overwrite_existing, ec);
    if (ec)
        return;
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, std::string(UninstallKey) + ProductName);
    if (!key)
        return;
    key->SetString("UninstallString", UninstallCommand(Below(systemRoot, UninstallerExecutable)));
    key->SetString("DisplayName", ProductName);
}

} // namespace

std::string DefaultDestination()
{
    std::string programs;
    auto key = RegistryKey::Open(RegistryRoot::LocalMachine, WindowsVersionKey, RegistryAccess::Query);
    if (auto value = key ? key->QueryString("ProgramFilesDir") : std::nullopt)
        programs = value->substr(0, ProgramFilesRoom);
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

bool EnsureDirectory(const std::string& path)
{
    if (!path.empty() && Listable(path))
        return true;
    if (const size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0) {
        if (!EnsureDirectory(path.substr(0, cut)))
            return false;
    }
    // A trailing "/" names the parent just made.
    if (path.empty() || (::mkdir(path.c_str(), 0755) != 0 && !(errno == EEXIST && Listable(path)))) {
        SetupError("Error: could not create directory " + path + "\n");
        return false;
    }
    return true;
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

bool MoveTree(const std::string& source, const std::string& destination)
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
            if (!EnsureDirectory(to) || !MoveTree(from, to))
                return false;
            continue;
        }
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            SetupError("Error: could not move file " + from + " to " + to + "\n");
            return false;
        }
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
    return uninstallerPath + " \"" + ProductName + "\" " + ProgramExecutable + " \"" + ProductPath + "\" " +
           ProgramMutex;
}

std::string InstalledProgramFile(const std::string& destination)
{
    return Below(destination, HostExecutableName(ProgramExecutable));
}

std::string MenuLinkFile(const std::string& menu, const std::string& productName)
{
    return Below(menu, productName + ".lnk");
}

bool InstallAndRegister(const std::string& destination, const std::string& userName, const std::string& company)
{
    if (!MoveTree(DownloadFolder, destination)) {
        SetupError("Error: failed to copy application files to destination " + destination +
                   " - check that this directory is not write-protected, then start setup again.\n");
        return false;
    }
    std::string menu;
    if (FindProgramsFolder(menu))
        CreateShortcut(InstalledProgramFile(destination), MenuLinkFile(menu, ProductName), ShortcutDescription);
    RegisterAppPath(destination);
    RegisterUser(userName, company);
    InstallUninstaller();
    return true;
}
