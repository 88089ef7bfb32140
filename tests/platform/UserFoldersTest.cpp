/*
 * Checks how UserDataHome and HomeFolder are found from the environment, with ScopedEnv setting or
 * unsetting a variable for the test's scope.
 */
#include "platform/UserFolders.h"
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct DataHomeCase {
    const char* xdg; // nullptr: unset
    const char* expected;
};

class UserDataHomeTest : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(UserDataHomeTest, TakesAnAbsoluteXdgDataHomeElseTheHomesLocalShare)
{
    ScopedEnv home("HOME", "/home/ann");
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    EXPECT_EQ(UserDataHome(), GetParam().expected);
}

// A relative or empty XDG_DATA_HOME is ignored like an unset one, falling back to HOME plus
// ".local/share".
INSTANTIATE_TEST_SUITE_P(Settings, UserDataHomeTest,
                         ::testing::Values(DataHomeCase{"/data/ann", "/data/ann"},
                                           DataHomeCase{"share", "/home/ann/.local/share"},
                                           DataHomeCase{"", "/home/ann/.local/share"},
                                           DataHomeCase{nullptr, "/home/ann/.local/share"}));

TEST(HomeFolder, WithoutHomeComesFromTheAccount)
{
    // With HOME unset, HomeFolder must still give a non-empty absolute path.
    ScopedEnv home("HOME", nullptr);
    const std::filesystem::path found = HomeFolder();
    EXPECT_TRUE(found.is_absolute()) << found;
    EXPECT_FALSE(found.empty());
}

} // namespace
