/*
 * Tests a registry kept as files under the folder named by RegistryDirVariable, with one file per
 * root (RegistryRootFile). Keys are backslash paths, and key and value names ignore case. Writes
 * refuse when a root is unwritable, and every write rewrites the root file, so the tests cover
 * concurrent forked writers and a leftover temporary file. A damaged file is read line by line,
 * losing only bad lines and keeping a copy aside. The store folder is removed once no value is
 * left in either root.
 */
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Deep key path whose parents no test creates first; Create makes them, as the later
// RegistryKeyExists check on its second level shows.
constexpr const char* ProductKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2";

class RegistryTest : public ::testing::Test {
protected:
    // Each test gets its own empty store folder through the environment variable.
    RegistryTest() { setenv(RegistryDirVariable, store.Path().c_str(), 1); }
    ~RegistryTest() override
    {
        // Restores LocalMachine to writable, so a test that turns it off does not leave it off for
        // the next test.
        SetRegistryRootWritable(RegistryRoot::LocalMachine, true);
        unsetenv(RegistryDirVariable);
    }
    TempDir store;
};

TEST_F(RegistryTest, MissingKeyCannotBeOpened)
{
    // On an empty store neither the key nor any parent such as SOFTWARE exists.
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::LocalMachine, ProductKey, RegistryAccess::Query));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE"));
}

TEST_F(RegistryTest, CreatedKeysHoldDwordAndStringValues)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, ProductKey);
    ASSERT_TRUE(key);
    // 0x80000013 has the top bit set, so this checks that values above the signed 32-bit range
    // come back unsigned and unchanged.
    EXPECT_TRUE(key->SetDword("StateBits", 0x80000013));
    // The quote, backslash, control byte and byte above 0x7F check that the escaping in the stored
    // text round-trips.
    EXPECT_TRUE(key->SetString("Name", "Ann \"Quote\" \\ \x01 caf\xe9"));
    // Keys and value names ignore case, and parents exist.
    auto again = RegistryKey::Open(RegistryRoot::LocalMachine, "software\\MOORWISE software ltd\\wisterlea (vozo zivirezi) 1.2\\1.2",
                                   RegistryAccess::Query);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->QueryDword("statebits"), 0x80000013u);
    EXPECT_EQ(again->QueryString("NAME"), "Ann \"Quote\" \\ \x01 caf\xe9");
    // Reading a value as the wrong type gives nothing rather than a conversion.
    EXPECT_FALSE(again->QueryString("StateBits")) << "a DWORD is not a string";
    EXPECT_FALSE(again->QueryDword("Company"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Moorwise Software Ltd"));
    // The other root is separate.
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, ProductKey));
}

TEST_F(RegistryTest, KeyWithSubkeysIsNotDeleted)
{
    // "SOFTWARE\\A B" shares the text "SOFTWARE\\A" but is a sibling, so it must neither block
    // deleting A nor be deleted with it.
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\A\\B"));
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\A B"));
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A"));
    EXPECT_TRUE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A\\B"));
    EXPECT_TRUE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A"));
    // Deleting a key that is already gone reports false.
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\A B"));
}

TEST_F(RegistryTest, SubkeysAreFoundWhateverTheirCase)
{
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Uninstall\\Other"));
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Uninstaller"));
    // A trailing backslash is accepted, and Uninstaller, which only shares a prefix with
    // Uninstall, does not count as its subkey.
    EXPECT_TRUE(RegistryKeyHasSubkeys(RegistryRoot::LocalMachine, "software\\UNINSTALL\\"));
    EXPECT_FALSE(RegistryKeyHasSubkeys(RegistryRoot::LocalMachine, "SOFTWARE\\Uninstaller"));
    EXPECT_FALSE(RegistryKeyHasSubkeys(RegistryRoot::LocalMachine, "SOFTWARE\\Missing"));
}

