#include "Expression.h"
#include "MarkerType.h"
#include "ParserException.h"
#include "SimpleExpressionParser.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The value of an evaluated expression as "s:N" (signed), "u:N" (unsigned), "b:0"/"b:1" (boolean),
// "f:N" (floating, %.17g), or "error: message".
std::string describe(const QString &text)
{
    SimpleExpressionParser parser;
    try {
        const ExpressionValue v = evaluateText(&parser, text);
        switch (v.kind()) {
        case ExpressionValue::Bool: return "b:" + std::to_string(v.boolValue() != 0);
        case ExpressionValue::Signed: return "s:" + std::to_string(v.toSigned());
        case ExpressionValue::Unsigned: return "u:" + std::to_string(v.toUnsigned());
        case ExpressionValue::Floating: return "f:" + QString::asprintf("%.17g", v.floatingValue()).toStdString();
        case ExpressionValue::String: return "string:" + v.text().toStdString();
        default: return "none";
        }
    } catch (const ParserException &e) {
        return "error: " + e.message;
    }
}

struct Case
{
    const char *text;
    const char *expected;
};

// Valid C with the same value in C (64-bit long long where the width matters); the test below
// compiles them with the host compiler and compares. C's int results stand for our booleans.
const Case cExpressions[] = {
    {"1+2", "s:3"},
    {"2+3*4", "s:14"},
    {"8-2-1", "s:5"},
    {"(2+3)*4", "s:20"},
    {"100 / 7 * 7 + 100 % 7", "s:100"},
    {"7/2", "s:3"},
    {"-7/2", "s:-3"},
    {"-7%3", "s:-1"},
    {"7%-3", "s:1"},
    {"3 - -2", "s:5"},
    {"0x10 + 010 + 0b11", "s:27"},
    {"0x1FUL", "u:31"},
    {"10ull - 11", "u:18446744073709551615"},
    {"0xFFFFFFFFFFFFFFFF", "u:18446744073709551615"},
    {"0xFFFFFFFFFFFFFFFF > 0", "b:1"},
    {"-1 < 1u", "b:0"},
    {"-1 < 1", "b:1"},
    {"-9223372036854775807 - 1", "s:-9223372036854775808"},
    {"1LL << 40", "s:1099511627776"},
    {"-16 >> 2", "s:-4"},
    {"0xF0ull >> 4", "u:15"},
    {"~0", "s:-1"},
    {"~0ull", "u:18446744073709551615"},
    {"-(3)", "s:-3"},
    {"!5", "b:0"},
    {"!0", "b:1"},
    {"5 & 3", "s:1"},
    {"5 | 3", "s:7"},
    {"5 ^ 3", "s:6"},
    {"1 && 2", "b:1"},
    {"0 || 0", "b:0"},
    {"3 > 2 && 2 > 1", "b:1"},
    {"1 == 1", "b:1"},
    {"1 != 1", "b:0"},
    {"2 <= 2", "b:1"},
    {"3 >= 4", "b:0"},
    {"1 + (2 > 1)", "s:2"},
    {"(1==1)+(1==2)", "b:1"},
    {"(1==1)-(1==1)", "b:0"},
    {"1 ? 2 : 3", "s:2"},
    {"0 ? 2 : 3", "s:3"},
    {"0 ? 1 : 0 ? 2 : 3", "s:3"},
    {"'a'", "s:97"},
    {"'\\n' + 0", "s:10"},
    {"'\\x41' + 1", "s:66"},
    {"'\\101'", "s:65"},
    {"'\\''", "s:39"},
    {"1.5 + 1", "f:2.5"},
    {"1 + 1.5", "f:2.5"},
    {"3.0 / 2", "f:1.5"},
    {"-1.5", "f:-1.5"},
    {"1.5 < 2.0", "b:1"},
    {"!0.0", "b:1"},
    {"!1.5", "b:0"},
};

