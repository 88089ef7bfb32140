#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* ProductKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2";

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { setenv(RegistryDirVariable, store.Path().c_str(), 1); }
    ~RegistryTest() override
    {
        SetRegistryRootWritable(RegistryRoot::LocalMachine, true);
        unsetenv(RegistryDirVariable);
    }
    TempDir store;
};

TEST_F(RegistryTest, MissingKeyCannotBeOpened)
{
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::LocalMachine, ProductKey, RegistryAccess::Query));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE"));
}

TEST_F(RegistryTest, CreatedKeysHoldDwordAndStringValues)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, ProductKey);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->SetDword("StateBits", 0x80000013));
    EXPECT_TRUE(key->SetString("Name", "Ann \"Quote\" \\ \x01 caf\xe9"));
    // Keys and value names ignore case, and parents exist.
    auto again = RegistryKey::Open(RegistryRoot::LocalMachine, "software\\MOORWISE software ltd\\wisterlea (vozo zivirezi) 1.2\\1.2",
                                   RegistryAccess::Query);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->QueryDword("statebits"), 0x80000013u);
    EXPECT_EQ(again->QueryString("NAME"), "Ann \"Quote\" \\ \x01 caf\xe9");
    EXPECT_FALSE(again->QueryString("StateBits")) << "a DWORD is not a string";
    EXPECT_FALSE(again->QueryDword("Company"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Moorwise Software Ltd"));
    // The other root is separate.
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, ProductKey));
}

TEST_F(RegistryTest, KeyWithSubkeysIsNotDeleted)
{
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\A\\B"));
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\A B"));
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A"));
    EXPECT_TRUE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A\\B"));
    EXPECT_TRUE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A"));
    EXPECT_FALSE(DeleteRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\A"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\A B"));
}

TEST_F(RegistryTest, UnwritableRootRefusesWritesAndKeepsValues)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, ProductKey);
    ASSERT_TRUE(key && key->SetDword("StateBits", 5));
    SetRegistryRootWritable(RegistryRoot::LocalMachine, false);
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::LocalMachine, ProductKey, RegistryAccess::Write));
    EXPECT_TRUE(RegistryKey::Open(RegistryRoot::LocalMachine, ProductKey, RegistryAccess::Query));
    EXPECT_FALSE(key->SetDword("StateBits", 7));
    EXPECT_EQ(key->QueryDword("StateBits"), 5u);
}

TEST_F(RegistryTest, DamagedStoreReadsAsEmptyAndIsKeptAside)
{
    std::ofstream(RegistryRootFile(RegistryRoot::LocalMachine)) << "armtour-registry 1\nkey \"unterminated\n";
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "unterminated"));
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::LocalMachine, ProductKey));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, ProductKey));
    auto kept = RegistryRootFile(RegistryRoot::LocalMachine);
    kept += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(RegistryTest, ParserRejectsMalformedLines)
{
    for (const char* text : {"", "wrong magic\n", "armtour-registry 1\ndword \"x\" 5\n",
                             "armtour-registry 1\nkey \"k\"\ndword \"x\" 4294967296\n",
                             "armtour-registry 1\nkey \"k\"\nstring \"x\" \"\\q\"\n",
                             "armtour-registry 1\nkey \"k\"\nblob \"x\" 1\n"})
        EXPECT_FALSE(ParseRegistryRoot(text)) << text;
    EXPECT_TRUE(ParseRegistryRoot("armtour-registry 1\nkey \"k\"\ndword \"x\" 4294967295\n"));
}

TEST_F(RegistryTest, ConcurrentWritersLoseNoValue)
{
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::CurrentUser, "Shared"));
    constexpr int Writers = 4, Values = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        pid_t pid = fork();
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

} // namespace
