// Globals of a C++ program built at test time found by plain and qualified names and by address,
// with names that are no global remembered as such.
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "DwarfGlobalLookup.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "base/link/Expression.h"
#include "MemorySnapshotEvaluator.h"
#include "QtPrinters.h"
#include "VariableListBuilder.h"

#include <QStandardPaths>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The globals differ in how they can be reached: depth through two namespaces, limit through its
// class, plain directly, and hidden not at all, as it is static. The handler pointer leads to tick
// for the test of symbols at a pointer.
const char *const lookupProgram = R"(
namespace outer { namespace inner { int depth = 3; } }
struct Config { static int limit; int x; };
int Config::limit = 7;
int plain = 5;
static int hidden = 9;
void tick() {}
void (*handler)() = tick;
int main() { handler(); return outer::inner::depth + Config::limit + plain + hidden; }
)";

// The program built once and opened with its debug information for each test.
class GlobalLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
            GTEST_SKIP() << "arm-none-eabi-gcc is needed";
        // The static local runs the build once for all tests of this fixture. Each test still
        // opens its own ElfDwarfFile, so one that clears the index or releases entries leaves the
        // others unaffected.
        static const QString elf = buildArmProgram("lookup", lookupProgram, {"-g", "-O0"}, true);
        ASSERT_FALSE(elf.isEmpty());
        file = std::make_unique<ElfDwarfFile>(Path(elf));
        file->open(true, 0, false, false, false, 0);
        // A fatal failure in SetUp keeps the test body from running, so the tests use file->dwarf
        // without checking it again.
        ASSERT_TRUE(file->dwarf);
    }
    std::unique_ptr<ElfDwarfFile> file;
};

TEST_F(GlobalLookupTest, NamesAndAddresses)
{
    DwarfGlobalLookup lookup(file->dwarf.get());
    // A null name marks parts that must give no global: hidden is not external, and outer::depth
    // leaves out the inner namespace.
    const struct { QStringList parts; const char *name; } cases[] = {
        {{"plain"}, "plain"},
        {{"outer", "inner", "depth"}, "depth"},
        {{"Config", "limit"}, "limit"},
        {{"hidden"}, nullptr},
        {{"outer", "depth"}, nullptr},
    };
    for (const auto &c : cases) {
        DwarfDebuggingInformationEntry *found = lookup.findGlobalCached(c.parts);
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.parts.join("::").toStdString();
            continue;
        }
        ASSERT_NE(found, nullptr) << c.parts.join("::").toStdString();
        EXPECT_EQ(found->name(), QString::fromLatin1(c.name));
        EXPECT_FALSE(DwarfGlobalLookup::isOptimizedAway(found));
        // The second question must give the very same entry, not just one of the same name.
        EXPECT_EQ(lookup.findGlobalCached(c.parts), found);
    }
    // The file keeps the answers, a name found to be no global too: another lookup over it gives
    // them even once the index is gone.
    file->dwarf->globalNames.clear();
    // Units are searched by plain name, so with the index empty the path to depth can be answered
    // only from the file's cache.
    DwarfGlobalLookup later(file->dwarf.get());
    EXPECT_EQ(later.findGlobalCached({"outer", "depth"}), nullptr);
    EXPECT_NE(later.findGlobalCached({"outer", "inner", "depth"}), nullptr);

    // The symbol table supplies the expected address independently of the debug information.
    const ElfSymbol *plain = file->elf->findSymbol(QStringLiteral("plain"));
    ASSERT_NE(plain, nullptr);
    DwarfDebuggingInformationEntry *at = lookup.variableAt(plain->address());
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->name(), QStringLiteral("plain"));
    // One byte further is still inside the int, but only the start address of a variable matches.
    EXPECT_EQ(lookup.variableAt(plain->address() + 1), nullptr);

    // Entries given back take the answers that point at them along.
    for (const auto &unit : file->dwarf->compileUnits)
        unit->releaseEntries();
    EXPECT_TRUE(file->dwarf->qualifiedNameCache.empty());
}

