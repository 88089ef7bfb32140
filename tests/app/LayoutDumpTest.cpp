#include "app/LayoutDump.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

class LayoutDumpTest : public ProgramFixture {
protected:
    ~LayoutDumpTest() override { unsetenv(LayoutDumpVariable); }

    std::vector<QJsonObject> Lines() const
    {
        std::vector<QJsonObject> lines;
        std::ifstream in(dumpFile);
        for (std::string line; std::getline(in, line);) {
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line));
            EXPECT_TRUE(doc.isObject()) << line;
            lines.push_back(doc.object());
        }
        return lines;
    }
    static const QJsonObject* Find(const std::vector<QJsonObject>& lines, const char* name)
    {
        for (const QJsonObject& line : lines)
            if (line["objectName"].toString() == name)
                return &line;
        return nullptr;
    }

    std::string dumpFile = (runtime.Path() / "layout.jsonl").string();
};

TEST_F(LayoutDumpTest, NamesEachControlWithItsPlaceOnTheScreen)
{
    SetMachineFactsOverride(GoodMachine(1024, 768));
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    ATHomeWin->show();
    DumpLayout(dumpFile);

    const std::vector<QJsonObject> lines = Lines();
    const QJsonObject* window = Find(lines, "ATHomeWin");
    ASSERT_TRUE(window);
    EXPECT_EQ((*window)["geometry"].toArray(), (QJsonArray{0, 0, 1024, 768}));
    const QJsonObject* go = Find(lines, "GoButton");
    ASSERT_TRUE(go);
    EXPECT_EQ((*go)["window"].toString(), "TATHomeWin");
    EXPECT_EQ((*go)["text"].toString(), "Go");
    EXPECT_TRUE((*go)["visible"].toBool());
    EXPECT_TRUE((*go)["enabled"].toBool());
    EXPECT_GT((*go)["fontPixelHeight"].toInt(), 0);
    const QJsonArray box = (*go)["geometry"].toArray();
    EXPECT_GE(box[0].toInt(), 0);
    EXPECT_LE(box[0].toInt() + box[2].toInt(), 1024);
    EXPECT_LE(box[1].toInt() + box[3].toInt(), 768);
    const QJsonObject* explore = Find(lines, "ATExplore");
    ASSERT_TRUE(explore);
    EXPECT_FALSE((*explore)["visible"].toBool());
}

TEST_F(LayoutDumpTest, EachChangeOfScreenWritesADumpOnlyWhenAsked)
{
    StartProgram();
    ATHomeWin->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(std::ifstream(dumpFile).good()) << "no variable, no file";

    setenv(LayoutDumpVariable, dumpFile.c_str(), 1);
    StartLayoutDump();
    ATHomeWin->hide();
    ATHomeWin->show();
    QCoreApplication::processEvents();
    const std::vector<QJsonObject> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // One show and one hide settle into one dump.
    for (const QJsonObject& line : lines)
        EXPECT_EQ(line["dump"], lines.front()["dump"]);
    const QJsonObject* window = Find(lines, "ATHomeWin");
    ASSERT_TRUE(window);
    EXPECT_TRUE((*window)["visible"].toBool());
}

} // namespace
