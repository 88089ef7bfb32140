/*
 * Keeps each registry root as a text file: a magic first line, then "key" lines each followed by
 * "dword" or "string" lines, with names and text quoted and escaped. Reads take no lock.
 * ModifyRegistryRoot takes an exclusive flock on a lock file in the store's folder, rereads and
 * parses the root, applies the change, and writes a temporary file that is synced and renamed over
 * the root. Parsing skips damaged lines and keeps the rest, and a copy of a damaged file is kept
 * before it is rewritten. RemoveRegistryStoreWhenEmpty checks both roots under the same lock
 * before it deletes anything.
 */
#include "platform/RegistryStore.h"

#include "platform/AsciiCase.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* FileMagic = "armtour-registry 1";

std::function<void(const RegistryRootData&)> writeHook;

std::string Quote(std::string_view text)
{
    std::string out = "\"";
    // Bytes are taken as unsigned, so bytes from 0x80 up are copied unchanged, and only control
    // bytes and DEL are written as \xHH: a tab becomes \x09.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a quoted string starting at pos; advances pos past it.
std::optional<std::string> Unquote(const std::string& line, size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        c = line[pos];
        if (c == 'x') {
            // Needs both hex digits and at least one more character after them, which a
            // well-formed line has in its closing quote.
            if (pos + 2 >= line.size())
                return std::nullopt;
            int hi = HexDigit(line[pos + 1]), lo = HexDigit(line[pos + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
        } else if (c == '"' || c == '\\') {
            out += c;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool ExpectSpace(const std::string& line, size_t& pos)
{
    if (pos >= line.size() || line[pos] != ' ')
        return false;
    ++pos;
    return true;
}

class StoreLock {
public:
    explicit StoreLock(const fs::path& dir)
    {
        // Each lock opens its own descriptor, so flock also keeps apart two writers in one
        // process; closing the descriptor releases the lock.
        fd_ = ::open((dir / "registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StoreLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool WriteFileAtomically(const fs::path& target, const std::string& content)
{
    fs::path temp = target;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        // A write interrupted by a signal is retried; a write of 0 bytes counts as failure, so the
        // loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data is synced before the rename, so the name never points at a file whose content is
    // not yet on disk.
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable; the rename has already happened, so this
    // step cannot change the result.
    int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace

std::string RegistryFoldCase(std::string_view text)
{
    return LowerAscii(text);
}

std::string SerializeRegistryRoot(const RegistryRootData& data)
{
    std::string out = std::string(FileMagic) + "\n";
    for (const auto& [folded, key] : data.keys) {
        out += "key " + Quote(key.path) + "\n";
        for (const auto& [foldedName, value] : key.values) {
            if (value.isDword)
                out += "dword " + Quote(value.name) + " " + std::to_string(value.dword) + "\n";
            else
                out += "string " + Quote(value.name) + " " + Quote(value.text) + "\n";
        }
    }
    return out;
}

namespace {

// Reads one value line into value; false when the line is damaged.
bool ParseValueLine(const std::string& line, RegistryValue& value)
{
    size_t pos = line.find(' ');
    if (pos == std::string::npos)
        return false;
    const std::string kind = line.substr(0, pos);
    ++pos;
    auto name = Unquote(line, pos);
    if (!name || !ExpectSpace(line, pos))
        return false;
    value.name = *name;
    if (kind == "dword") {
        const std::string digits = line.substr(pos);
        // At most ten digits keeps strtoull from overflowing; "4294967296" still has ten and is
        // then refused by the range check.
        if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        unsigned long long n = std::strtoull(digits.c_str(), nullptr, 10);
        if (n > 0xFFFFFFFFull)
            return false;
        value.isDword = true;
        value.dword = static_cast<std::uint32_t>(n);
        return true;
    }
    if (kind == "string") {
        auto text = Unquote(line, pos);
        // Nothing may follow the closing quote of the text.
        if (!text || pos != line.size())
            return false;
        value.text = *text;
        return true;
    }
    return false;
}

constexpr std::string_view KeyLineStart = "key ";

// The path of a line that starts as a key line; nothing when it is damaged.
std::optional<std::string> ParseKeyLine(const std::string& line)
{
    size_t pos = KeyLineStart.size();
    auto path = Unquote(line, pos);
    if (!path || pos != line.size())
        return std::nullopt;
    return path;
}

} // namespace

ParsedRegistryRoot ParseRegistryRoot(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    ParsedRegistryRoot parsed;
    // A wrong first line marks the text damaged, but the lines after it are still read.
    if (!std::getline(in, line) || line != FileMagic)
        parsed.damaged = true;
    // Values after a damaged key line have no key they surely belong to.
    RegistryKeyEntry* current = nullptr;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line.starts_with(KeyLineStart)) {
            const auto path = ParseKeyLine(line);
            // A repeated key line, even in other letter case, returns to the same entry, and its
            // spelling replaces the earlier one; std::map insertions leave this pointer valid.
            current = path ? &parsed.data.keys[RegistryFoldCase(*path)] : nullptr;
            if (path)
                current->path = *path;
            parsed.damaged = parsed.damaged || !path;
            continue;
        }
        RegistryValue value;
        if (!current || !ParseValueLine(line, value)) {
            parsed.damaged = true;
            continue;
        }
        current->values[RegistryFoldCase(value.name)] = value;
    }
    return parsed;
}

fs::path RegistryDirectory()
{
    // A variable that is set but empty falls back to the default folder.
    if (const char* dir = std::getenv(RegistryDirVariable); dir && *dir)
        return dir;
    return UserDataHome() / "armtour-registry";
}

fs::path RegistryRootFile(RegistryRoot root)
{
    return RegistryDirectory() /
           (root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE.reg" : "HKEY_CURRENT_USER.reg");
}

RegistryRootData LoadRegistryRoot(RegistryRoot root)
{
    auto text = ReadWholeFile(RegistryRootFile(root));
    if (!text)
        return {};
    return ParseRegistryRoot(*text).data;
}

bool ModifyRegistryRoot(RegistryRoot root, const std::function<bool(RegistryRootData&)>& change)
{
    const fs::path dir = RegistryDirectory();
    std::error_code ec;
    // A failure here shows up as the lock file failing to open.
    fs::create_directories(dir, ec);
    StoreLock lock(dir);
    if (!lock.Held())
        return false;
    const fs::path file = RegistryRootFile(root);
    // A writer killed before its rename leaves its temporary file behind.
    fs::path leftover = file;
    leftover += ".tmp";
    fs::remove(leftover, ec);
    RegistryRootData data;
    // A missing file gives an empty root, so the first change creates the file.
    if (auto text = ReadWholeFile(file)) {
        ParsedRegistryRoot parsed = ParseRegistryRoot(*text);
        data = std::move(parsed.data);
        // What could not be read is lost from the rewritten file: keep a copy.
        if (parsed.damaged) {
            fs::path kept = file;
            kept += ".damaged";
            fs::copy_file(file, kept, fs::copy_options::overwrite_existing, ec);
        }
    }
    // A refused change returns before any write, leaving the file as it was.
    if (!change(data))
        return false;
    if (writeHook)
        writeHook(data);
    return WriteFileAtomically(file, SerializeRegistryRoot(data));
}

void SetRegistryWriteHook(std::function<void(const RegistryRootData& changed)> hook)
{
    writeHook = std::move(hook);
}

bool RemoveRegistryStoreWhenEmpty()
{
    const fs::path dir = RegistryDirectory();
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return false;
    {
        StoreLock lock(dir);
        if (!lock.Held())
            return false;
        for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
            const fs::path file = RegistryRootFile(root);
            const auto text = ReadWholeFile(file);
            if (!text) {
                // symlink_status also counts a dangling link as present, so it too blocks the
                // removal.
                if (fs::exists(fs::symlink_status(file, ec)))
                    return false; // there, but unreadable: not known to be empty
                continue;
            }
            const ParsedRegistryRoot parsed = ParseRegistryRoot(*text);
            if (parsed.damaged)
                return false;
            for (const auto& [_, key] : parsed.data.keys)
                if (!key.values.empty())
                    return false;
        }
        // The root files are deleted while the lock is still held; the lock file goes only after
        // the block has closed its descriptor.
        for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser})
            fs::remove(RegistryRootFile(root), ec);
    }
    fs::remove(dir / "registry.lock", ec);
    // Fails, and gives false, when anything else remains in the folder.
    return fs::remove(dir, ec);
}