// The store goes only when no value is left in either root.
TEST_F(RegistryTest, StoreIsRemovedOnlyWhenNoValueIsLeft)
{
    // The store is moved to a subfolder that does not exist yet, so the first call has nothing to
    // remove.
    const std::filesystem::path dir = store.Path() / "store";
    setenv(RegistryDirVariable, dir.c_str(), 1);
    EXPECT_FALSE(RemoveRegistryStoreWhenEmpty()) << "no store yet";

    auto user = RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Settings");
    ASSERT_TRUE(user && user->SetDword("v", 1));
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Moorwise Software Ltd"));
    // The CurrentUser value keeps the store, and the store stays readable afterwards.
    EXPECT_FALSE(RemoveRegistryStoreWhenEmpty());
    EXPECT_EQ(user->QueryDword("v"), 1u);

    ASSERT_TRUE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Software\\Settings"));
    // After the delete no value is left in either root, since LocalMachine holds only a key.
    store.Write("store/notes.txt", "someone else's");
    EXPECT_FALSE(RemoveRegistryStoreWhenEmpty()) << "the folder holds another file";
    // A root with keys but no values counts as empty: its file goes, while the folder stays for
    // the foreign file.
    EXPECT_FALSE(std::filesystem::exists(RegistryRootFile(RegistryRoot::LocalMachine)));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));

    std::filesystem::remove(dir / "notes.txt");
    // A key without values alone does not keep the store, so the whole folder is removed.
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Empty"));
    EXPECT_TRUE(RemoveRegistryStoreWhenEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(RegistryTest, UnwritableRootRefusesWritesAndKeepsValues)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, ProductKey);
    ASSERT_TRUE(key && key->SetDword("StateBits", 5));
    // With the root read-only, opening for Write fails and opening for Query works, and a key
    // opened earlier refuses SetDword and keeps 5.
    SetRegistryRootWritable(RegistryRoot::LocalMachine, false);
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::LocalMachine, ProductKey, RegistryAccess::Write));
    EXPECT_TRUE(RegistryKey::Open(RegistryRoot::LocalMachine, ProductKey, RegistryAccess::Query));
    EXPECT_FALSE(key->SetDword("StateBits", 7));
    EXPECT_EQ(key->QueryDword("StateBits"), 5u);
}

TEST_F(RegistryTest, OneDamagedValueLosesThatValueOnlyAndACopyIsKeptAside)
{
    // Stored form: a header line, then each key line followed by its values; "12x" is not a
    // number.
    const std::string stored = "armtour-registry 1\n"
                               "key \"Other\"\n"
                               "string \"Name\" \"Ann\"\n"
                               "key \"Product\"\n"
                               "dword \"Broken\" 12x\n"
                               "dword \"StateBits\" 18\n";
    const auto file = RegistryRootFile(RegistryRoot::LocalMachine);
    std::ofstream(file) << stored;
    // The damaged line costs only the value Broken; StateBits under the same key still reads 18.
    auto product = RegistryKey::Open(RegistryRoot::LocalMachine, "Product", RegistryAccess::Write);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->QueryDword("StateBits"), 18u);
    EXPECT_FALSE(product->QueryDword("Broken"));
    // The write rewrites the file, and Other still reading Ann afterwards shows that the rewrite
    // keeps the undamaged keys.
    ASSERT_TRUE(product->SetDword("StateBits", 19));
    auto other = RegistryKey::Open(RegistryRoot::LocalMachine, "Other", RegistryAccess::Query);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->QueryString("Name"), "Ann");
    EXPECT_EQ(product->QueryDword("StateBits"), 19u);
    // The copy is named by appending ".damaged" to the whole file name and holds the original text
    // unchanged.
    auto kept = file;
    kept += ".damaged";
    std::ifstream in(kept);
    std::stringstream keptText;
    keptText << in.rdbuf();
    EXPECT_EQ(keptText.str(), stored);
}

// One damaged-text case, with the single key and value expected to survive it.
struct DamagedStore {
    const char* name;
    const char* text;
    const char* survivingKey; // nullptr: no key survives
    const char* survivingValue;
};

class DamagedLines : public RegistryTest, public ::testing::WithParamInterface<DamagedStore> {};

TEST_P(DamagedLines, AreSkippedAndTheRestIsRead)
{
    // Parses text directly with no file; every case must be flagged damaged.
    const ParsedRegistryRoot parsed = ParseRegistryRoot(GetParam().text);
    EXPECT_TRUE(parsed.damaged);
    size_t values = 0;
    // Values are counted across all keys, so a value placed under the wrong key also fails.
    for (const auto& [folded, key] : parsed.data.keys)
        values += key.values.size();
    if (!GetParam().survivingKey) {
        EXPECT_EQ(values, 0u);
        return;
    }
    const auto key = parsed.data.keys.find(GetParam().survivingKey);
    ASSERT_NE(key, parsed.data.keys.end());
    EXPECT_EQ(values, 1u);
    EXPECT_TRUE(key->second.values.count(GetParam().survivingValue));
}

