// Type texts and sizes of a C++ program built at test time, beside gdb-multiarch's whatis and
// sizeof on the same ELF file. Where the views' texts follow the debugger's own conventions the
// table says so; the declaration texts are gdb's whatis and ptype, in C++ and in C; sizes always
// agree.
#include "DebuggerTestPrograms.h"
#include "DwarfCompilationUnit.h"
#include "DwarfDeclarationText.h"
#include "DwarfFile.h"
#include "OfflineDwarfTypeQueries.h"
#include "ElfDwarfFile.h"
#include "QtPrinters.h"

#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

const char *const typeProgram = R"(
namespace N { struct O { struct I { int deep; char tag; }; }; }
struct Point { int x, y; };
union Either { int i; float f; double d; };
struct Flags { unsigned a : 3; unsigned b : 5; int c; };
enum Colour { Red, Green = 5 };
struct Base { int b; virtual int f() { return b; } };
struct Derived : Base { int d; int f() override { return d; } };
typedef Point PointT;
Point points[3];
int matrix[3][4];
const char *text = "hi";
extern char *const fixed = nullptr;
Either either;
Flags flags;
Colour colour = Green;
Derived derived;
PointT alias;
volatile int counter;
void (*handler)(int, char *);
N::O::I inner;
Point *pp = &points[1];
unsigned long long big;
double ratio;
struct Holder { struct { int anon; short more; } part; } holder;
namespace { struct Hidden { int h; }; }
Hidden hidden;
struct Counter { int count; int next(); static int shared; };
int Counter::shared = 1;
int Counter::next() { return ++count; }
const char *const names[2] = {"a", "b"};
char *(*maker)(int);
int (*rows)[4] = matrix;
int main() { return derived.f() + counter + *text + fixed[0] + hidden.h + names[0][0] + (rows != 0); }
)";

// A C program's types: the struct keyword, bounds of tables of a typedef's constant type.
const char *const cProgram = R"(
typedef unsigned long UNS_32_BITS;
enum colour { red, green };
struct timer { unsigned long period; const char *name; struct timer *next; };
typedef struct timer *TimerHandle_t;
static const UNS_32_BITS table[4] = {1, 2, 3, 4};
unsigned char buffer[256];
struct timer timers[2];
TimerHandle_t current = &timers[1];
enum colour shade;
union { int i; char c[4]; } either;
short (*pick)(void);
int main(void) { return (int)table[shade] + buffer[1] + (current != 0) + either.i + (pick != 0); }
)";

// Variables of the two programs whose declaration texts are compared with gdb's whatis and ptype.
const struct { bool cpp; const char *variable; } declarationTable[] = {
    {true, "points"}, {true, "matrix"}, {true, "text"}, {true, "fixed"}, {true, "handler"}, {true, "inner"},
    {true, "big"}, {true, "holder"}, {true, "holder.part"}, {true, "flags"}, {true, "colour"}, {true, "derived"},
    {true, "alias"}, {true, "hidden"}, {true, "names"}, {true, "maker"}, {true, "rows"}, {true, "counter"},
    {false, "table"}, {false, "buffer"}, {false, "timers"}, {false, "current"}, {false, "shade"}, {false, "either"},
    {false, "pick"},
};

// gdb's C++ texts and ours; a difference is one of our conventions: arrays without bounds,
// no blank before "*", a const pointer written like a pointer to const, a function pointer as
// the function's text followed by "*", an anonymous structure as its keyword, nested types by
// their own name, base types by the compiler's name.
const struct { const char *variable, *gdbText, *ourText; } typeTable[] = {
    {"points", "Point [3]", "Point[]"},
    {"matrix", "int [3][4]", "int[]"},
    {"text", "const char *", "const char*"},
    {"fixed", "char * const", "const char*"},
    {"either", "Either", "Either"},
    {"flags", "Flags", "Flags"},
    {"colour", "Colour", "Colour"},
    {"derived", "Derived", "Derived"},
    {"alias", "PointT", "PointT"},
    {"counter", "volatile int", "volatile int"},
    {"handler", "void (*)(int, char *)", "void(int, char*)*"},
    {"inner", "N::O::I", "I"},
    {"pp", "Point *", "Point*"},
    {"big", "unsigned long long", "long long unsigned int"},
    {"ratio", "double", "double"},
    {"holder.part", "struct {...}", "struct"},
};

// Member paths and where our member search finds them.
const struct { const char *variable, *member; bool throughBase; } memberTable[] = {
    {"flags", "c", false}, {"either", "f", false}, {"derived", "d", false}, {"derived", "b", true},
    {"inner", "tag", false}, {"holder", "part", false},
};

// One answer for each command: a value, or a type whose lines up to the closing brace of a
// written-out structure are one answer.
QStringList gdbAnswers(const QString &elf, const QStringList &commands)
{
    QStringList arguments{"-batch", "-nx"};
    for (const QString &c : commands)
        arguments << "-ex" << c;
    const ToolResult r = runTool("gdb-multiarch", arguments << elf);
    QStringList answers;
    int open = 0;
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        if (open > 0)
            answers.last() += QLatin1Char('\n') + line;
        else if (line.startsWith(QLatin1String("type = ")))
            answers << line.mid(7);
        else if (line.startsWith(QLatin1Char('$')))
            answers << line.section(QLatin1String(" = "), 1);
        else
            continue;
        open += line.count(QLatin1Char('{')) - line.count(QLatin1Char('}'));
    }
    return answers;
}

// The entry of a global variable or of a member path through one ("holder.part").
DwarfDebuggingInformationEntry *variableAt(OfflineDwarfTypeQueries &q,
                                           std::map<QString, DwarfDebuggingInformationEntry *> &globals,
                                           const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('.'));
    DwarfDebuggingInformationEntry *variable = globals[parts[0]];
    for (int i = 1; i < parts.size() && variable; ++i)
        variable = q.findMember(q.typeOf(variable), parts[i], false);
    return variable;
}

class TypeQueriesPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty()
            || QStandardPaths::findExecutable("gdb-multiarch").isEmpty())
            GTEST_SKIP() << "arm-none-eabi-gcc and gdb-multiarch are needed";
    }

    // The program built and read; null when either fails.
    DwarfFile *open(const QString &name, const char *source, bool cpp)
    {
        elf = buildArmProgram(name, source, {"-g", "-O0"}, cpp);
        file = std::make_unique<ElfDwarfFile>(Path(elf));
        file->open(true, 0, false, false, false, 0);
        return elf.isEmpty() ? nullptr : file->dwarf.get();
    }

    QString elf;
    std::unique_ptr<ElfDwarfFile> file;
};

TEST_F(TypeQueriesPeerTest, TextsAndSizesBesideGdb)
{
    DwarfFile *dwarf = open("types", typeProgram, true);
    ASSERT_TRUE(dwarf);
    OfflineDwarfTypeQueries q(dwarf);

    std::map<QString, DwarfDebuggingInformationEntry *> globals = globalVariablesByName(dwarf);
    QStringList commands;
    for (const auto &row : typeTable)
        commands << QStringLiteral("whatis %1").arg(row.variable) << QStringLiteral("print sizeof(%1)").arg(row.variable);
    for (const auto &row : memberTable)
        commands << QStringLiteral("print sizeof(%1.%2)").arg(row.variable, row.member);
    commands << "print sizeof(N::O::I)";
    const QStringList answers = gdbAnswers(elf, commands);
    ASSERT_EQ(answers.size(), commands.size()) << answers.join(QLatin1Char('|')).toStdString();

    int k = 0;
    for (const auto &row : typeTable) {
        DwarfDebuggingInformationEntry *variable = variableAt(q, globals, QString::fromLatin1(row.variable));
        ASSERT_NE(variable, nullptr) << row.variable;
        DwarfDebuggingInformationEntry *type = q.typeOf(variable);
        EXPECT_EQ(answers[k++], QString::fromLatin1(row.gdbText)) << row.variable;
        EXPECT_EQ(q.typeName(type), QString::fromLatin1(row.ourText)) << row.variable;
        EXPECT_EQ(QString::number(q.typeSize(type)), answers[k++]) << row.variable;
    }
    for (const auto &row : memberTable) {
        DwarfDebuggingInformationEntry *type = q.stripQualifiers(q.typeOf(globals[QString::fromLatin1(row.variable)]));
        const QString member = QString::fromLatin1(row.member);
        EXPECT_EQ(q.findMember(type, member, false) == nullptr, row.throughBase) << row.member;
        DwarfDebuggingInformationEntry *found = q.findMember(type, member, true);
        ASSERT_NE(found, nullptr) << row.member;
        EXPECT_EQ(QString::number(q.typeSize(q.typeOf(found))), answers[k++]) << row.member;
    }
    DwarfDebuggingInformationEntry *nested = q.typeByName(QStringLiteral("N::O::I"));
    EXPECT_EQ(nested, q.typeOf(globals[QStringLiteral("inner")]));
    EXPECT_EQ(QString::number(q.typeSize(nested)), answers[k++]);
}

// Each variable's declaration text is gdb's whatis and, written out, its ptype: bounds, qualifiers
// where they bind, scopes and the anonymous namespace in C++, the struct keyword in C, members.
TEST_F(TypeQueriesPeerTest, DeclarationTextsAreGdbsWhatisAndPtype)
{
    for (const bool cpp : {true, false}) {
        SCOPED_TRACE(cpp ? "C++" : "C");
        DwarfFile *dwarf = open(cpp ? "types" : "ctypes", cpp ? typeProgram : cProgram, cpp);
        ASSERT_TRUE(dwarf);
        OfflineDwarfTypeQueries q(dwarf);
        std::map<QString, DwarfDebuggingInformationEntry *> globals = globalVariablesByName(dwarf);
        // A variable of a type of the anonymous namespace is the unit's own.
        std::vector<DwarfDebuggingInformationEntry *> all;
        for (const auto &unit : dwarf->compileUnits)
            unit->entries()->collectByTag(0x34, all);
        for (DwarfDebuggingInformationEntry *e : all)
            globals.emplace(e->name(), e);
        QStringList commands, variables;
        for (const auto &row : declarationTable)
            if (row.cpp == cpp) {
                variables << QString::fromLatin1(row.variable);
                commands << "whatis " + variables.last() << "ptype " + variables.last();
            }
        commands << "whatis Counter::next";
        const QStringList answers = gdbAnswers(elf, commands);
        ASSERT_EQ(answers.size(), commands.size() - !cpp) << answers.join(QLatin1Char('|')).toStdString();
        DwarfDeclarationText declared(q);
        for (int i = 0; i < variables.size(); ++i) {
            DwarfDebuggingInformationEntry *variable = variableAt(q, globals, variables[i]);
            ASSERT_NE(variable, nullptr) << variables[i].toStdString();
            EXPECT_EQ(declared.text(q.typeOf(variable)), answers[2 * i]) << variables[i].toStdString();
            EXPECT_EQ(declared.text(q.typeOf(variable), true), answers[2 * i + 1]) << variables[i].toStdString();
        }
        // A member function's type names its "this" as a constant pointer.
        if (cpp) {
            DwarfDebuggingInformationEntry *next = nullptr;
            for (const auto &unit : dwarf->compileUnits)
                if (!next)
                    next = unit->subprogramByName(QStringLiteral("next"));
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(declared.text(next), answers.last());
        }
    }
}

} // namespace
