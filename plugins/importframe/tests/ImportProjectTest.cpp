// The importer base's XML and path utilities, and the frame's exports.
#include "ImportTestHost.h"

#include <ImportPluginExports.h>
#include <ImportPluginLibrary.h>

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <toolchain/arm/ARMProjectSystem.h>

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Makes the abstract importer base instantiable, so that its helpers can be tested without a real
// importer; the import itself yields nothing.
class Utilities : public ImportProject
{
public:
    using ImportProject::ImportProject;
    QString importProject(const QString &, QString &) override { return QString(); }
};

// Gives each test a fresh temporary folder, host and document.
class ImportProjectTest : public ::testing::Test
{
protected:
    // The returned element points into the document member, so a second parse in the same test
    // replaces the tree behind it. Malformed text fails the test but does not stop it.
    QDomElement parse(const char *text)
    {
        EXPECT_TRUE(document.setContent(QByteArray(text)));
        return document.documentElement();
    }

    QTemporaryDir work;
    // Must stay before utilities, which takes a pointer from it: members are built in this order
    // and destroyed in reverse.
    ImportTestHost host{QString()};
    Utilities utilities{host.helpers.get()};
    QDomDocument document;
};

TEST_F(ImportProjectTest, ChildElementsAreFoundByTagAndPathAmongDirectChildrenOnly)
{
    // Three elements are called b, but only the last is a direct child of r. Its child "deep"
    // shows that the ones under a and x were passed over.
    const QDomElement root = parse("<r><a><b><c>1</c></b></a><x><b/></x><a id='2'/><b><deep><c/></deep></b></r>");
    EXPECT_EQ(utilities.findChildElement(root, QStringLiteral("b")).firstChildElement().tagName(), "deep");
    EXPECT_TRUE(utilities.findChildElement(root, QStringLiteral("c")).isNull()) << "no descent";
    EXPECT_EQ(utilities.findChildElement(root, QStringList{"a", "b", "c"}).text(), "1");
    // A path without steps ends where it began.
    EXPECT_EQ(utilities.findChildElement(root, QStringList()), root);
    // The second step is missing below the first "a"; a "c" deeper down elsewhere does not count.
    EXPECT_TRUE(utilities.findChildElement(root, QStringList{"x", "c"}).isNull());
    const QList<QDomElement> all = utilities.findChildElements(root, QStringLiteral("a"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].attribute("id"), "2");
}

TEST_F(ImportProjectTest, FieldsAreTextContentOnlyWhenItComesFirst)
{
    // The text in Commented follows a comment node, so it is not the first child and the field
    // reads as empty, just like an absent one.
    const QDomElement root = parse("<r><Name>uv</Name><Empty/><Commented><!-- c -->text</Commented></r>");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Name")), "uv");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Empty")), "");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Commented")), "");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Missing")), "");
}

TEST_F(ImportProjectTest, PathsGetForwardSlashesAndLoseOneTrailingSeparator)
{
    const struct {
        const char *written;
        const char *fixed;
    } cases[] = {{"..\\src\\inc\\", "../src/inc"}, {"a/b//", "a/b/"}, {"\\", ""}, {"plain", "plain"}};
    for (const auto &each : cases)
        EXPECT_EQ(utilities.fixPath(QString::fromLatin1(each.written)), each.fixed) << each.written;
}

