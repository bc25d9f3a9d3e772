// Load files open into their disassembly: one view per file, a binary image placed at the
// project's load address, failures shown as a message and an empty view.
#include "CPURegistersXMLPP2.h"
#include "DisassemblyLineMap.h"
#include "LoadFileFactory.h"
#include "Path.h"
#include <project/tests/QuietProjectHelpers.h>
#include "SectionDisassembler.h"
#include "STAPLParser.h"
#include "BuildLog.h"
#include "BuildLogItem.h"
#include "SystemMacros.h"
#include "TargetFileTypes.h"
#include "ToolRun.h"
#include "project/StandardProjectSystem.h"
#include "project/elements/ProjectElement.h"
#include "settings/PropertyClass.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class ListingDisassembler : public SectionDisassembler
{
public:
    void appendDisassembly(ProjectElement *, const QString &, uint64_t address, uint32_t size,
                           const unsigned char *data, QStringList &lines, DisassemblyLineMap &lineMap) override
    {
        lineMap.addLine(lines.size(), address, int(size));
        lines << QStringLiteral("%1: %2").arg(address, 8, 16, QLatin1Char('0'))
                     .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(data), int(size)).toHex()));
    }
};

class ViewHost : public LoadFileViewHost
{
public:
    void *showExistingView(const QString &path) override { return views.value(path); }
    LoadFileDisassemblyCodeEdit::Sources viewSources() override { return sources; }
    QString currentConfiguration() override { return "Debug"; }
    void *addView(std::unique_ptr<LoadFileDisassemblyCodeEdit> view, const QString &fileName) override
    {
        names << fileName;
        LoadFileDisassemblyCodeEdit *kept = view.get();
        views[view->path()] = kept;
        owned.push_back(std::move(view));
        return kept;
    }
    LoadFileDisassemblyCodeEdit::Sources sources;
    QMap<QString, LoadFileDisassemblyCodeEdit *> views;
    std::vector<std::unique_ptr<LoadFileDisassemblyCodeEdit>> owned;
    QStringList names;
};

class TargetFileTypesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system.newSolution(directory.path(), "S", 8);
        app = system.createProject(system.solution, "App", directory.path(), "Executable");
        host.sources = {&factory, &disassembler, &system, app,
                        [this](const QString &title, const QString &text) { messages << title + "|" + text; }};
        writeWholeFile(directory.filePath("image.bin"), "\x05\x20\xfe\xe7");
        writeWholeFile(directory.filePath("image.hex"), ":0400100001020304E2\n:00000001FF\n");
    }
    void TearDown() override { system.closeSolution(); }
    void setLoadAddress(const char *value)
    {
        system.setElementPropertyValue(app, system.findPropertyClass(QStringLiteral("external_load_address")),
                                       "Common", value);
    }

    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    StandardProjectSystem system{&macros, QString(), QStringList(), false, QString(), &helpers, "/opt/q"};
    ProjectElement *app = nullptr;
    LoadFileFactory factory;
    ListingDisassembler disassembler;
    ViewHost host;
    QStringList messages;
};

TEST_F(TargetFileTypesTest, ABinaryImageIsListedAtTheProjectsLoadAddressOnce)
{
    LoadFileFileType type(nullptr, FileType::Disassemble, "Binary", "bin", &host);
    setLoadAddress("0x08000000");
    auto *view = static_cast<LoadFileDisassemblyCodeEdit *>(type.open(Path(directory.filePath("image.bin")), nullptr));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text(), "08000000: 0520fee7");
    EXPECT_EQ(host.names, QStringList({"image.bin"}));
    EXPECT_EQ(type.open(Path(directory.filePath("image.bin")), nullptr), view);
    EXPECT_EQ(host.owned.size(), 1u);

    setLoadAddress("");
    LoadFileDisassemblyCodeEdit again(directory.filePath("image.bin"), "bin", nullptr, "Debug", host.sources);
    ASSERT_TRUE(again.load(true));
    EXPECT_EQ(again.text(), "00000000: 0520fee7");
}

TEST_F(TargetFileTypesTest, OtherFormatsIgnoreTheLoadAddress)
{
    setLoadAddress("0x08000000");
    LoadFileDisassemblyCodeEdit view(directory.filePath("image.hex"), "ihex", nullptr, "Debug", host.sources);
    ASSERT_TRUE(view.load(true));
    EXPECT_EQ(view.text(), "00000010: 01020304");
}

TEST_F(TargetFileTypesTest, AFailureShowsTheMessageAndLeavesTheViewEmpty)
{
    writeWholeFile(directory.filePath("bad.hex"), ":zz\n");
    LoadFileDisassemblyCodeEdit view(directory.filePath("bad.hex"), "ihex", nullptr, "Debug", host.sources);
    EXPECT_FALSE(view.load(true));
    EXPECT_TRUE(view.text().isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Disassembly failure|Disassembler returned status: ")) << messages[0].toStdString();
    EXPECT_FALSE(view.load(false));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(TargetFileTypesTest, TheOpenArgumentIsKeptByTheView)
{
    LoadFileFileType type(nullptr, FileType::Disassemble, "Binary", "bin", &host);
    auto *view = static_cast<LoadFileDisassemblyCodeEdit *>(type.open(Path(directory.filePath("image.bin")), app));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->openArgument(), app);
}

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