TEST(SimpleExpressionParser, EvaluatesCExpressions)
{
    for (const Case &c : cExpressions)
        EXPECT_EQ(describe(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(SimpleExpressionParser, AgreesWithTheHostCCompiler)
{
    const QString cc = QStandardPaths::findExecutable("cc");
    if (cc.isEmpty())
        GTEST_SKIP() << "no host C compiler";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString program = "#include <stdio.h>\n"
                      "#define P(e) _Generic((e), double: printf(\"f:%.17g\\n\", (double)(e)), "
                      "unsigned: printf(\"u:%llu\\n\", (unsigned long long)(e)), "
                      "unsigned long: printf(\"u:%llu\\n\", (unsigned long long)(e)), "
                      "unsigned long long: printf(\"u:%llu\\n\", (unsigned long long)(e)), "
                      "default: printf(\"s:%lld\\n\", (long long)(e)))\n"
                      "int main(void) {\n";
    for (const Case &c : cExpressions)
        program += QStringLiteral("P(%1);\n").arg(QString::fromLatin1(c.text));
    program += "return 0; }\n";
    QFile source(dir.filePath("expressions.c"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(program.toLatin1());
    source.close();
    const QString binary = dir.filePath("expressions");
    QProcess compile;
    compile.start(cc, {"-std=gnu11", "-w", "-o", binary, source.fileName()});
    ASSERT_TRUE(compile.waitForFinished(60000));
    ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
    QProcess run;
    run.start(binary, QStringList());
    ASSERT_TRUE(run.waitForFinished(60000));
    const QStringList lines = QString::fromLatin1(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(std::size(cExpressions)));
    for (int i = 0; i < lines.size(); ++i) {
        std::string ours = describe(QString::fromLatin1(cExpressions[i].text));
        if (ours.rfind("b:", 0) == 0)
            ours[0] = 's'; // C's comparisons and logical operators give int
        EXPECT_EQ(ours, lines[i].toStdString()) << cExpressions[i].text;
    }
}

TEST(SimpleExpressionParser, ValuesBeyondC)
{
    const Case cases[] = {
        // Strings compare by their text.
        {"\"abc\" == \"abc\"", "b:1"},
        {"\"abc\" < \"abd\"", "b:1"},
        {"\"abc\"", "string:abc"},
        // A boolean on the left keeps boolean arithmetic.
        {"(1==1)*5", "b:1"},
        {"(1==1)%(1==1)", "b:0"},
        {"-1>>1", "s:-1"},
        {"0xF0 >> 4u", "s:15"},
        // The most negative value divided by -1 wraps instead of trapping.
        {"(-9223372036854775807 - 1) / -1", "s:-9223372036854775808"},
        {"(-9223372036854775807 - 1) % -1", "s:0"},
        {"1+2+3+4+5+6+7+8+9+10", "s:55"},
        // Text after a complete expression is left unread.
        {"1 2", "s:1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(SimpleExpressionParser, FailuresAreParserExceptions)
{
    const Case cases[] = {
        {"x+1", "error: x symbol not found"},
        {"a::b", "error: a::b symbol not found"},
        {"@R0", "error: R0unknown register"},
        {"f(1)", "error: f symbol not found"},
        {"&5", "error: cannot take address of a constant"},
        {"sizeof 5", "error: cannot determine sizeof of a constant"},
        {"sizeof(x)", "error: x symbol not found"},
        {"5/0", "error: divide by zero"},
        {"5%0", "error: divide by zero"},
        {"1.5/0.0", "error: divide by zero"},
        {"(1==1)/256", "error: divide by zero"},
        {"1<<64", "error: shift count out of range"},
        {"1<<-1", "error: shift count out of range"},
        {"1.5<<1", "error: can only shift numeric values"},
        {"1<<1.5", "error: integer shift value expected"},
        {"1.5 % 2", "error: unsupported binary numeric operation"},
        {"1.5 & 1", "error: unsupported binary numeric operation"},
        {"\"a\" + 1", "error: unsupported binary numeric operation"},
        {"\"a\" && 1", "error: unsupported binary numeric operation"},
        {"~1.5", "error: unsupported unary num operation"},
        {"-\"a\"", "error: unsupported unary num operation"},
        {"1 = 2", "error: bad expression type"},
        {"1[2]", "error: bad expression type"},
        {"a >>> 2", "error: operator not supported"},
        {"1, 2", "error: operator not supported"},
        {"1 ? 2", "error: ':' expected"},
        {"(1", "error: ')' expected"},
        {"1 +", "error: unexpected token TOKEN_EOL"},
        {")", "error: unexpected token TOKEN_RPAREN"},
        {"1 # 2", "error: unrecognised token: # 2"},
        {"addressof(1)", "error: string expected"},
        {"symbolat(1)", "error: bad expression type"},
        {"99999999999999999999", "error: integer constant too large: 99999999999999999999"},
        {"1+2+3+4+5+6+7+8+9+10+11", "error: Expression too complicated"},
        {"((((((((((1))))))))))", "error: Expression too complicated"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(SimpleExpressionParser, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    EXPECT_EQ(describe(QString(200000, '(') + "1"), "error: Expression too complicated");
    EXPECT_EQ(describe(QString(200000, '-') + "1"), "error: Expression too complicated");
    EXPECT_EQ(describe(QString(200000, '!') + "1"), "error: Expression too complicated");
}

TEST(SimpleExpressionParser, TreesPrintTheirGrouping)
{
    SimpleExpressionParser parser;
    const Case cases[] = {
        {"a+b*2", "(a+(b*0x2))"},
        {"8 - 2 - 1", "((0x8-0x2)-0x1)"},
        {"a || b && c", "(a||(b&&c))"},
        {"-x", "NegateExpression(x)"},
        {"!~x", "LogicalNotExpression(BitNotExpression(x))"},
        {"s.f", "s.f"},
        {"p->a", "p.a"},
        {"a.*b", "a.*b"},
        {"f(1, 2)", "f(0x10x2)"},
        {"f(a+b)", "f(ab)"},
        {"f()", "f()"},
        {"1.5", "0x3ff8000000000000"},
        {"\"s\"", "0x0"},
        {"x++", "(x=(x+0x1))"},
        {"++x", "(x=(x+0x1))"},
        {"a = b = c", "((a=b)=c)"},
        {"a += b = c", "(a=(a+(b=c)))"},
        {"a ? b : c ? d : e", "(a?b:(c?d:e))"},
        {"*p", "p[0x0]"},
        {"a[1:2]", "a[0x1:0x2]"},
        {"&x", "(&x)"},
        {"symbolat(x) + 1", "(symbolat(x)+0x1)"},
        {"sizeof x + 1", "sizeof (x+0x1)"},
        {"sizeof(x) + 1", "(sizeof x+0x1)"},
        {"addressof(\"main.c\", 12)", "addressof(\"main.c\", 12)"},
        {"::g", "g"},
        {"n::m::k", "n::m::k"},
        {"@R0", "Identifier(R0)"},
    };
    for (const Case &c : cases) {
        const ExpressionPtr tree = parseExpression(&parser, QString::fromLatin1(c.text));
        ASSERT_TRUE(tree) << c.text;
        EXPECT_EQ(tree->toString().toStdString(), c.expected) << c.text;
    }
    EXPECT_FALSE(parseExpression(&parser, ""));
    int stop = -1;
    parseExpression(&parser, "1 2 3", &stop);
    EXPECT_EQ(stop, 3) << "just after the first token not used";
}

TEST(Expression, BindingAndCopying)
{
    SimpleExpressionParser parser;
    ExpressionPtr tree = parseExpression(&parser, "CURRENT + f(CURRENT)");
    tree->bindIdentifier("CURRENT", 256);
    EXPECT_EQ(tree->toString(), "(0x100+f(CURRENT))") << "identifiers in a call are not bound";
    tree = parseExpression(&parser, "CURRENT + 1");
    tree->bindIdentifier("CURRENT", 256);
    const ExpressionValue bound = tree->evaluate();
    EXPECT_EQ(bound.kind(), ExpressionValue::Unsigned);
    EXPECT_EQ(bound.byteSize(), 4);
    EXPECT_EQ(bound.toUnsigned(), 257u);
    tree->bindIdentifier("CURRENT", 0);
    EXPECT_EQ(tree->toString(), "(CURRENT+0x1)");

    const ExpressionPtr member = parseExpression(&parser, "a.b[2]");
    const ExpressionPtr copy(member->duplicate());
    EXPECT_EQ(copy->toString(), "a.b[0x2]");
    EXPECT_THROW(delete parseExpression(&parser, "a+1")->duplicate(), ParserException);
    EXPECT_THROW(delete parseExpression(&parser, "&a")->duplicate(), ParserException);
    const ExpressionPtr literal = parseExpression(&parser, "7");
    const ExpressionPtr literalCopy(literal->duplicate());
    EXPECT_EQ(typeid(*literalCopy), typeid(ConstantExpression));
    EXPECT_EQ(literalCopy->evaluate().toSigned(), 7);
}

TEST(EvaluateExpression, ToNumbersAndBooleans)
{
    SimpleExpressionParser *parser = SimpleExpressionParser::instance();
    EXPECT_EQ(parser, SimpleExpressionParser::instance());
    bool ok = false;
    EXPECT_EQ(evaluateExpressionToUnsigned(parser, "0x20000000 + 0x8000", &ok), 0x20008000u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(evaluateExpressionToUnsigned(parser, "-1", &ok), UINT64_MAX);
    EXPECT_EQ(evaluateExpressionToUnsigned(parser, "0x1000 * 1.5", &ok), 0x1800u) << "a number, not bits";
    EXPECT_TRUE(ok);
    EXPECT_EQ(evaluateExpressionToSigned(parser, "2 - 5", &ok), -3);
    EXPECT_TRUE(ok);
    EXPECT_EQ(evaluateExpressionToSigned(parser, "-2.7", &ok), -2);
    EXPECT_TRUE(ok);
    for (const char *notNumber : {"", "1 == 1", "\"text\"", "x", "5/0"}) {
        ok = true;
        EXPECT_EQ(evaluateExpressionToUnsigned(parser, notNumber, &ok), 0u) << notNumber;
        EXPECT_FALSE(ok) << notNumber;
        ok = true;
        EXPECT_EQ(evaluateExpressionToSigned(parser, notNumber, &ok), 0) << notNumber;
        EXPECT_FALSE(ok) << notNumber;
    }
    EXPECT_TRUE(evaluateExpressionToBool(parser, "3 > 2 && !(1 == 2)", &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(evaluateExpressionToBool(parser, "1 == 2", &ok));
    EXPECT_TRUE(ok);
    for (const char *trailing : {"1 2", "64K", "1e5", "0x10 )"}) {
        ok = true;
        EXPECT_EQ(evaluateExpressionToUnsigned(parser, trailing, &ok), 0u) << trailing;
        EXPECT_FALSE(ok) << trailing;
    }
    for (const char *notBool : {"1", "", "x == 1", "1 +", "1 == 1 1"}) {
        ok = true;
        EXPECT_FALSE(evaluateExpressionToBool(parser, notBool, &ok)) << notBool;
        EXPECT_FALSE(ok) << notBool;
    }
    EXPECT_EQ(evaluateText(parser, "").kind(), ExpressionValue::None);
}

// A variable that a debugger-like parser hands out, holding a number.
class Variable : public MarkerType
{
public:
    explicit Variable(int64_t v, bool isUnsigned = false, int size = 4) : number(v), isUnsigned(isUnsigned), size(size) {}
    ExpressionValue value() override
    {
        return isUnsigned ? ExpressionValue::makeUnsigned(number, size) : ExpressionValue::makeSigned(number, size);
    }
    int64_t number;
    bool isUnsigned;
    int size;
};

// A parser with one variable "v" and one pointer "p", to show what the tree asks of its parser.
class VariableParser : public SimpleExpressionParser
{
public:
    MarkerType *lookupIdentifier(const QString &name) override
    {
        if (name == "v")
            return &v;
        if (name == "p")
            return &p;
        if (name == "c")
            return &c;
        return SimpleExpressionParser::lookupIdentifier(name);
    }
    bool isPointer(MarkerType *marker) override { return marker == &p; }
    ExpressionValue pointerAdd(MarkerType *, int32_t count) override
    {
        return ExpressionValue::makeUnsigned(0x1000 + 4 * count, 4);
    }
    ExpressionValue valueOf(MarkerType *marker) override { return marker->value(); }
    ExpressionValue assign(MarkerType *marker, const ExpressionValue &value) override
    {
        static_cast<Variable *>(marker)->number = value.toSigned();
        return marker->value();
    }
    Variable v{41};
    Variable p{0x1000};
    Variable c{255, true, 1};
};

TEST(Expression, EntitiesGoThroughTheParserHooks)
{
    VariableParser parser;
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "v + 1"), 42);
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "p + 2"), 0x1008u) << "pointers scale through the parser";
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "p - 2"), 0xFFEu) << "minus is plain arithmetic";
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "v = v * 2"), 82);
    EXPECT_EQ(parser.v.number, 82);
    evaluateText(&parser, "v++");
    EXPECT_EQ(parser.v.number, 83);
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "v ? 1 : 1/0"), 1) << "only the chosen branch is evaluated";
    // An unsigned byte variable: the sum keeps its byte size, and counts in full only on the left.
    const ExpressionValue sum = evaluateText(&parser, "c + 1");
    EXPECT_EQ(sum.kind(), ExpressionValue::Unsigned);
    EXPECT_EQ(sum.byteSize(), 1);
    EXPECT_EQ(sum.payload(), 256u);
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "c + 1"), 0u);
    EXPECT_FALSE(evaluateExpressionToBool(&parser, "c + 1 == 0"));
    EXPECT_TRUE(evaluateExpressionToBool(&parser, "0 == c + 1"));
}

TEST(ExpressionValue, WidthConversions)
{
    const ExpressionValue byte = ExpressionValue::makeSigned(255, 1);
    EXPECT_EQ(byte.toSigned(), -1);
    EXPECT_EQ(byte.toUnsigned(), 255u);
    EXPECT_EQ(ExpressionValue::makeSigned(5, 4, 3).toSigned(), -3);
    EXPECT_EQ(ExpressionValue::makeUnsigned(0x1FFFF, 2).toUnsigned(), 0xFFFFu);
    EXPECT_EQ(ExpressionValue::makeFloating(4, 1.5).toUnsigned(), 0x3fc00000u);
    EXPECT_EQ(ExpressionValue::makeFloating(8, 1.5).toUnsigned(), 0x3ff8000000000000u);
    EXPECT_EQ(ExpressionValue::makeFloating(2, 1.5).toUnsigned(), 0x3e00u);
    EXPECT_EQ(ExpressionValue::makeFloating(8, 1e300).toSigned(), INT64_MAX) << "saturates, no undefined cast";
    const ExpressionValue none;
    EXPECT_EQ(none.kind(), ExpressionValue::None);
    EXPECT_EQ(none.byteSize(), 2);
}

} // namespace
