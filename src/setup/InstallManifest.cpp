/*
 * Keeps what Setup wrote as an ordered list of entries, plus a map from path to position, so
 * listing a path a second time replaces its entry in place. A file entry records the file's size
 * and SHA-256 when it is added, and FileUnchanged measures the file again at uninstall time to
 * compare. Write saves a header line followed by one tab-separated line per entry: the kind's
 * name, then the size and lowercase hex checksum for files, then the escaped path. Read parses
 * that format back and refuses the whole list if any line is malformed.
 */
#include "setup/InstallManifest.h"

#include "setup/SetupNames.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read accepts a file only when its first line equals this text exactly.
constexpr const char* Header = "Moorwise Setup manifest 1";

struct KindName {
    InstallManifest::Kind kind;
    const char* name;
};
// Write looks up each entry's kind here and ParseEntry maps names back to kinds, so every Kind
// needs exactly one row and the names must differ.
constexpr std::array KindNames = {
    KindName{InstallManifest::Kind::ProgramFile, "file"},
    KindName{InstallManifest::Kind::ProgramFolder, "folder"},
    KindName{InstallManifest::Kind::MenuEntry, "menu-entry"},
    KindName{InstallManifest::Kind::Uninstaller, "uninstaller"},
    KindName{InstallManifest::Kind::SharedFolder, "shared-folder"},
    KindName{InstallManifest::Kind::RegistryStore, "settings-store"},
};

bool IsFile(InstallManifest::Kind kind)
{
    using Kind = InstallManifest::Kind;
    // Only these kinds carry a size and checksum; every other kind is a folder written with just
    // its path.
    return kind == Kind::ProgramFile || kind == Kind::MenuEntry || kind == Kind::Uninstaller;
}

// Size and SHA-256 of a regular file, read without following a link.
std::optional<std::pair<std::uintmax_t, std::string>> Measure(const std::string& path)
{
    // O_NOFOLLOW makes open fail on a link, so a link left where a file used to be is never
    // measured.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // The check runs on the descriptor that is then read, so the object checked and the object
    // hashed are the same.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::uintmax_t size = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer, n));
        // The size is counted from the bytes actually hashed, not taken from stat, so it always
        // matches the checksum.
        size += std::uintmax_t(n);
    }
    ::close(fd);
    // toHex gives lowercase digits, which is the only form ParseEntry accepts.
    return std::pair(size, hash.result().toHex().toStdString());
}

// Paths may hold any byte but the separators of the file's own format.
std::string Escape(const std::string& path)
{
    // '%' is escaped as well, so every '%' in the output starts an escape and Unescape can reverse
    // it: a tab becomes "%09" and '%' becomes "%25", written with uppercase digits.
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            constexpr char digits[] = "0123456789ABCDEF";
            out += '%';
            out += digits[(unsigned char)c >> 4];
            out += digits[(unsigned char)c & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexValue(char c)
{
    // Only uppercase letters are accepted, because those are the only ones Escape writes.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two valid digits after it. "%25x" decodes to "%x", while a trailing "%4"
        // makes the whole path invalid.
        if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)
            return std::nullopt;
        out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
    }
    return out;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

std::optional<InstallManifest::Entry> ParseEntry(const std::string& line)
{
    const std::vector<std::string> fields = Fields(line);
    if (fields.empty())
        return std::nullopt;
    const auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                                   [&](const KindName& k) { return fields[0] == k.name; });
    if (kind == KindNames.end())
        return std::nullopt;
    InstallManifest::Entry entry{kind->kind, {}, 0, {}};
    const bool file = IsFile(kind->kind);
    // A file line has four fields (kind, size, checksum, path) and a folder line has two (kind,
    // path); any other count is rejected.
    if (fields.size() != (file ? 4u : 2u))
        return std::nullopt;
    auto path = Unescape(fields.back());
    // The path must be absolute once unescaped.
    if (!path || path->empty() || path->front() != '/')
        return std::nullopt;
    entry.path = *path;
    if (file) {
        const std::string& size = fields[1];
        const auto digits = [](const std::string& text, const char* allowed) {
            return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
        };
        // A size of at most 19 digits is below 2^64, so stoull cannot overflow. The checksum must
        // be exactly 64 lowercase hex digits, the length of a SHA-256 digest.
        if (!digits(size, "0123456789") || size.size() > 19 || fields[2].size() != 64 ||
            !digits(fields[2], "0123456789abcdef"))
            return std::nullopt;
        entry.size = std::stoull(size);
        entry.sha256 = fields[2];
    }
    return entry;
}

} // namespace