TEST_F(GlobalLookupTest, StaticMembersThroughAnObject)
{
    MemorySnapshotEvaluator evaluator(file->dwarf.get());
    DwarfDebuggingInformationEntry *config = file->dwarf->findType(QStringLiteral("Config"), 0);
    ASSERT_NE(config, nullptr);
    VarInfo object(&evaluator, DebugMarkerType::DataSpace, 0x20000100, config, 0, 8, 0, 0, false, 4);
    // locateMember changes the object in place. Asked for a static member, it must leave the
    // made-up address 0x20000100 and take the place and size of the variable itself.
    ASSERT_TRUE(evaluator.locateMember(&object, config->firstChild, QStringLiteral("limit"), nullptr, 0));
    DwarfDebuggingInformationEntry *limit = DwarfGlobalLookup(file->dwarf.get()).findGlobalCached({"Config", "limit"});
    ASSERT_NE(limit, nullptr);
    EXPECT_NE(limit->staticAddress(), 0u);
    // The position is held as an address plus an offset, so their sum is what has to match.
    EXPECT_EQ(object.address + uint64_t(object.offset), limit->staticAddress());
    EXPECT_EQ(object.size, 4);

    // Listed by its qualified name beside the object's own members.
    struct : VariableListBuilder
    {
        // Keeps only the expression of each row, in the order of the calls, which is what the
        // final comparison needs.
        void *addValue(const QString &, const QString &expression, const ExpressionValue &, const QString &,
                      const QString &) override
        {
            expressions << expression;
            return nullptr;
        }
        QStringList expressions;
    } rows;
    // The static member lies outside the object, so its four bytes need a region of their own
    // beside the object's eight.
    evaluator.regions = {{0x20000100, QByteArray(8, 0)}, {limit->staticAddress(), QByteArray(4, 0)}};
    // The first object was moved to the static member by locateMember, so the listing starts from
    // a new one.
    VarInfo whole(&evaluator, DebugMarkerType::DataSpace, 0x20000100, config, 0, 8, 0, 0, false, 4);
    evaluator.listVariable(QStringLiteral("c"), QStringLiteral("c"), &whole, &rows);
    // The static member is declared before x and is listed first, under its class name rather than
    // as c.limit.
    EXPECT_EQ(rows.expressions, (QStringList{"c", "Config::limit", "c.x"}));
}

TEST_F(GlobalLookupTest, SymbolAtAPointer)
{
    MemorySnapshotEvaluator evaluator(file->dwarf.get());
    // No regions are set in this test, so the value of handler has to come from the program image.
    evaluator.addProgramImage(file->elf.get());
    Expression *function = evaluator.parseCached(QStringLiteral("symbolat(handler)"), nullptr, false);
    ASSERT_NE(function, nullptr);
    const ExpressionValue value = function->evaluate();
    auto *shown = dynamic_cast<VarInfo *>(value.markerObject());
    // The cast gives null both for a missing marker and for one of another type, so this check
    // covers the two cases.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->entry->tag, 0x2eu);
    EXPECT_EQ(shown->entry->name(), QStringLiteral("tick"));
    // A pointer to Thumb code has bit 0 set while the entry holds the even address: 0x8001 must
    // compare as 0x8000.
    EXPECT_EQ(shown->address & ~1ull, shown->entry->lowAddress());

    // A data address lies in no function.
    Expression *data = evaluator.parseCached(QStringLiteral("symbolat(&plain)"), nullptr, false);
    ASSERT_NE(data, nullptr);
    // The kind of a default-constructed value stands for no answer.
    EXPECT_EQ(data->evaluate().kind(), ExpressionValue().kind());
}

// Enumeration constants are found by name as globals also in units whose own name tables list
// the other globals: clang's DWARF 5 ".debug_names" index, gcc's GNU pubnames flag.
TEST(GlobalLookupNameTableTest, EnumeratorsOfUnitsWithNameTablesAreGlobals)
{
    const QByteArray source = "enum Colour { red, green = 5 };\nenum Colour col = green;\n"
                              "int main(void) { return col; }\n";
    const struct { const char *compiler; QStringList flags; } builds[] = {
        {"clang-14", {"--target=arm-none-eabi", "-fuse-ld=lld", "-g", "-gdwarf-5", "-gpubnames"}},
        {"arm-none-eabi-gcc", {"-g", "-gdwarf-4", "-ggnu-pubnames"}},
    };
    for (const auto &build : builds) {
        SCOPED_TRACE(build.compiler);
        if (QStandardPaths::findExecutable(build.compiler).isEmpty())
            GTEST_SKIP() << build.compiler << " is needed";
        // The compiler's name is part of the file name, so the second build does not overwrite the
        // first.
        const QString elf = scratchPath(QStringLiteral("enums-%1.elf").arg(build.compiler));
        // Without the standard libraries there is no startup code, so main is named as the entry
        // point for the linker.
        const ToolResult built = runTool(build.compiler, QStringList{"-mcpu=cortex-m3", "-mthumb", "-nostdlib",
                                                                     "-Wl,--entry=main"} + build.flags +
                                                             QStringList{scratchFile("enums.c", source), "-o", elf});
        ASSERT_EQ(built.status, 0) << built.err.constData();
        ElfDwarfFile file{Path(elf)};
        file.open(true, 0, false, false, false, 0);
        ASSERT_TRUE(file.dwarf);
        DwarfGlobalLookup lookup(file.dwarf.get());
        DwarfDebuggingInformationEntry *green = lookup.findGlobalCached({"green"});
        ASSERT_NE(green, nullptr);
        // The tag shows that the enumerator itself was found and not the variable col, which is
        // initialized from it.
        EXPECT_EQ(green->tag, 0x28u);
        MemorySnapshotEvaluator evaluator(file.dwarf.get());
        evaluator.addProgramImage(file.elf.get());
        Expression *expression = evaluator.parseCached(QStringLiteral("green + red"), nullptr, false);
        ASSERT_NE(expression, nullptr);
        // As the first enumerator red is 0 and green is set to 5, so the sum is 5 only if both
        // names resolve.
        EXPECT_EQ(expression->evaluate().toSigned(), 5);
    }
}

} // namespace
