// Expressions typed to the debugger evaluated through its evaluator against a target holding the
// program's initialised data: members, subscripts, pointers, addresses, casts, sizes and the
// errors of names and members that do not exist.
#include "DebuggerFakes.h"
#include "DebuggerTestPrograms.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"
#include "ElfSection.h"
#include "ElfSymbol.h"
#include "Expression.h"
#include "QtPrinters.h"
#include "VarInfo.h"
#include "debugger/variables/tests/ExpressionRows.h"

#include <QStandardPaths>

namespace {

const char *const expressionProgram = R"(#define LIMIT 12
#define TWICE_LIMIT (LIMIT * 2)
struct Inner { int b; char tag; };
struct Outer { int n; struct Inner a[3]; };
typedef struct Outer Outer_t;
struct Outer s = {7, {{10, 'a'}, {20, 'b'}, {30, 'c'}}};
Outer_t *whole = &s;
int x = 42;
int *p = &x;
int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
float f = 2.5f;
int main(void) { return s.n + *p + grid[1][2] + (int)sizeof f; }
)";

// The debugger over a target whose memory holds the program's sections.
struct LoadedProgram
{
    explicit LoadedProgram(const QString &elf) : debugger(&helpers, &files, &target), evaluator(&debugger)
    {
        // The evaluator must be linked before the load, because the load is what gives it the ELF
        // file read two lines below.
        debugger.evaluator = &evaluator;
        debugger.loadProgramFile(Path(elf), 0);
        ElfFile *image = evaluator.elfFile;
        // The program is not run, so its initial values have to be put into the target's memory by
        // hand. Without this copy, reading s or x would not give the values written in the source.
        // A load that failed leaves no image, and the loop then does nothing.
        for (uint32_t i = 0; image && i < image->sectionCount(); ++i) {
            const ElfSection *section = image->section(i);
            if (section->isProgramContent && section->data)
                for (uint64_t k = 0; k < section->sh_size; ++k)
                    target.memory.bytes[section->sh_addr + k] = section->data[k];
        }
    }
    // Runs before the members are destroyed, so the evaluator and the file cache still exist while
    // the program is dropped.
    ~LoadedProgram() { debugger.unloadProgramFile(Path()); }

    // The value's text, a variable read first, or the error's text.
    QString valueText(const QString &text)
    {
        // Evaluating a plain variable name can give a Marker, which stands for the variable and
        // not for its content; valueOf then reads the content from the target. Returning the
        // error's text as well lets one table hold both values and failures.
        try {
            ExpressionValue value = evaluator.evaluateInContext(EvaluationContext(), text);
            if (value.kind() == ExpressionValue::Marker)
                value = evaluator.valueOf(value.markerObject());
            return value.toString();
        } catch (const ParserException &error) {
            return error.text();
        }
    }

    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    TestDebugger debugger;
    TestEvaluator evaluator;
};

} // namespace

TEST(EvaluatorExpressionTest, TypedExpressionsReachTargetValues)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    // -g3 records the macros in the debug information, which plain -g does not; the macro checks
    // further down need them.
    const QString elf = buildArmProgram("expressions", expressionProgram, {"-g3", "-O0"});
    ASSERT_FALSE(elf.isEmpty());
    LoadedProgram program(elf);
    ASSERT_NE(program.evaluator.dwarfFile, nullptr);
    // The linker chooses where x goes, so the expected value of &x and of p is taken from the
    // symbol and not written down.
    ElfSymbol *x = program.evaluator.elfFile->findSymbol(QStringLiteral("x"));
    ASSERT_NE(x, nullptr);
    // The sums follow from the initial data: 7 + 20 = 27 for s.n + s.a[1].b, and 4 * 10 + 3 = 43
    // for the grid. The tag reads 98, the code of 'b', and the cast of 2.5 to int drops the
    // fraction. Casting p to struct Inner * reads x's 42 as the member b. The last four rows
    // expect an error's text.
    const struct { const char *text, *value; } cases[] = {
        {"s.a[2].b", "30"},
        {"s.n + s.a[1].b", "27"},
        {"*p", "42"},
        {"p[0]", "42"},
        {"grid[1][2]", "6"},
        {"grid[1][0] * 10 + grid[0][2]", "43"},
        {"sizeof(s)", "28"},
        {"sizeof(Outer_t)", "28"},
        {"whole->a[1].tag", "98"},
        {"sizeof grid[1]", "12"},
        {"(int)f", "2"},
        {"(float)x", "42"},
        {"((struct Inner *)p)->b", "42"},
        {"((struct Inner *)&s.a[1])->b", "20"},
        {"(*(struct Outer *)&s).a[0].b", "10"},
        {"nothing", "nothing symbol not found"},
        {"s.a[0].zz", "unknown field zz in type Inner"},
        {"x.b", "int not a structure type"},
        {"x[1]", "not an array type"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(program.valueText(QString::fromLatin1(c.text)), QString::fromLatin1(c.value)) << c.text;
    EXPECT_EQ(program.valueText(QStringLiteral("&x")), QString::number(x->address()));
    EXPECT_EQ(program.valueText(QStringLiteral("p")), QString::number(x->address()));

    // Macros of the program expand in the context of its source file, and only there.
    EXPECT_EQ(program.valueText(QStringLiteral("LIMIT")), QStringLiteral("LIMIT symbol not found"));
    EvaluationContext inSource;
    inSource.path = Path(program.debugger.sourceFileNames().value(0));
    inSource.line = 20;
    ExpressionValue value = program.evaluator.evaluateInContext(inSource, QStringLiteral("TWICE_LIMIT + x"));
    EXPECT_EQ(value.toString(), QStringLiteral("66"));
    std::unique_ptr<Expression> parsed = program.evaluator.parseInContext(inSource, QStringLiteral("TWICE_LIMIT + x"));
    ASSERT_NE(parsed, nullptr);
    // evaluate takes no context, so the macro has to be expanded while parsing.
    EXPECT_EQ(parsed->evaluate().toString(), QStringLiteral("66"));
    // An incomplete expression gives a null pointer here, not an exception, so callers must test
    // the result.
    EXPECT_EQ(program.evaluator.parseInContext(inSource, QStringLiteral("x +")), nullptr);
}

// A call typed to the debugger reaches the target through the evaluator with the function and its
// arguments; inside a type interpretation it is refused before anything runs.
TEST(EvaluatorExpressionTest, CallsReachTheTargetOutsideInterpretationsOnly)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    const QString elf = buildArmProgram("calls", expressionProgram, {"-g", "-O0"});
    ASSERT_FALSE(elf.isEmpty());
    LoadedProgram program(elf);
    // The answer comes from the test evaluator and not from the program: running main would return
    // 7 + 42 + 6 + 4 = 59.
    EXPECT_EQ(program.valueText(QStringLiteral("main(2, 40)")), QStringLiteral("42"));
    EXPECT_EQ(program.evaluator.calls, std::vector<QString>({QStringLiteral("main")}));

    // Parsing a call is allowed; the refusal comes when the parsed expression is evaluated for a
    // type interpretation.
    std::unique_ptr<Expression> parsed = program.evaluator.parseInContext(EvaluationContext(), QStringLiteral("main(1)"));
    ASSERT_NE(parsed, nullptr);
    try {
        program.evaluator.evaluateWithListBindings(parsed.get(), 0, 0);
        // Reached if nothing was thrown, in which case the catch block would be skipped and its
        // check would not run.
        ADD_FAILURE() << "the call was evaluated";
    } catch (const ParserException &error) {
        EXPECT_EQ(error.text(), QStringLiteral("a type interpretation cannot change the target"));
    }
    // The count is still the one from the first call, so the refused call did not get as far as
    // the target.
    EXPECT_EQ(program.evaluator.calls.size(), 1u);
}

