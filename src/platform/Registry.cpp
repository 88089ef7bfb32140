/*
 * Builds registry keys on the file store: every read loads and parses the whole root file afresh,
 * and every write goes through ModifyRegistryRoot, which runs a lambda on the current contents
 * under the store's lock. Paths are normalised by collapsing runs of backslashes and dropping
 * leading and trailing ones, then compared case-folded, while each key entry keeps the spelling it
 * was created with. A per-root flag, held in an atomic, is checked before any write and refuses it
 * without touching the files.
 */
#include "platform/Registry.h"

#include "platform/RegistryStore.h"

#include <atomic>

namespace {

std::atomic<bool> localMachineWritable{true};
std::atomic<bool> currentUserWritable{true};

bool Writable(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? localMachineWritable.load() : currentUserWritable.load();
}

// Example: "\\Software\\\\Armtour\\" becomes "Software\\Armtour": the leading backslash is skipped
// because out is empty, the second of the pair because out already ends in one, and the trailing
// one is popped.
std::string NormalisePath(std::string_view path)
{
    std::string out;
    for (char c : path) {
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

const RegistryValue* FindValue(const RegistryRootData& data, const std::string& path, std::string_view name)
{
    auto key = data.keys.find(RegistryFoldCase(path));
    if (key == data.keys.end())
        return nullptr;
    auto value = key->second.values.find(RegistryFoldCase(name));
    return value == key->second.values.end() ? nullptr : &value->second;
}

bool HasSubkeys(const RegistryRootData& data, const std::string& foldedPath)
{
    // The map is sorted, so every key beginning with "path\\" follows lower_bound of that prefix;
    // the first key found there decides. For "a", a key "a\\b" is found before "ab", and "ab"
    // alone fails the prefix test.
    const std::string childPrefix = foldedPath + "\\";
    auto child = data.keys.lower_bound(childPrefix);
    return child != data.keys.end() && child->first.rfind(childPrefix, 0) == 0;
}

} // namespace

void SetRegistryRootWritable(RegistryRoot root, bool writable)
{
    (root == RegistryRoot::LocalMachine ? localMachineWritable : currentUserWritable) = writable;
}

bool RegistryKeyExists(RegistryRoot root, std::string_view path)
{
    const std::string normal = NormalisePath(path);
    // The empty path is the root itself, which exists even before any file is written.
    if (normal.empty())
        return true;
    return LoadRegistryRoot(root).keys.count(RegistryFoldCase(normal)) != 0;
}

bool RegistryKeyHasSubkeys(RegistryRoot root, std::string_view path)
{
    return HasSubkeys(LoadRegistryRoot(root), RegistryFoldCase(NormalisePath(path)));
}

std::optional<RegistryKey> RegistryKey::Open(RegistryRoot root, std::string_view path, RegistryAccess access)
{
    // A write request on a locked root fails before the key is looked up.
    if (access == RegistryAccess::Write && !Writable(root))
        return std::nullopt;
    if (!RegistryKeyExists(root, path))
        return std::nullopt;
    return RegistryKey(root, NormalisePath(path));
}

std::optional<RegistryKey> RegistryKey::Create(RegistryRoot root, std::string_view path)
{
    if (!Writable(root))
        return std::nullopt;
    const std::string normal = NormalisePath(path);
    // Creating the root writes nothing to the store.
    if (normal.empty())
        return RegistryKey(root, normal);
    bool ok = ModifyRegistryRoot(root, [&](RegistryRootData& data) {
        // Each pass takes the prefix up to the next backslash: for "A\\B\\C" it makes "A", "A\\B"
        // and "A\\B\\C", and the last find returns npos, so substr takes the whole path and the
        // loop ends.
        for (size_t end = 0; end != std::string::npos;) {
            end = normal.find('\\', end + 1);
            const std::string prefix = normal.substr(0, end);
            auto& entry = data.keys[RegistryFoldCase(prefix)];
            // An empty path marks an entry that operator[] has just made; existing keys keep their
            // first spelling.
            if (entry.path.empty())
                entry.path = prefix;
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return RegistryKey(root, normal);
}

std::optional<std::uint32_t> RegistryKey::QueryDword(std::string_view name) const
{
    // No lock is taken here: writers replace the file by rename, so a reader sees either the old
    // file or the new one whole.
    const RegistryRootData data = LoadRegistryRoot(root_);
    const RegistryValue* value = FindValue(data, path_, name);
    if (!value || !value->isDword)
        return std::nullopt;
    return value->dword;
}

std::optional<std::string> RegistryKey::QueryString(std::string_view name) const
{
    const RegistryRootData data = LoadRegistryRoot(root_);
    const RegistryValue* value = FindValue(data, path_, name);
    // Asking for a string by the name of a DWORD value gives nothing, as QueryDword does for a
    // string value.
    if (!value || value->isDword)
        return std::nullopt;
    return value->text;
}

namespace {

bool StoreValue(RegistryRoot root, const std::string& path, RegistryValue value)
{
    if (!Writable(root))
        return false;
    return ModifyRegistryRoot(root, [&](RegistryRootData& data) {
        auto key = data.keys.find(RegistryFoldCase(path));
        if (key == data.keys.end())
            return false; // deleted by another process meanwhile
        // Replaces a value of that name of either kind, taking the newly given spelling.
        key->second.values[RegistryFoldCase(value.name)] = value;
        return true;
    });
}

} // namespace

bool RegistryKey::SetDword(std::string_view name, std::uint32_t value) const
{
    RegistryValue stored;
    stored.name = std::string(name);
    stored.isDword = true;
    stored.dword = value;
    return StoreValue(root_, path_, std::move(stored));
}

bool RegistryKey::UpdateDword(std::string_view name, const std::function<std::uint32_t(std::uint32_t)>& change) const
{
    if (!Writable(root_))
        return false;
    return ModifyRegistryRoot(root_, [&](RegistryRootData& data) {
        auto key = data.keys.find(RegistryFoldCase(path_));
        if (key == data.keys.end())
            return false;
        // operator[] makes the value when it is missing; a missing or string value counts as 0 and
        // turns into a DWORD.
        RegistryValue& value = key->second.values[RegistryFoldCase(name)];
        const std::uint32_t old = value.isDword ? value.dword : 0;
        value.name = std::string(name);
        value.isDword = true;
        value.text.clear();
        value.dword = change(old);
        return true;
    });
}

bool RegistryKey::SetString(std::string_view name, std::string_view value) const
{
    RegistryValue stored;
    stored.name = std::string(name);
    stored.text = std::string(value);
    return StoreValue(root_, path_, std::move(stored));
}

bool DeleteRegistryKey(RegistryRoot root, std::string_view path)
{
    const std::string normal = NormalisePath(path);
    // A missing key leaves the store as it is, even a store not made yet.
    if (normal.empty() || !Writable(root) || !RegistryKeyExists(root, normal))
        return false;
    const std::string folded = RegistryFoldCase(normal);
    return ModifyRegistryRoot(root, [&](RegistryRootData& data) {
        // Checked again under the lock, because another process may have deleted the key since the
        // check above.
        auto key = data.keys.find(folded);
        if (key == data.keys.end())
            return false;
        // As on Windows NT, a key with subkeys is not deleted.
        if (HasSubkeys(data, folded))
            return false;
        data.keys.erase(key);
        return true;
    });
}
