/*
 * Checks that ExpandAppName substitutes the product name for the first APPNAME only and cuts
 * results to 255 characters.
 */
#include "platform/AppName.h"

#include <gtest/gtest.h>

TEST(AppNameTest, ExpandAppNameReplacesOnlyTheFirstOccurrence)
{
    EXPECT_EQ(ExpandAppName("APPNAME and APPNAME"), "Wisterlea (Vozo Zivirezi) 1.2 and APPNAME");
    EXPECT_EQ(ExpandAppName("no name here"), "no name here");
    EXPECT_EQ(ExpandAppName(std::string(300, 'x')).size(), 255u);
}