TEST_F(ImportProjectTest, UnreadableAndMalformedFilesGiveTheirMessage)
{
    QDomDocument loaded;
    const QString missing = work.filePath("missing.uvprojx");
    EXPECT_EQ(utilities.loadXML(missing, loaded), "Cannot open " + missing + " for reading");
    const QString truncated = work.filePath("truncated.cprj");
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<cprj>\n  <target Dname=\"ARMCM3\">\n");
    file.close();
    const QString message = utilities.loadXML(truncated, loaded);
    EXPECT_TRUE(message.startsWith(truncated + ": ")) << message.toStdString();
    EXPECT_TRUE(message.contains(" line: 3 column: 1")) << message.toStdString();
    // An empty message means success, and the document is then filled.
    EXPECT_EQ(utilities.loadXML(QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/hello.duz"), loaded), "");
    EXPECT_EQ(loaded.documentElement().tagName(), "solution");
}

TEST_F(ImportProjectTest, TheExternalConfigurationInheritsFromBothNames)
{
    ImportProjectHelperFunctions *helpers = host.helpers.get();
    ProjectElement *solution = helpers->newSolution("S", work.path(), 8);
    for (const char *name : {"Debug", "Release", "Flash", "Both"}) {
        auto *configuration = new ProjectElement(host.system.get(), &host.macros, "configuration");
        configuration->setAttribute("Name", name);
        // The names are listed in the opposite order to the query below, so the lookup must not
        // depend on it.
        if (std::strcmp(name, "Both") == 0)
            configuration->setAttribute("inherited_configurations", "Flash;Debug");
        helpers->appendElement(solution, configuration);
    }
    // The inheritance was given only as attribute text, so it is resolved once the configurations
    // are in place.
    host.system->rebuildInheritedConfigurations(solution);
    EXPECT_EQ(utilities.getExternalConfiguration(solution, "Debug", "Flash"), "Both");
    // No configuration inherits from this pair, which gives an empty name rather than one of the
    // two.
    EXPECT_EQ(utilities.getExternalConfiguration(solution, "Debug", "Release"), "");
    helpers->closeSolution();
}

// The stack and heap of the GNU ld scripts the microcontroller families ship, each in its own
// words; what a script does not set stays unset (-1).
TEST_F(ImportProjectTest, LinkerScriptsGiveTheStackAndHeapTheyAskFor)
{
    // A size of 0 is a value the script asks for and differs from -1. In the third case both sizes
    // come from the options, in two spellings of --defsym: 0x800 and 2K each give 2048 and win
    // over the script's 0x0400.
    const struct
    {
        const char *script;
        const char *options;
        qint64 stack;
        qint64 heap;
    } cases[] = {
        // STM32CubeIDE and Atollic, after an ENTRY line and with comments between.
        {"ENTRY(Reset_Handler)\n_Min_Heap_Size = 0x0; /* heap */\n_Min_Stack_Size = 0x80; /* stack */\n"
         "MEMORY\n{\n  RAM (xrw) : ORIGIN = 0x20000000, LENGTH = 8K\n}\n",
         "", 0x80, 0},
        // Kinetis: the symbol the link may define, else the script's own value.
        {"HEAP_SIZE  = DEFINED(__heap_size__)  ? __heap_size__  : 0x0400;\n"
         "STACK_SIZE = DEFINED(__stack_size__) ? __stack_size__ : 0x0400;\n",
         "", 0x400, 0x400},
        {"HEAP_SIZE  = DEFINED(__heap_size__)  ? __heap_size__  : 0x0400;\n"
         "STACK_SIZE = DEFINED(__stack_size__) ? __stack_size__ : 0x0400;\n",
         "-Xlinker;--defsym=__stack_size__=0x800;-Wl,--defsym,__heap_size__=2K", 0x800, 2048},
        // CMSIS device scripts; sizes with a unit; a value written in decimal and in octal.
        {"__STACK_SIZE = 0x00000400;\n__HEAP_SIZE  = 3K;\n", "", 0x400, 3072},
        {"__Main_Stack_Size = 1024 ;\nPROVIDE ( _Main_Stack_Size = __Main_Stack_Size ) ;\n", "", 1024, -1},
        {"PROVIDE(_Min_Stack_Size = 0400);\n", "", 256, -1},
        // Inside SECTIONS, an expression, or nothing at all: not the program's sizes.
        {"SECTIONS\n{\n  _Min_Stack_Size = 0x400;\n}\n_Min_Heap_Size = 0x100 + 0x100;\n", "", -1, -1},
        {"/* only a comment _Min_Stack_Size = 0x400; */\n", "", -1, -1},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.script);
        const QString path = work.filePath("app.ld");
        QFile file(path);
        // The cases share one file name, so truncation keeps the rest of a longer script out of
        // the next case.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(each.script);
        // Closing writes out the buffered text before the script is read by name.
        file.close();
        const ImportProject::RuntimeMemory sizes =
            ImportProject::linkerScriptRuntimeMemory(path, ImportProject::linkerSymbolDefinitions(each.options));
        EXPECT_EQ(sizes.stack, each.stack);
        EXPECT_EQ(sizes.heap, each.heap);
    }
    // A script that cannot be opened counts as one that sets nothing.
    EXPECT_EQ(ImportProject::linkerScriptRuntimeMemory(work.filePath("missing.ld")).stack, -1);
}

TEST_F(ImportProjectTest, GivingBackNoImporterDoesNothing)
{
    // Deleting a null pointer has no effect, so the export needs no check.
    delImporter(nullptr);
    EXPECT_FALSE(g_darkIconThemeEnabled);
}

TEST_F(ImportProjectTest, APluginThatMakesNoImporterIsRefusedAndUnloaded)
{
    ImportPluginLibrary library(QStringLiteral(NULL_IMPORTER_PLUGIN));
    // Loading has to succeed first, so that the null below comes from the plug-in and not from a
    // missing library.
    ASSERT_TRUE(library.isLoaded()) << library.loadError().toStdString();
    EXPECT_EQ(library.makeImporter(host.helpers.get(), QStringLiteral("Eclipse")), nullptr);
}

} // namespace