bool InstallManifest::AddFile(Kind kind, const std::string& path)
{
    // A missing, unreadable, linked or non-regular file lists nothing.
    const auto measured = Measure(path);
    if (!measured)
        return false;
    Put({kind, path, measured->first, measured->second});
    return true;
}

void InstallManifest::AddFolder(Kind kind, const std::string& path)
{
    Put({kind, path, 0, {}});
}

void InstallManifest::Put(Entry entry)
{
    // try_emplace stores a position only for a new path. For a path already listed, the entry at
    // its first position is overwritten, so the order of first listing is kept.
    const auto [at, added] = index_.try_emplace(entry.path, entries_.size());
    if (added)
        entries_.push_back(std::move(entry));
    else
        entries_[at->second] = std::move(entry);
}

void InstallManifest::Carry(const InstallManifest& earlier)
{
    // Entries from this installation win over earlier ones for the same path; paths listed only
    // earlier are appended after them.
    for (const Entry& entry : earlier.entries_)
        if (!index_.count(entry.path))
            Put(entry);
}

bool InstallManifest::HoldsUnchanged(const std::string& path) const
{
    const auto at = index_.find(path);
    // Folders never count as unchanged. A file is measured again now, not trusted from the list.
    return at != index_.end() && IsFile(entries_[at->second].kind) && FileUnchanged(entries_[at->second]);
}

bool InstallManifest::Write(const std::string& file) const
{
    std::ostringstream text;
    text << Header << '\n';
    for (const Entry& entry : entries_) {
        const auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                                       [&](const KindName& k) { return k.kind == entry.kind; });
        text << kind->name;
        if (IsFile(entry.kind))
            text << '\t' << entry.size << '\t' << entry.sha256;
        text << '\t' << Escape(entry.path) << '\n';
    }
    // The text goes to a temporary file that is then renamed over the target, so a reader sees
    // either the old list or the complete new one.
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.close();
        // Checking after close also catches write errors that surface only when buffered output is
        // flushed.
        if (out.fail()) {
            ::unlink(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<InstallManifest> InstallManifest::Read(const std::string& file, std::string& why)
{
    struct stat info {};
    // lstat does not follow links, so a link standing in for the list fails the regular-file test
    // below.
    if (::lstat(file.c_str(), &info) != 0) {
        why = "there is no list of installed files " + file;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!S_ISREG(info.st_mode) || !in) {
        why = "the list of installed files " + file + " cannot be read";
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(in, line) || line != Header) {
        why = file + " is not a list of installed files";
        return std::nullopt;
    }
    InstallManifest manifest;
    while (std::getline(in, line)) {
        auto entry = ParseEntry(line);
        // A single bad line discards the whole list, so the uninstaller never acts on part of one.
        if (!entry) {
            why = "the list of installed files " + file + " is damaged";
            return std::nullopt;
        }
        manifest.Put(std::move(*entry));
    }
    return manifest;
}

bool FileUnchanged(const InstallManifest::Entry& entry)
{
    const auto measured = Measure(entry.path);
    return measured && measured->first == entry.size && measured->second == entry.sha256;
}

std::string ManifestFile(const std::string& folder)
{
    // Avoids a double slash when the folder already ends in one.
    if (!folder.empty() && folder.back() == '/')
        return folder + ManifestName;
    return folder + "/" + ManifestName;
}
