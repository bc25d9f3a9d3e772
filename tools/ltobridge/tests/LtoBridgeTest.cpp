// ltobridge run from the installation over LLVM 14's libLTO on a Clang LTO build.
#include "LtoBridge.h"
#include "tools/resmake/tests/LtoLinkSupport.h"

#include <QDir>

using namespace ltotest;

namespace {

const QString libLto = QStringLiteral(QUENMARK_INSTALL_DIR "/llvm/bin/libLTO.so");
const QStringList clangOptions = {"--target=arm-none-eabi", "-mcpu=cortex-m3", "-mthumb", "-O2", "-c"};

void clang(const QString &source, const QString &object, bool lto)
{
    runIn("clang-14", clangOptions + (lto ? QStringList{"-flto"} : QStringList{}) + QStringList{source, "-o", object});
}

ToolResult bridge(const QStringList &arguments)
{
    return runInScratch(bin("ltobridge"), arguments);
}

} // namespace

TEST(LtoBridge, ClangLtoBuildLinksAndRuns)
{
    writeProject();
    clang("main.c", "cmain.o", true);
    clang("helper.c", "chelper.o", true);
    clang("start.c", "cstart.o", false);
    clang("lib.c", "clib.o", false);
    runIn("arm-none-eabi-ar", {"rcs", "libclib.a", "clib.o"});
    scratchFile("files.ind", "\"cstart.o\"\ncmain.o\nchelper.o\nlink.ld\nlibclib.a\n");
    // The build always gives "-fnoexceptions"; the LTO library takes the options it stands for.
    const ToolResult r = bridge({"-fnoexceptions", "-mcpu=cortex-m3", "-O2", libLto, "files.ind", "clink.ind", "clto.o"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The archive stands in the final link, the member it gave is not listed.
    EXPECT_EQ(readScratch("clink.ind"), "\"cstart.o\"\n\"libclib.a\"\n");
    EXPECT_TRUE(linksAndRuns("clto.o", "clink.ind", "cprog.elf"));
    clang("main.c", "nmain.o", false);
    clang("helper.c", "nhelper.o", false);
    scratchFile("plain.ind", "\"cstart.o\"\n\"nhelper.o\"\n\"libclib.a\"\n");
    EXPECT_TRUE(linksAndRuns("nmain.o", "plain.ind", "nprog.elf"));

    // Only bitcode and a keep symbol: the final-link list is created empty.
    scratchFile("bitcode.ind", "chelper.o\n");
    ASSERT_EQ(bridge({libLto, "bitcode.ind", "only.ind", "only.o", "helper"}).status, 0);
    EXPECT_EQ(readScratch("only.ind"), "");
    EXPECT_TRUE(runTool("arm-none-eabi-nm", {scratchPath("only.o")}).out.contains(" T helper\n"));
}

// A library that is a linker script: its object and archive reach the resolution, the script the final link.
TEST(LtoBridge, ALibraryScriptsInputsAreResolvedAndTheScriptIsLinked)
{
    writeProject();
    clang("main.c", "smain.o", true);
    clang("helper.c", "shelper.o", true);
    QDir().mkpath(scratchPath("clib"));
    clang("start.c", "clib/cstart.o", false);
    clang("lib.c", "clib.o", false);
    runIn("arm-none-eabi-ar", {"rcs", "clib/libclib.a", "clib.o"});
    scratchFile("clib/libstart.a", "INPUT(cstart.o) GROUP(libclib.a)\n");
    scratchFile("script.ind", "smain.o\nshelper.o\nclib/libstart.a\n");
    const ToolResult r = bridge({"-mcpu=cortex-m3", "-O2", libLto, "script.ind", "slink.ind", "slto.o"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(readScratch("slink.ind"), "\"clib/libstart.a\"\n");
    EXPECT_TRUE(linksAndRuns("slto.o", "slink.ind", "sprog.elf"));
}

// A keep name is one the final link starts from ("-u"): the start-up member defining it is taken,
// so main, which it calls, is kept.
TEST(LtoBridge, AKeepNameTakesTheArchiveMemberThatDefinesIt)
{
    writeProject();
    clang("main.c", "kmain.o", true);
    clang("helper.c", "khelper.o", true);
    clang("start.c", "kstart.o", false);
    runIn("arm-none-eabi-ar", {"rcs", "libkstart.a", "kstart.o"});
    scratchFile("keep.ind", "kmain.o\nkhelper.o\nlibkstart.a\n");
    const ToolResult r = bridge({"-O2", libLto, "keep.ind", "klink.ind", "klto.o", "vectors"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(runTool("arm-none-eabi-nm", {scratchPath("klto.o")}).out.contains(" T main\n"));
}

TEST(LtoBridge, CodeGeneratorOptionsComeInAFixedOrder)
{
    struct Case {
        QStringList options;
        const char *text;
    } cases[] = {
        {{}, "-lto-freestanding --disable-llvm-verifier -O0"},
        {{"-O3", "-O1"}, "-lto-freestanding --disable-llvm-verifier -O1"},
        // An empty "-opts" text still comes after its blank.
        {{"-opts", "", "-mstack-overflow-check"}, "-lto-freestanding --disable-llvm-verifier -O0  -mstack-overflow-check"},
        {{"-mstack-overflow-check", "-opts", "-x -y", "-S", "-disable-inlining", "-O2", "-fnoexceptions",
          "-float-abi=hard", "-ffunction-sections", "-fdata-sections", "-g", "-mcpu=cortex-m4"},
         "-lto-freestanding --disable-llvm-verifier --data-sections --function-sections --float-abi=hard "
         "-O2 -disable-inlining --filetype=asm -x -y -mstack-overflow-check"},
    };
    for (const Case &c : cases) {
        QList<QByteArray> words{"ltobridge"};
        for (const QString &option : c.options)
            words << option.toLatin1();
        words << "lib.so" << "in" << "out" << "obj";
        std::vector<char *> argv;
        for (QByteArray &word : words)
            argv.push_back(word.data());
        LtoBridge bridge;
        // The library does not exist: the run stops after the options were read.
        EXPECT_EQ(bridge.run(int(argv.size()), argv.data()), 1);
        EXPECT_EQ(bridge.codeGeneratorOptions(), QLatin1String(c.text)) << c.options.join(' ').toStdString();
    }
}

TEST(LtoBridge, FailuresEndWithStatusOne)
{
    const ToolResult usage = bridge({"-O2", "lib.so", "in", "out"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_TRUE(usage.err.startsWith("usage: ltobridge [options] 'LTO.dll'"));
    EXPECT_TRUE(usage.err.endsWith(" -disable-inlining    disable inlining\n"));
    EXPECT_EQ(bridge({"-g", "-opts"}).status, 1);

    const ToolResult noLibrary = bridge({scratchPath("none.so"), "in", "out", "obj"});
    EXPECT_EQ(noLibrary.status, 1);
    EXPECT_EQ(noLibrary.err, "failed to load " + scratchPath("none.so").toLocal8Bit() + "\n");
    // A library without the LTO interface: the first missing function is named, none is called.
    const QString zlib = QStringLiteral("libz.so.1");
    const ToolResult notLto = bridge({zlib, "in", "out", "obj"});
    EXPECT_EQ(notLto.status, 1);
    EXPECT_EQ(notLto.err, "lto_get_version not found in the LTO library\n");

    const ToolResult noList = bridge({libLto, "none.ind", "out.ind", "obj.o"});
    EXPECT_EQ(noList.status, 1);
    EXPECT_EQ(noList.err, "cannot access none.ind\n");
    scratchFile("absent.ind", "absent.o\n");
    const ToolResult noInput = bridge({libLto, "absent.ind", "out.ind", "obj.o"});
    EXPECT_EQ(noInput.status, 1);
    EXPECT_EQ(noInput.err, "cannot open absent.o\n");
    scratchFile("gap.ind", "\n");
    const ToolResult emptyName = bridge({libLto, "gap.ind", "out.ind", "obj.o"});
    EXPECT_EQ(emptyName.status, 1);
    EXPECT_EQ(emptyName.err, "cannot open \n");
    // A line longer than any read buffer is still one name.
    const QByteArray longName(40000, 'x');
    scratchFile("long.ind", longName + "\n");
    const ToolResult longLine = bridge({libLto, "long.ind", "out.ind", "obj.o"});
    EXPECT_EQ(longLine.status, 1);
    EXPECT_EQ(longLine.err, "cannot open " + longName + "\n");
}

// Every module the bridge creates and its code generator are disposed of before it ends: a stand-in
// library built here counts what was created and disposed and writes the counts when unloaded.
TEST(LtoBridge, ModulesAndTheCodeGeneratorAreDisposedOf)
{
    scratchFile("countinglto.c", R"(
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static int modules, modulesDisposed, generators, generatorsDisposed;
static const char code[] = "not really an object";
const char *lto_get_version(void) { return "counting"; }
int lto_module_is_object_file_in_memory(const void *b, size_t n) { return n >= 2 && memcmp(b, "BC", 2) == 0; }
void *lto_module_create_from_memory(const void *b, size_t n) { (void)b; (void)n; ++modules; return malloc(1); }
void lto_module_dispose(void *m) { ++modulesDisposed; free(m); }
unsigned lto_module_get_num_symbols(void *m) { (void)m; return 0; }
const char *lto_module_get_symbol_name(void *m, unsigned i) { (void)m; (void)i; return ""; }
unsigned lto_module_get_symbol_attribute(void *m, unsigned i) { (void)m; (void)i; return 0; }
void *lto_codegen_create(void) { ++generators; return malloc(1); }
void lto_codegen_dispose(void *g) { ++generatorsDisposed; free(g); }
int lto_codegen_add_module(void *g, void *m) { (void)g; (void)m; return getenv("REFUSE_MODULES") != NULL; }
int lto_codegen_set_debug_model(void *g, int d) { (void)g; (void)d; return 0; }
void lto_codegen_set_cpu(void *g, const char *c) { (void)g; (void)c; }
void lto_codegen_add_must_preserve_symbol(void *g, const char *s) { (void)g; (void)s; }
void lto_codegen_set_assembler_args(void *g, const char **a, int n) { (void)g; (void)a; (void)n; }
const void *lto_codegen_compile(void *g, size_t *n) { (void)g; *n = sizeof code; return code; }
void lto_codegen_debug_options(void *g, const char *o) { (void)g; (void)o; }
__attribute__((destructor)) static void report(void)
{
    FILE *f = fopen("counts.txt", "w");
    if (f) {
        fprintf(f, "modules %d/%d generators %d/%d\n", modulesDisposed, modules, generatorsDisposed, generators);
        fclose(f);
    }
}
)");
    runIn("gcc", {"-shared", "-fPIC", "-o", "libcountinglto.so", "countinglto.c"});
    scratchFile("one.bc", "BC one");
    scratchFile("two.bc", "BC two");
    scratchFile("bitcode2.ind", "one.bc\ntwo.bc\n");
    const ToolResult r = bridge({scratchPath("libcountinglto.so"), "bitcode2.ind", "counted.ind", "counted.o"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(readScratch("counts.txt"), "modules 2/2 generators 1/1\n");

    // A module the code generator does not take fails the run instead of leaving its code out.
    qputenv("REFUSE_MODULES", "1");
    const ToolResult refused = bridge({scratchPath("libcountinglto.so"), "bitcode2.ind", "refused.ind", "refused.o"});
    qunsetenv("REFUSE_MODULES");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.startsWith("Error the LTO library did not take the module")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.endsWith(" processing one.bc\n")) << refused.err.toStdString();
}