// Cases are named by their name field. In DwordTooLarge, 4294967296 is 2^32, one past the largest
// 32-bit value, and is dropped, while 4294967295 is kept.
INSTANTIATE_TEST_SUITE_P(
    Registry, DamagedLines,
    ::testing::Values(DamagedStore{"Empty", "", nullptr, nullptr},
                      DamagedStore{"WrongMagic", "wrong magic\nkey \"k\"\ndword \"ok\" 1\n", "k", "ok"},
                      // A value before any key belongs nowhere.
                      DamagedStore{"ValueBeforeAnyKey", "armtour-registry 1\ndword \"x\" 5\nkey \"k\"\ndword \"ok\" 1\n", "k", "ok"},
                      DamagedStore{"DwordTooLarge", "armtour-registry 1\nkey \"k\"\ndword \"x\" 4294967296\ndword \"ok\" 4294967295\n", "k", "ok"},
                      DamagedStore{"BadEscape", "armtour-registry 1\nkey \"k\"\nstring \"x\" \"\\q\"\ndword \"ok\" 1\n", "k", "ok"},
                      DamagedStore{"UnknownKind", "armtour-registry 1\nkey \"k\"\nblob \"x\" 1\ndword \"ok\" 1\n", "k", "ok"},
                      // The values under a damaged key line are not given to the key before it.
                      DamagedStore{"DamagedKeyLine", "armtour-registry 1\nkey \"k\"\ndword \"ok\" 1\nkey \"unterminated\ndword \"x\" 2\n", "k", "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, UndamagedStoreIsReadWhole)
{
    // The largest 32-bit value reads back exactly and leaves damaged false.
    const ParsedRegistryRoot parsed = ParseRegistryRoot("armtour-registry 1\nkey \"k\"\ndword \"x\" 4294967295\n");
    EXPECT_FALSE(parsed.damaged);
    EXPECT_EQ(parsed.data.keys.at("k").values.at("x").dword, 4294967295u);
}

TEST_F(RegistryTest, ConcurrentWritersLoseNoValue)
{
    // The key is created before forking, so each child only opens it and writes.
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::CurrentUser, "Shared"));
    // 4 writers of 25 values make 100 distinct names; if a writer rewrote the file from a stale
    // copy, some names would be missing at the end.
    constexpr int Writers = 4, Values = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        pid_t pid = fork();
        // A child reports failure through its exit status, and _exit ends it without running the
        // fixture's destructor or gtest's exit handling.
        if (pid == 0) {
            auto key = RegistryKey::Open(RegistryRoot::CurrentUser, "Shared", RegistryAccess::Write);
            for (int i = 0; i < Values; ++i)
                if (!key || !key->SetDword("v" + std::to_string(w) + "_" + std::to_string(i), static_cast<std::uint32_t>(i)))
                    _exit(1);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, "Shared", RegistryAccess::Query);
    ASSERT_TRUE(key);
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < Values; ++i)
            EXPECT_EQ(key->QueryDword("v" + std::to_string(w) + "_" + std::to_string(i)), static_cast<std::uint32_t>(i));
}

TEST_F(RegistryTest, UpdateChangesTheStoredValueAndNeedsTheKey)
{
    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, "Counts");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetString("n", "text"));
    // The string counts as 0, so 0 + 5 = 5; then "N" names the same value, giving 5 x 3 = 15.
    EXPECT_TRUE(key->UpdateDword("n", [](std::uint32_t v) { return v + 5; })) << "a string value counts as 0";
    EXPECT_TRUE(key->UpdateDword("N", [](std::uint32_t v) { return v * 3; }));
    EXPECT_EQ(key->QueryDword("n"), 15u);
    ASSERT_TRUE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Counts"));
    // Once the key is deleted the update fails and does not create the key again.
    EXPECT_FALSE(key->UpdateDword("n", [](std::uint32_t v) { return v + 1; }));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "Counts"));
}

TEST_F(RegistryTest, LeftoverTemporaryFileOfAKilledWriterIsCleanedUp)
{
    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, "Kept");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetDword("v", 1));
    // A half-written temporary file beside the root file, as a writer killed mid-write would leave
    // it.
    std::filesystem::path leftover = RegistryRootFile(RegistryRoot::CurrentUser);
    leftover += ".tmp";
    std::ofstream(leftover) << "half a file";
    // Deleting a missing key writes nothing; the next write clears the leftover.
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::CurrentUser, "Missing"));
    EXPECT_TRUE(std::filesystem::exists(leftover));
    // The next real write removes the leftover, and v still reading 1 shows the half file was not
    // taken as the store.
    EXPECT_TRUE(key->SetDword("w", 2));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(key->QueryDword("v"), 1u);
}

} // namespace