TEST(EvaluatorExpressionTest, ListedExpressionsAndEmptyTexts)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    const QString elf = buildArmProgram("listed", expressionProgram, {"-g", "-O0"});
    ASSERT_FALSE(elf.isEmpty());
    LoadedProgram program(elf);
    ExpressionRows rows;
    // An empty expression is turned down and adds no row, not even one with the given name.
    EXPECT_FALSE(program.evaluator.listExpression(EvaluationContext(), QStringLiteral("none"), QString(), &rows));
    EXPECT_TRUE(rows.rows.isEmpty());
    ASSERT_TRUE(program.evaluator.listExpression(EvaluationContext(), QStringLiteral("second"),
                                                 QStringLiteral("s.a[1]"), &rows));
    // A structure gives a row for itself and then one for each member. The rows carry the
    // expression's text, not the name passed before it.
    EXPECT_EQ(rows.rows, QStringList({"s.a[1]=<struct>", "s.a[1].b=20", "s.a[1].tag=98"}));
    // Listing appends to the rows, so the earlier ones are removed before the next comparison.
    rows.rows.clear();
    ASSERT_TRUE(program.evaluator.listExpression(EvaluationContext(), QStringLiteral("sum"), QStringLiteral("x + 1"),
                                                 &rows));
    EXPECT_EQ(rows.rows, QStringList({"x + 1=43"}));
}

// Two function statics of one name: at the line that declares one, the name is that one, though
// the line has no code to put the evaluation inside its function.
TEST(EvaluatorExpressionTest, ANameAtItsDeclarationLineIsThatDeclaration)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    const char *const statics = "int first(void) {\n"
                                "    static int count = 5;\n"
                                "    return count++;\n"
                                "}\n"
                                "int second(void) {\n"
                                "    static int count = 9;\n"
                                "    return count++;\n"
                                "}\n"
                                "int main(void) { return first() + second(); }\n";
    const QString elf = buildArmProgram("statics", statics, {"-g", "-O0"});
    ASSERT_FALSE(elf.isEmpty());
    LoadedProgram program(elf);
    EvaluationContext at;
    at.path = Path(program.debugger.sourceFileNames().value(0));
    for (const auto &c : {std::make_pair(2, "5"), std::make_pair(6, "9")}) {
        at.line = c.first;
        ExpressionValue value = program.evaluator.evaluateInContext(at, QStringLiteral("count"));
        // markerObject is used on the next line, so the kind is asserted first. The values stay at
        // 5 and 9 because the functions that increment them are not run.
        ASSERT_EQ(value.kind(), ExpressionValue::Marker) << c.first;
        EXPECT_EQ(program.evaluator.valueOf(value.markerObject()).toString(), QString::fromLatin1(c.second))
            << c.first;
    }
    // Without a path and a line there is nothing to choose between the two, and the name is
    // reported as unknown.
    EXPECT_EQ(program.valueText(QStringLiteral("count")), QStringLiteral("count symbol not found"));
}
