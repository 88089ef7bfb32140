/*
 * Tests the single bits kept in the stored StateBits value under the product key. A write changes
 * only its own bit. A missing key reads clear and is never created by a write, while an existing
 * key without the value gets one. A root that cannot be written keeps the old value and shows no
 * message.
 */
#include "app/ProgramState.h"
#include "app/StateBits.h"
#include "platform/Registry.h"
#include "support/ProgramFixture.h"

namespace {

class StateBitsTest : public ProgramFixture {
protected:
    // The bit functions work under RegistryKeyPath, so each test points it at the product key
    // before it runs.
    StateBitsTest() { RegistryKeyPath = ProductRegistryKey; }
};

TEST_F(StateBitsTest, WritesChangeOnlyTheirOwnBit)
{
    // The high bit 0x80000000 matches no named bit and survives every write.
    CreateProductKey(0x80000001u);
    EXPECT_TRUE(ReadStateBit(NoHelpAtStartBit));
    EXPECT_FALSE(ReadStateBit(MusicOffBit));
    WriteStateBit(MusicOffBit, true);
    EXPECT_EQ(StoredStateBits(), 0x80000003u);
    WriteStateBit(NoHelpAtStartBit, false);
    EXPECT_EQ(StoredStateBits(), 0x80000002u);
    EXPECT_TRUE(ReadStateBit(MusicOffBit));
}

TEST_F(StateBitsTest, MissingKeyReadsClearAndIsNeverCreated)
{
    EXPECT_FALSE(ReadStateBit(CaptionsBit));
    WriteStateBit(CaptionsBit, true);
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, ProductRegistryKey));
    // Once the key exists, the first write creates the value. CaptionsBit alone gives 16.
    CreateProductKey(std::nullopt);
    EXPECT_FALSE(ReadStateBit(CaptionsBit)) << "no value yet";
    WriteStateBit(CaptionsBit, true);
    EXPECT_EQ(StoredStateBits(), 16u);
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
