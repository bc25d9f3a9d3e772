// Names, casts and members over a C++ program built at test time whose initialised data is the
// target's memory: symbols without debugging information, constants cast to arrays, storage
// re-typed as a structure, member paths, member functions listed beside the data members, and
// bit-fields stored and cast in their shared word.
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "Expression.h"
#include "MemorySnapshotEvaluator.h"
#include "debugger/variables/tests/ExpressionRows.h"

#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char *const operationsProgram = R"(struct Pair { int first; int second; };
struct Pair pair = {4, 9};
int x = 77;
short neg = -5;
int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
struct Shape {
    constexpr Shape(int s) : side(s) {}
    virtual int area() const { return side * side; }
    int perimeter() const { return 4 * side; }
    int side;
};
Shape square(3);
struct Fields { unsigned a : 3; unsigned b : 5; signed c : 4; unsigned d : 20; };
Fields fields = {5, 17, -3, 123456};
__asm__(".data\n.global word4\n.type word4, %object\n.size word4, 4\nword4: .word 0x12345678\n"
        ".global bytes12\n.type bytes12, %object\n.size bytes12, 12\nbytes12: .ascii \"abcdefghijkl\"\n.text\n");
int main() { return pair.first + x + neg + grid[1][1] + square.area() + square.perimeter() + fields.a; }
)";

class OperationsSnapshot : public MemorySnapshotEvaluator
{
public:
    using MemorySnapshotEvaluator::operand;
    explicit OperationsSnapshot(ElfDwarfFile &file) : MemorySnapshotEvaluator(file.dwarf.get())
    {
        addProgramImage(file.elf.get());
    }
    ExpressionValue evaluate(const QString &text)
    {
        std::unique_ptr<Expression> parsed = parse(text);
        return parsed->evaluate();
    }
    // "value : type" of a text, or the error's text.
    QString described(const QString &text)
    try {
        ExpressionValue value = evaluate(text);
        auto *variable = dynamic_cast<VarInfo *>(value.markerObject());
        if (!variable)
            return value.toString();
        return valueOf(variable).toString() + QLatin1String(" : ") + typeText(operand(variable)->entry);
    } catch (const ParserException &error) {
        return error.text();
    }
};

class MemberOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
            GTEST_SKIP() << "arm-none-eabi-gcc is needed";
        // Built once for all the tests.
        static const QString elf = buildArmProgram("operations", operationsProgram, {"-g", "-O0"}, true);
        ASSERT_FALSE(elf.isEmpty());
        file = std::make_unique<ElfDwarfFile>(Path(elf));
        file->open(true, 0, false, false, false, 0);
        ASSERT_TRUE(file->dwarf);
        evaluator = std::make_unique<OperationsSnapshot>(*file);
    }

    std::unique_ptr<ElfDwarfFile> file;
    std::unique_ptr<OperationsSnapshot> evaluator;
};

} // namespace

TEST_F(MemberOperationsTest, SymbolsCastsAndMemberPaths)
{
    OperationsSnapshot &v = *evaluator;
    const uint64_t pairAddress = file->elf->findSymbol("pair")->address();
    const struct { QString text, described; } cases[] = {
        // Data symbols without debugging information are typed by their size.
        {"word4", "305419896 : long"},
        {"sizeof bytes12", "12"},
        {"bytes12[11]", "108 : unsigned char"},
        // A constant address cast to an array is memory there; an int re-typed as a structure.
        {QStringLiteral("((int[2])%1)[1]").arg(pairAddress), "9 : int"},
        {"((Pair)x).first", "77 : int"},
        {"grid[1][1]", "5 : int"},
        {"((int *)grid)[4]", "5 : int"},
        {"sizeof(grid[1])", "12"},
        {"(unsigned char)x", "77 : unsigned char"},
        // Signed numbers keep their sign when they become floating.
        {"(float)neg", "-5 : float"},
        {"(double)-3", "-3 : double"},
        {"(int)neg", "-5 : int"},
        // A bit-field converts by its own bits, not by the word it shares.
        {"(unsigned)fields.d", "123456 : unsigned int"},
        {"(int)fields.c", "-3 : int"},
        {"(short)fields.b", "17 : short"},
        {"nowhere", "nowhere symbol not found"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(v.described(c.text), c.described) << c.text.toStdString();

    std::shared_ptr<VarInfo> pair = v.lookupSymbol("pair");
    EXPECT_EQ(v.valueOf(v.memberPath(pair.get(), {"second"}).markerObject()).toString(), QStringLiteral("9"));
    try {
        v.memberPath(pair.get(), {"third"});
        ADD_FAILURE() << "a missing member was found";
    } catch (const ParserException &error) {
        EXPECT_EQ(error.text(), QStringLiteral("unknown field third in type Pair"));
    }
    // A register layout makes a structure of bit-fields over the same word, stored as one word.
    RegisterType layout;
    layout.size = 4;
    layout.fields.push_back({QStringLiteral("low"), 0, 4});
    layout.fields.push_back({QStringLiteral("high"), 4, 4});
    const ExpressionValue bits = v.castValue(&layout, ExpressionValue(MarkerReference(v.lookupSymbol("x"))));
    EXPECT_EQ(v.valueOf(v.member(bits.markerObject(), "low").markerObject()).toString(), QStringLiteral("13"));
    EXPECT_EQ(v.valueOf(v.member(bits.markerObject(), "high").markerObject()).toString(), QStringLiteral("4"));
    EXPECT_TRUE(v.wholeStructureStore);
    UserType unknown(QStringLiteral("Nothing"));
    EXPECT_EQ(v.sizeOfType(&unknown).kind(), ExpressionValue::None);
    EXPECT_EQ(v.writes, 0);
}

TEST_F(MemberOperationsTest, MemberFunctionsBesideDataMembers)
{
    OperationsSnapshot &v = *evaluator;
    ExpressionRows rows{true};
    v.listVariable("square", "square", v.lookupSymbol("square").get(), &rows);
    // The virtual function is the one the object's table names; the other is the global of its
    // qualified name. Both show the names of the function symbols at their addresses.
    EXPECT_EQ(rows.rows, QStringList({"square=<struct>", "square._vptr$Shape=" + QString::number(
                                          v.readSized(v.lookupSymbol("square")->address, 4)),
                                      "square.area=Shape::area() const", "Shape::perimeter=Shape::perimeter() const",
                                      "square.side=3"}));
    rows.rows.clear();
    v.listVariable("main", "main", v.lookupSymbol("main").get(), &rows);
    EXPECT_EQ(rows.rows, QStringList({"main=main"}));
}

TEST_F(MemberOperationsTest, BitFieldStoresKeepTheirNeighbours)
{
    OperationsSnapshot &v = *evaluator;
    const uint64_t word = file->elf->findSymbol("fields")->address();
    ASSERT_EQ(v.readSized(word, 4), 0x1e240d8du);
    // Each store changes only its own field; out-of-range values keep their low bits.
    const struct { const char *text; int64_t readBack; uint64_t word; } stores[] = {
        {"fields.c = -7", -7, 0x1e24098d},
        {"fields.b = -2", 30, 0x1e2409f5},
        {"fields.a = 9", 1, 0x1e2409f1},
        {"fields.d = 0x12345678", 0x45678, 0x456789f1},
    };
    for (const auto &s : stores) {
        EXPECT_EQ(v.evaluate(s.text).toSigned(), s.readBack) << s.text;
        EXPECT_EQ(v.readSized(word, 4), s.word) << s.text;
    }
}
