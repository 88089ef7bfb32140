// The program started with a data folder on its command line.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A folder that is not a data set gets the message of a missing table
// file, and the folder named on the command line comes before the one
// the environment names.
TEST(DataFolderArgument, AFolderThatIsNoDataSetGetsTheMissingFileMessage)
{
    TempDir runtime, notData;
    const auto log = runtime.Path() / "messages.log";
    const std::string command = "cd " + notData.Path().string() + " && XDG_RUNTIME_DIR=" + runtime.Path().string() +
                                " ARMTOUR_REGISTRY_DIR=" + runtime.Path().string() +
                                " QT_QPA_PLATFORM=offscreen ARMTOUR_SCREEN=1024x768 ARMTOUR_AUDIO=none"
                                " ARMTOUR_DATA_DIR=" DEMO_DATA_DIR " ARMTOUR_MESSAGE_LOG=" +
                                log.string() + " timeout 30 " + PROGRAM_PATH + " . > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Wisterlea (Vozo Zivirezi) 1.2 Error|Cannot read data file - is Wisterlea (Vozo Zivirezi) "
                          "1.2 correctly installed?\n");
}

} // namespace
