// Type texts and sizes of a C++ program built at test time, beside gdb-multiarch's whatis and
// sizeof on the same ELF file. Where our texts follow the debugger's own conventions the table
// says so; sizes always agree.
#include "DebuggerTestPrograms.h"
#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "OfflineDwarfTypeQueries.h"
#include "ElfDwarfFile.h"
#include "QtPrinters.h"

#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>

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
int main() { return derived.f() + counter + *text + fixed[0]; }
)";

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

QStringList gdbAnswers(const QString &elf, const QStringList &commands)
{
    QStringList arguments{"-batch", "-nx"};
    for (const QString &c : commands)
        arguments << "-ex" << c;
    const ToolResult r = runTool("gdb-multiarch", arguments << elf);
    QStringList answers;
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("type = ")))
            answers << line.mid(7);
        else if (line.startsWith(QLatin1Char('$')))
            answers << line.section(QLatin1String(" = "), 1);
    }
    return answers;
}

TEST(TypeQueriesPeerTest, TextsAndSizesBesideGdb)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty()
        || QStandardPaths::findExecutable("gdb-multiarch").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc and gdb-multiarch are needed";
    const QString elf = buildArmProgram("types", typeProgram, {"-g", "-O0"}, true);
    ASSERT_FALSE(elf.isEmpty());
    ElfDwarfFile file{Path(elf)};
    file.open(true, 0, false, false, false, 0);
    ASSERT_TRUE(file.dwarf);
    OfflineDwarfTypeQueries q(file.dwarf.get());

    std::map<QString, DwarfDebuggingInformationEntry *> globals = globalVariablesByName(file.dwarf.get());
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
        const QStringList path = QString::fromLatin1(row.variable).split(QLatin1Char('.'));
        DwarfDebuggingInformationEntry *variable = globals[path[0]];
        ASSERT_NE(variable, nullptr) << row.variable;
        for (int i = 1; i < path.size() && variable; ++i)
            variable = q.findMember(q.typeOf(variable), path[i], false);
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

} // namespace
