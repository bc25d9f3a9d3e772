// The installed debugfold as the compile step runs it after a link-time-optimisation compile.
#include "ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray readelf(const QStringList &arguments)
{
    return runTool("/usr/bin/arm-none-eabi-readelf", arguments).out;
}

// The companion of an object compiled for link-time optimisation is a plain object that the final
// link takes: the early debug information under the usual names, none of the bitcode. Type units
// of C++ come in groups, which stay groups of the debug sections.
TEST(DebugFoldTest, WritesTheEarlyDebugInformationAsAPlainObjectAndRefusesWhatIsNoObject)
{
    QTemporaryDir directory;
    const struct {
        const char *source, *text, *function, *option;
    } cases[] = {{"main.c",
                  "int counter;\nstatic int twice(int x) { return 2 * x; }\nint main(void) { return twice(counter); }\n",
                  "twice", "-g"},
                 {"types.cpp",
                  "template <class T> struct Box { T v; T get() const { return v; } };\n"
                  "int use() { Box<int> b{2}; return b.get(); }\n",
                  "get", "-fdebug-types-section"}};
    QString object;
    for (const auto &c : cases) {
        const QString source = directory.filePath(c.source);
        QFile program(source);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(c.text);
        program.close();
        object = source + ".o";
        const QString debug = object + ".debug.o";
        ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-O2", "-g", c.option,
                                                         "-flto", "-c", source, "-o", object})
                      .status,
                  0);
        const ToolResult folded = runTool("debugfold", {object, debug});
        ASSERT_EQ(folded.status, 0) << folded.err.toStdString();

        const QByteArray sections = readelf({"-S", "-g", "-W", debug});
        for (const char *name : {" .debug_info ", " .rel.debug_info ", " .debug_abbrev ", " .debug_line "})
            EXPECT_TRUE(sections.contains(name)) << name << sections.toStdString();
        EXPECT_FALSE(sections.contains(".gnu.")) << sections.toStdString();
        EXPECT_EQ(sections.contains("COMDAT group section"), readelf({"-g", object}).contains("COMDAT group section"))
            << sections.toStdString();
        // The symbols that the optimised code's debug information refers to stay defined; the LTO marker goes.
        const QByteArray symbols = readelf({"-s", "-W", debug});
        EXPECT_FALSE(symbols.contains("__gnu_lto_slim")) << symbols.toStdString();
        for (const QByteArray &line : readelf({"-s", "-W", object}).split('\n'))
            if (line.contains(" WEAK ") && line.contains(" HIDDEN ")) {
                const QByteArray name = line.mid(line.lastIndexOf(' ') + 1);
                const int at = symbols.indexOf(" " + name + "\n");
                ASSERT_GE(at, 0) << name.toStdString() << symbols.toStdString();
                const int start = symbols.lastIndexOf('\n', at) + 1;
                const QByteArray kept = symbols.mid(start, at - start);
                EXPECT_TRUE(kept.contains(" WEAK ") && !kept.contains(" UND ")) << kept.toStdString();
            }
        // The linker takes it, and what it reads is the compiler's debug information of the source.
        const QString linked = object + ".linked.o";
        const ToolResult link = runTool("/usr/bin/arm-none-eabi-ld", {"-r", debug, "-o", linked});
        EXPECT_EQ(link.status, 0) << link.err.toStdString();
        const ToolResult dump = runTool("/usr/bin/arm-none-eabi-readelf", {"--debug-dump=info,line", linked});
        EXPECT_TRUE(dump.out.contains(c.source)) << dump.out.toStdString();
        EXPECT_TRUE(dump.out.contains(QByteArray(": ") + c.function + "\n")) << dump.out.toStdString();
        EXPECT_FALSE(dump.err.contains("arning")) << dump.err.toStdString();
    }

    const QString text = directory.filePath("notes.txt");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not an object\n");
    notes.close();
    const ToolResult refused = runTool("debugfold", {text, text + ".debug.o"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("is not an ELF object"));
    EXPECT_FALSE(QFile::exists(text + ".debug.o"));
    EXPECT_EQ(runTool("debugfold", {object}).status, 1) << "the output file is required";
}
}
