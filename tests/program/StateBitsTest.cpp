#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "program/ProgramState.h"
#include "program/StateBits.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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

} // namespace
