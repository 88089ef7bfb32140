#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "program/ProgramState.h"
#include "program/StateBits.h"
#include "support/PollUntil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class StateBitsTest : public ::testing::Test {
protected:
    StateBitsTest()
    {
        setenv(RegistryDirVariable, registry.Path().c_str(), 1);
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return BoxOk;
        });
        RegistryKeyPath = ProductRegistryKey;
    }
    ~StateBitsTest() override
    {
        ResetProgramState();
        SetMessageBoxResponder({});
        unsetenv(RegistryDirVariable);
    }

    // The program's key with a StateBits value, as Setup leaves it.
    void CreateProductKey(std::optional<std::uint32_t> stateBits)
    {
        auto key = RegistryKey::Create(RegistryRoot::LocalMachine, ProductRegistryKey);
        ASSERT_TRUE(key);
        if (stateBits)
            key->SetDword("StateBits", *stateBits);
    }
    std::optional<std::uint32_t> StoredStateBits() const
    {
        auto key = RegistryKey::Open(RegistryRoot::LocalMachine, ProductRegistryKey, RegistryAccess::Query);
        return key ? key->QueryDword("StateBits") : std::nullopt;
    }

    TempDir registry;
    std::vector<MessageBoxRequest> messages;
};

TEST_F(StateBitsTest, WritesChangeOnlyTheirOwnBit)
{
    CreateProductKey(0x80000001u);
    EXPECT_TRUE(ReadStateBit(NoHelpAtStartBit));
    EXPECT_FALSE(ReadStateBit(MusicOffBit));
    WriteStateBit(MusicOffBit, true);
    EXPECT_EQ(StoredStateBits(), 0x80000003u);
    WriteStateBit(NoHelpAtStartBit, false);
    EXPECT_EQ(StoredStateBits(), 0x80000002u);
    EXPECT_TRUE(ReadStateBit(MusicOffBit));
}

TEST_F(StateBitsTest, MissingKeyReadsClearAndIsCreatedByTheFirstWrite)
{
    EXPECT_FALSE(ReadStateBit(CaptionsBit));
    WriteStateBit(CaptionsBit, true);
    EXPECT_EQ(StoredStateBits(), 16u);
    EXPECT_TRUE(ReadStateBit(CaptionsBit));
}

TEST_F(StateBitsTest, KeyWithoutAValueReadsClear)
{
    CreateProductKey(std::nullopt);
    EXPECT_FALSE(ReadStateBit(CaptionsBit));
    WriteStateBit(CaptionsBit, true);
    EXPECT_EQ(StoredStateBits(), 16u);
}

// Shutdown clears the key path: a late write must not land in the root.
TEST_F(StateBitsTest, ClearedKeyPathWritesNothing)
{
    RegistryKeyPath.clear();
    WriteStateBit(MusicOffBit, true);
    EXPECT_FALSE(std::filesystem::exists(RegistryRootFile(RegistryRoot::LocalMachine)));
    EXPECT_FALSE(ReadStateBit(MusicOffBit));
}

TEST_F(StateBitsTest, UnwritableKeyKeepsItsValueSilently)
{
    CreateProductKey(4u);
    SetRegistryRootWritable(RegistryRoot::LocalMachine, false);
    WriteStateBit(MusicOffBit, true);
    SetRegistryRootWritable(RegistryRoot::LocalMachine, true);
    EXPECT_EQ(StoredStateBits(), 4u);
    EXPECT_TRUE(messages.empty());
}

// Whether the process waits for a file lock: /proc/locks lists a blocked
// request as "N: -> FLOCK ADVISORY WRITE <pid> ...".
bool WaitsForALock(pid_t pid)
{
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, arrow, kind, mode, access;
        long owner = 0;
        if (fields >> number >> arrow >> kind >> mode >> access >> owner && arrow == "->" && owner == pid)
            return true;
    }
    return false;
}

bool ReadableWithin(int fd, int ms)
{
    pollfd wait{fd, POLLIN, 0};
    return ::poll(&wait, 1, ms) == 1;
}

bool ExitedCleanly(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program and Setup (or two sessions) setting their own bits at once:
// every bit set by either is there at the end. The first writer is held
// after it has read the value and set its bit, before it writes the value
// back; the second writes meanwhile. Without the store's lock the first
// would then write its stale copy over the second's bit.
TEST_F(StateBitsTest, TwoProcessesWritingBitsLoseNone)
{
    CreateProductKey(0u);
    int reached[2], release[2];
    ASSERT_EQ(::pipe(reached), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t first = fork();
    if (first == 0) {
        SetRegistryWriteHook([&](const RegistryRootData& changed) {
            const auto key = changed.keys.find(RegistryFoldCase(ProductRegistryKey));
            if (key == changed.keys.end() || !key->second.values.count(RegistryFoldCase("StateBits")) ||
                !(key->second.values.at(RegistryFoldCase("StateBits")).dword & MusicOffBit))
                return;
            char byte = 0;
            if (::write(reached[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) != 1)
                _exit(2);
        });
        WriteStateBit(MusicOffBit, true);
        _exit(0);
    }
    ASSERT_GT(first, 0);
    const bool held = ReadableWithin(reached[0], 10000);
    EXPECT_TRUE(held) << "the first writer never came to write its bit back";

    const pid_t second = fork();
    if (second == 0) {
        WriteStateBit(CaptionsBit, true);
        _exit(0);
    }
    ASSERT_GT(second, 0);
    // The second writer must wait for the first; with no lock it is done.
    int secondStatus = 0;
    bool secondEnded = false;
    EXPECT_TRUE(PollUntil([&] {
        secondEnded = ::waitpid(second, &secondStatus, WNOHANG) == second;
        return secondEnded || WaitsForALock(second);
    })) << "the second writer neither waited for the lock nor wrote";

    const char byte = 0;
    EXPECT_EQ(::write(release[1], &byte, 1), 1);
    int firstStatus = 0;
    ::waitpid(first, &firstStatus, 0);
    if (!secondEnded)
        ::waitpid(second, &secondStatus, 0);
    EXPECT_TRUE(ExitedCleanly(firstStatus));
    EXPECT_TRUE(ExitedCleanly(secondStatus));
    for (int fd : {reached[0], reached[1], release[0], release[1]})
        ::close(fd);
    EXPECT_EQ(StoredStateBits(), MusicOffBit | CaptionsBit);
}

} // namespace
