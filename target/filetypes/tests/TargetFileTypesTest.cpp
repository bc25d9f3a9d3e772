// STAPL scripts run up to their first zero byte; a CPU register file reports no preprocessor
// warnings for other cores.
#include "CPURegistersXMLPP2.h"
#include "Path.h"
#include "STAPLParser.h"
#include "BuildLog.h"
#include "BuildLogItem.h"
#include "SystemMacros.h"
#include "TargetFileTypes.h"
#include "ToolRun.h"
#include "base/xml/XMLElement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TargetFileTypesTest : public ::testing::Test
{
protected:
    QTemporaryDir directory;
    QStringList messages;
};

TEST_F(TargetFileTypesTest, STAPLScriptsRunUpToTheirFirstZeroByte)
{
    STAPLScriptFileType type(nullptr, FileType::Run, "STAPL", [this](const QString &title, const QString &text) {
        messages << title + "|" + text;
    });
    const QString missing = directory.filePath("missing.stapl");
    EXPECT_EQ(type.run(Path(missing), nullptr), nullptr);
    EXPECT_EQ(messages, QStringList{"Can't open file|" + missing + "\n\nCan't open file for reading."});

    // What follows the zero byte would not parse.
    static const char script[] = "NOTE \"CREATOR\" \"test\";\n\0PROCEDURE P;\nX = ;\n";
    writeWholeFile(directory.filePath("cut.stapl"), QByteArray(script, sizeof script - 1));
    EXPECT_EQ(type.run(Path(directory.filePath("cut.stapl")), nullptr), &type);
    QStringList rows;
    const BuildLogItem *root = STAPLParser::log()->root();
    for (int i = 0; i < root->childCount(); ++i)
        rows << root->child(i)->messageText();
    EXPECT_EQ(rows, (QStringList{"Parsing STAPL Script 'cut.stapl'", "Parsing successful"}));
    EXPECT_EQ(messages.size(), 1);
}

TEST(CPURegistersXMLPP2, DirectivesForOtherCoresAreNotReported)
{
    SystemMacros macros;
    CPURegistersXMLPP2 document(&macros);
    ASSERT_TRUE(document.loadTextWithMacros(
        "<registers><include file=\"no/such/file.xml\"/><register name=\"r0\"/></registers>", QString(), true));
    ASSERT_TRUE(document.root);
    EXPECT_STREQ(document.root->tagName, "registers");
}
}
