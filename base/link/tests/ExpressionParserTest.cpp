/*
 * Pins down the expression language through its results: values, error texts, printed trees,
 * number widths and the hooks a tree calls on its parser. Most checks run over tables of source
 * text and expected string, where describe turns a value or a ParserException into one comparable
 * string. Small subclasses of the parser, of MarkerType and of Expression stand in for symbols,
 * variables and operands, so that reads, casts and deletions can be observed. Messages and spacing
 * are compared exactly, so rewording an error or changing how a node prints means updating these
 * tables.
 */
#include "Expression.h"
#include "MarkerType.h"
#include "ParserException.h"
#include "SimpleExpressionParser.h"

#include <gtest/gtest.h>

namespace {

// The value of an evaluated expression as "s:N" (signed), "u:N" (unsigned), "b:0"/"b:1" (boolean),
// "f:N" (floating, %.17g), or "error: message".
std::string describe(const QString &text)
{
    // A new parser for each text keeps a failed case from affecting the next one.
    SimpleExpressionParser parser;
    try {
        const ExpressionValue v = evaluateText(&parser, text);
        switch (v.kind()) {
        case ExpressionValue::Bool: return "b:" + std::to_string(v.boolValue() != 0);
        case ExpressionValue::Signed: return "s:" + std::to_string(v.toSigned());
        case ExpressionValue::Unsigned: return "u:" + std::to_string(v.toUnsigned());
        // Seventeen significant digits are enough to tell any two doubles apart.
        case ExpressionValue::Floating: return "f:" + QString::asprintf("%.17g", v.floatingValue()).toStdString();
        case ExpressionValue::String: return "string:" + v.text().toStdString();
        // Reached for a value of kind None, which is what an empty text evaluates to.
        default: return "none";
        }
    } catch (const ParserException &e) {
        return "error: " + e.message;
    }
}

// One table row. The expected string is what describe returns, the printed tree or the text of a
// cast's type, depending on the test that uses it.
struct Case
{
    const char *text;
    const char *expected;
};

// Every integer literal is a signed 8-byte value; comparisons and "!" give booleans, && and ||
// an integer 0 or 1 of the left operand's kind.
const Case evaluations[] = {
    {"1+2", "s:3"},
    {"2+3*4", "s:14"},
    {"8-2-1", "s:5"},
    {"(2+3)*4", "s:20"},
    {"100 / 7 * 7 + 100 % 7", "s:100"},
    {"-7/2", "s:-3"},
    {"-7%3", "s:-1"},
    {"7%-3", "s:1"},
    {"3 - -2", "s:5"},
    {"0x10 + 010 + 0b11", "s:27"},
    // The binary prefix is lower case only: the 0 stands and B101 is left unread.
    {"0B101", "s:0"},
    {"0x1FUL", "s:31"},
    {"10ull - 11", "s:-1"},
    {"0xFFFFFFFFFFFFFFFF", "s:-1"},
    {"-1 < 1u", "b:1"},
    {"-9223372036854775807 - 1", "s:-9223372036854775808"},
    {"1LL << 40", "s:1099511627776"},
    {"1<<3", "s:8"},
    {"1<<64", "s:1"},
    {"1<<-1", "s:-9223372036854775808"},
    {"-16 >> 2", "s:-4"},
    {"-1>>1", "s:-1"},
    {"~0", "s:-1"},
    {"!5", "b:0"},
    {"!0", "b:1"},
    {"!!5", "b:1"},
    {"5 & 3", "s:1"},
    {"5 | 3", "s:7"},
    {"5 ^ 3", "s:6"},
    {"1 && 2", "s:1"},
    {"0 || 0", "s:0"},
    {"3 > 2 && 2 > 1", "b:1"},
    {"1 == 1", "b:1"},
    {"2 <= 2", "b:1"},
    {"1 + (2 > 1)", "s:2"},
    {"(1==1)+(1==2)", "b:1"},
    {"(1==1)-(1==1)", "b:0"},
    {"(1==1)*5", "b:1"},
    {"(1==1)%(1==1)", "b:0"},
    {"'a'", "error: unrecognised token: 'a'"},
    {"1.5 + 1", "f:2.5"},
    {"1 + 1.5", "f:2.5"},
    {"3.0 / 2", "f:1.5"},
    {"-1.5", "f:-1.5"},
    {"!0.0", "b:1"},
    {"!1.5", "b:0"},
    {"\"abc\" == \"abc\"", "b:1"},
    {"\"abc\" < \"abd\"", "b:1"},
    {"\"abc\"", "string:abc"},
    // The most negative value divided by -1 wraps instead of trapping.
    {"(-9223372036854775807 - 1) / -1", "s:-9223372036854775808"},
    {"(-9223372036854775807 - 1) % -1", "s:0"},
    {"1+2+3+4+5+6+7+8+9+10", "s:55"},
    // Text after a complete expression is left unread.
    {"1 2", "s:1"},
    // The right side of && and || is evaluated only when it decides the result.
    {"0 && 1/0", "s:0"},
    {"1 || 1/0", "s:1"},
    {"(1==2) && 1/0", "b:0"},
    {"(1==1) || 1/0", "b:1"},
    {"1 && 1/0", "error: divide by zero"},
};

// Some rows are less obvious. Shift counts work modulo 64, so 1<<64 is 1 and 1<<-1 shifts by 63
// into the sign bit. Arithmetic takes the left operand's kind, so 1 + (2 > 1) is the integer 2
// while (1==1)*5 is the boolean 1. Division truncates toward zero, giving -7/2 = -3 and -7%3 = -1.
TEST(SimpleExpressionParser, EvaluatesExpressions)
{
    // EXPECT lets the loop go on after a mismatch, and the streamed text names the row that
    // failed.
    for (const Case &c : evaluations)
        EXPECT_EQ(describe(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Each failure must arrive as a ParserException, since describe catches nothing else. Some rows
// fail in the parser's hooks, such as x+1 and (int)1. Others fail before any lookup: a >>> 2
// reports the operator and not the unknown name a. A literal may fill 64 bits, so sixteen hex F
// digits read as -1 in the table above, but 99999999999999999999 needs more and is refused.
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
        {"1<<(1==1)", "error: integer shift value expected"},
        {"1.5==1.5", "error: unsupported comparison operation"},
        {"1.5 < 2.0", "error: unsupported comparison operation"},
        {"(int)1", "error: cannot cast"},
        {"sizeof(int)", "error: sizeof(typename) not implemented"},
        {"1 ? 2 : 3", "error: operator not supported"},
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

// Each opening character asks for one more level of nesting, so unlimited recursion would exhaust
// the stack. The complexity limit has to stop the parser early, which is why the missing closing
// parentheses are never reported.
TEST(SimpleExpressionParser, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    EXPECT_EQ(describe(QString(200000, '(') + "1"), "error: Expression too complicated");
    EXPECT_EQ(describe(QString(200000, '-') + "1"), "error: Expression too complicated");
    EXPECT_EQ(describe(QString(200000, '!') + "1"), "error: Expression too complicated");
}

// The trees are parsed and printed but not evaluated, so unknown names do no harm. Parentheses in
// the output show how operators bind, and integers print in hexadecimal. Some forms are rewritten
// while parsing: x++ and ++x both become an assignment of x+1, *p becomes p[0] and p->a becomes
// p.a. A floating literal prints its IEEE bits, 1.5 as 0x3ff8000000000000.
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
        {"(unsigned char)x", "((unsigned char)x)"},
        {"(int *[4])p", "((int*[0x4])p)"},
        {"(struct { int a; char b : 3; })x", "((int a;char b:3;)x)"},
        {"(register 32 EN 0 1 \"MODE\" 1 2 ;)r", "((32 EN 0 1 \"MODE\" 1 2)r)"},
        // A quoted field name stands as written, "%2" included.
        {"(register 32 \"x%2\" 0 1 MODE 1 2 ;)r", "((32 \"x%2\" 0 1 MODE 1 2)r)"},
        {"sizeof(long)", "sizeof(long)"},
        {"-1", "NegateExpression(0x1)"},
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
        // gdb's artificial arrays bind between the shifts and + and -, after a register too.
        {"a[2]@5", "a[0x2]@0x5"},
        {"*p@n", "p[0x0]@n"},
        {"a@2+1", "a@(0x2+0x1)"},
        {"a@2 << 1", "(a@0x2<<0x1)"},
        {"a@(2)", "a@0x2"},
        {"@R0@2", "Identifier(R0)@0x2"},
        {"a@0x10", "a@0x10"},
    };
    for (const Case &c : cases) {
        const ExpressionPtr tree = parseExpression(&parser, QString::fromLatin1(c.text));
        // ASSERT ends the test here, because the next line would dereference a null tree.
        ASSERT_TRUE(tree) << c.text;
        EXPECT_EQ(tree->toString().toStdString(), c.expected) << c.text;
    }
    // An empty text gives a null tree and no exception, so callers must test the pointer.
    EXPECT_FALSE(parseExpression(&parser, ""));
    int stop = -1;
    parseExpression(&parser, "1 2 3", &stop);
    // The parser has to read the token 2 to learn that the expression is over. That token sits at
    // index 2, so the reported position is 3, not the end of the 1.
    EXPECT_EQ(stop, 3) << "just after the first token not used";
}

TEST(Expression, BindingAndCopying)
{
    SimpleExpressionParser parser;
    ExpressionPtr tree = parseExpression(&parser, "CURRENT + f(CURRENT)");
    // Binding changes the tree in place; the name then prints as its value, 256 being 0x100.
    tree->bindIdentifier("CURRENT", 256);
    EXPECT_EQ(tree->toString(), "(0x100+f(CURRENT))") << "identifiers in a call are not bound";
    tree = parseExpression(&parser, "CURRENT + 1");
    tree->bindIdentifier("CURRENT", 256);
    const ExpressionValue bound = tree->evaluate();
    // A bound name counts as an unsigned 4-byte value, and as the left operand it passes kind and
    // size on to the sum.
    EXPECT_EQ(bound.kind(), ExpressionValue::Unsigned);
    EXPECT_EQ(bound.byteSize(), 4);
    EXPECT_EQ(bound.toUnsigned(), 257u);
    // Binding to 0 removes the binding, as the name prints again; a name therefore cannot be bound
    // to the value zero this way.
    tree->bindIdentifier("CURRENT", 0);
    EXPECT_EQ(tree->toString(), "(CURRENT+0x1)");
    tree = parseExpression(&parser, "&CURRENT + symbolat(CURRENT)");
    tree->bindIdentifier("CURRENT", 16);
    EXPECT_EQ(tree->toString(), "((&0x10)+symbolat(0x10))") << "the entity nodes pass the binding on";

    const ExpressionPtr member = parseExpression(&parser, "a.b[2]");
    // duplicate() returns a raw pointer that the caller owns, so it goes straight into an
    // ExpressionPtr.
    const ExpressionPtr copy(member->duplicate());
    EXPECT_EQ(copy->toString(), "a.b[0x2]");
    // Sums and address-of nodes refuse to be copied. The delete would release the copy should the
    // call return after all.
    EXPECT_THROW(delete parseExpression(&parser, "a+1")->duplicate(), ParserException);
    EXPECT_THROW(delete parseExpression(&parser, "&a")->duplicate(), ParserException);
    const ExpressionPtr literal = parseExpression(&parser, "7");
    const ExpressionPtr literalCopy(literal->duplicate());
    // typeid on the dereferenced pointers compares the dynamic classes, so a copy of some other
    // node type would be noticed.
    EXPECT_EQ(typeid(*literalCopy), typeid(ConstantExpression));
    EXPECT_EQ(literalCopy->evaluate().toSigned(), 7);
}

// A leaf that notes its name when it is deleted.
class RecordingLeaf : public Expression
{
public:
    // Takes no parser, which is enough because evaluate() here never asks for one. The log must
    // outlive the leaf, as the destructor writes to it.
    RecordingLeaf(std::string name, std::string *log) : Expression(nullptr), name(std::move(name)), log(log) {}
    ~RecordingLeaf() override { *log += name; }
    ExpressionValue evaluate() override { return ExpressionValue(); }
    QString toString() const override { return QString::fromStdString(name); }

    std::string name;
    std::string *log;
};

// C++ destroys members in reverse order of declaration, so the order tested here depends on how
// the node classes declare or release their operands. Rearranging those members can break it
// without any other visible change.
TEST(Expression, NodesDeleteTheirOperandsInWrittenOrder)
{
    std::string log;
    const auto leaf = [&log](const char *name) { return std::make_unique<RecordingLeaf>(name, &log); };
    // The node is a temporary that dies at the end of this statement, so the log is complete on
    // the next line. The order in which the two leaves are created is unspecified, but only their
    // deletion is logged.
    PlusExpression(nullptr, leaf("L"), leaf("R"));
    EXPECT_EQ(log, "LR");
    log.clear();
    std::vector<ExpressionPtr> arguments;
    arguments.push_back(leaf("1"));
    arguments.push_back(leaf("2"));
    CallExpression(nullptr, leaf("f"), std::move(arguments));
    // The callee goes first, then the arguments from first to last.
    EXPECT_EQ(log, "f12");
    log.clear();
    ArraySliceExpression(nullptr, leaf("a"), leaf("s"), leaf("e"));
    EXPECT_EQ(log, "ase");
}

TEST(Expression, SourceLineAddressPrintsAnyFileName)
{
    // The %1 belongs to the file name. Chained QString::arg calls would put the line number into
    // it, since a later call also replaces markers brought in by an earlier one.
    EXPECT_EQ(AddressofLineExpression(nullptr, "a%1.c", -3).toString(), "addressof(\"a%1.c\", -3)");
}

// These helpers report failure through ok and a zero or false result, and let no exception out.
// They are stricter than evaluateText: the whole text must be used, and the result must be of the
// requested sort, so a boolean is no number and a number no boolean.
TEST(EvaluateExpression, ToNumbersAndBooleans)
{
    SimpleExpressionParser *parser = SimpleExpressionParser::instance();
    EXPECT_EQ(parser, SimpleExpressionParser::instance());
    bool ok = false;
    EXPECT_EQ(evaluateExpressionToUnsigned(parser, "0x20000000 + 0x8000", &ok), 0x20008000u);
    EXPECT_TRUE(ok);
    // The signed -1 keeps its bits, which read as the largest unsigned value.
    EXPECT_EQ(evaluateExpressionToUnsigned(parser, "-1", &ok), UINT64_MAX);
    // 4096 * 1.5 is 6144, or 0x1800: a floating result is converted by value, whereas
    // ExpressionValue::toUnsigned gives its IEEE bits.
    EXPECT_EQ(evaluateExpressionToUnsigned(parser, "0x1000 * 1.5", &ok), 0x1800u) << "a number, not bits";
    EXPECT_TRUE(ok);
    EXPECT_EQ(evaluateExpressionToSigned(parser, "2 - 5", &ok), -3);
    EXPECT_TRUE(ok);
    // The fraction is cut off toward zero; rounding down would give -3.
    EXPECT_EQ(evaluateExpressionToSigned(parser, "-2.7", &ok), -2);
    EXPECT_TRUE(ok);
    for (const char *notNumber : {"", "1 == 1", "\"text\"", "x", "5/0"}) {
        // Set to true before each call, so the check proves that the failure cleared it.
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
    // Without the check for leftover text these would pass as 1, 64, 1 and 16.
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
    // An empty text is no error for evaluateText; it returns a value without a kind.
    EXPECT_EQ(evaluateText(parser, "").kind(), ExpressionValue::None);
}

// A variable that a debugger-like parser hands out, holding a number.
class Variable : public MarkerType
{
public:
    // By default a signed 4-byte number. The value is not cut to the size here, so 255 with size 1
    // is handed on as it is and the reader interprets it at that width.
    explicit Variable(int64_t v, bool isUnsigned = false, int size = 4) : number(v), isUnsigned(isUnsigned), size(size) {}
    ExpressionValue value() override
    {
        // Counted so that a test can tell whether evaluation fetches an entity more often than
        // needed.
        ++reads;
        return isUnsigned ? ExpressionValue::makeUnsigned(number, size) : ExpressionValue::makeSigned(number, size);
    }
    QString toString(int32_t) override { return QString::number(number); }
    // Two variables are equal only if they are the same object; their numbers are not compared.
    bool equals(MarkerType *other) override { return other == this; }
    bool lessThan(MarkerType *other) override { return this < other; }
    void setLocation(const QString &text) override { number = text.toLongLong(); }
    int64_t number;
    int reads = 0;
    bool isUnsigned;
    int size;
};

// A parser with one variable "v" and one pointer "p", to show what the tree asks of its parser.
class VariableParser : public SimpleExpressionParser
{
public:
    MarkerReference lookupIdentifier(const QString &name) override
    {
        // The parser keeps its variables; values share them.
        if (name == "v")
            return v;
        if (name == "p")
            return p;
        if (name == "c")
            return c;
        if (name == "b")
            return b;
        // Other names still fail with the base class's "symbol not found" message.
        return SimpleExpressionParser::lookupIdentifier(name);
    }
    // Marks p as the one pointer, which sends p + 2 to pointerAdd and not to plain addition.
    bool isPointer(MarkerType *marker) override { return marker == p.get(); }
    ExpressionValue pointerAdd(MarkerType *, int32_t count) override
    {
        // Scales by an element size of 4 from p's initial value and ignores the marker, which is
        // enough with a single pointer.
        return ExpressionValue::makeUnsigned(0x1000 + 4 * count, 4);
    }
    ExpressionValue valueOf(MarkerType *marker) override { return marker->value(); }
    ExpressionValue assign(MarkerType *marker, const ExpressionValue &value) override
    {
        // The cast holds because the markers this parser hands out are all Variable objects.
        static_cast<Variable *>(marker)->number = value.toSigned();
        // Reading the variable back makes the assignment yield the stored number; it also adds one
        // to reads.
        return marker->value();
    }
    std::shared_ptr<Variable> v = std::make_shared<Variable>(41);
    std::shared_ptr<Variable> p = std::make_shared<Variable>(0x1000);
    std::shared_ptr<Variable> c = std::make_shared<Variable>(255, true, 1);
    // The same bits as c, but signed, so at one byte they stand for -1.
    std::shared_ptr<Variable> b = std::make_shared<Variable>(0xFF, false, 1);
};

TEST(Expression, EntitiesGoThroughTheParserHooks)
{
    VariableParser parser;
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "v + 1"), 42);
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "p + 2"), 0x1008u) << "pointers scale through the parser";
    // Only addition scales: 0x1000 - 2 is 0xFFE, not 0xFF8.
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "p - 2"), 0xFFEu) << "minus is plain arithmetic";
    // Reads 41, stores 82 and returns what was stored; the later checks build on this state.
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "v = v * 2"), 82);
    EXPECT_EQ(parser.v->number, 82);
    evaluateText(&parser, "v++");
    // v++ is an assignment of v + 1 and so reaches the variable through assign().
    EXPECT_EQ(parser.v->number, 83);
    // An unsigned byte variable: the sum keeps its byte size, and counts at that size on either side.
    const ExpressionValue sum = evaluateText(&parser, "c + 1");
    EXPECT_EQ(sum.kind(), ExpressionValue::Unsigned);
    EXPECT_EQ(sum.byteSize(), 1);
    // The payload keeps the full sum, 255 + 1 = 256, but reading it at one byte gives 0. Code that
    // uses the payload directly would see a different number from code that asks for the value.
    EXPECT_EQ(sum.payload(), 256u);
    EXPECT_EQ(sum.toString(), "0");
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "c + 1"), 0u);
    // Both orders are tried because the narrow operand must be cut to its size whether it stands
    // on the left or on the right.
    EXPECT_TRUE(evaluateExpressionToBool(&parser, "c + 1 == 0"));
    EXPECT_TRUE(evaluateExpressionToBool(&parser, "0 == c + 1"));
    EXPECT_TRUE(evaluateExpressionToBool(&parser, "!(c + 1)"));
    // 0 / 2 is 0; dividing the uncut payload 256 would give 128.
    EXPECT_EQ(evaluateExpressionToUnsigned(&parser, "(c + 1) / 2"), 0u);
    // A floating sum takes the floating operand's width, never the integer's, which has no IEEE form.
    const ExpressionValue mixed = evaluateText(&parser, "c + 1.5");
    EXPECT_EQ(mixed.byteSize(), 8);
    // 255 + 1.5 is 256.5, and this is its bit pattern as an 8-byte IEEE number.
    EXPECT_EQ(mixed.toString(16), "0x4070080000000000");
    // A signed byte read from memory as its bits (0xFF) is -1 on either side and when divided.
    EXPECT_TRUE(evaluateExpressionToBool(&parser, "b == -1"));
    EXPECT_TRUE(evaluateExpressionToBool(&parser, "-1 == b"));
    // -1 / 2 truncates to 0, whereas the unsigned reading 255 / 2 would give 127.
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "b / 2"), 0);
    // The right side of && runs only when the left does not decide: no side effect otherwise.
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "0 && (v = 1)"), 0);
    // Still 83, so the assignment on the right was not carried out.
    EXPECT_EQ(parser.v->number, 83);
    // Earlier expressions have already raised the counter, so it starts again from zero.
    parser.v->reads = 0;
    EXPECT_EQ(evaluateExpressionToSigned(&parser, "v + v"), 166);
    // The name occurs twice in v + v, which accounts for two reads; a third would mean that an
    // operand was evaluated again.
    EXPECT_EQ(parser.v->reads, 2) << "each operand's entity is read once";
}

// Shows that a value stores bits together with a width, and that the sign is worked out on
// reading: 255 in one byte is -1 signed and 255 unsigned.
TEST(ExpressionValue, WidthConversions)
{
    const ExpressionValue byte = ExpressionValue::makeSigned(255, 1);
    EXPECT_EQ(byte.toSigned(), -1);
    EXPECT_EQ(byte.toUnsigned(), 255u);
    // The third argument narrows the value to three bits: 5 is 101 in binary, its top bit is the
    // sign, and 5 - 8 = -3.
    EXPECT_EQ(ExpressionValue::makeSigned(5, 4, 3).toSigned(), -3);
    // Two bytes keep the low 16 bits of 0x1FFFF.
    EXPECT_EQ(ExpressionValue::makeUnsigned(0x1FFFF, 2).toUnsigned(), 0xFFFFu);
    // toUnsigned on a floating value returns its IEEE bits in the given size, here single, then
    // double, then half precision.
    EXPECT_EQ(ExpressionValue::makeFloating(4, 1.5).toUnsigned(), 0x3fc00000u);
    EXPECT_EQ(ExpressionValue::makeFloating(8, 1.5).toUnsigned(), 0x3ff8000000000000u);
    EXPECT_EQ(ExpressionValue::makeFloating(2, 1.5).toUnsigned(), 0x3e00u);
    // 1e300 is far beyond 64 bits, and casting such a double to an integer is undefined in C++, so
    // the conversion has to clamp first.
    EXPECT_EQ(ExpressionValue::makeFloating(8, 1e300).toSigned(), INT64_MAX) << "saturates, no undefined cast";
    const ExpressionValue none;
    EXPECT_EQ(none.kind(), ExpressionValue::None);
    // Even a value without a kind reports a size, so a nonzero size does not prove that there is a
    // value.
    EXPECT_EQ(none.byteSize(), 2);
}

} // namespace

namespace {

// A parser that knows a few type names and answers a cast with the text of the type it was given.
class TypeNameParser : public SimpleExpressionParser
{
public:
    bool isTypeName(const QString &text) override
    {
        // Names are matched by exact spelling. The parser must therefore put type names into one
        // form before asking: "map<int, vec<int>>" is found only as "map<int, vec<int> >", with a
        // space between the closing brackets.
        return QStringList{"T", "T::U", "struct S", "vec<int>", "map<int, vec<int> >"}.contains(text);
    }
    // Tells the parser that a following "<" opens an argument list and is not a comparison.
    bool isTemplateName(const QString &name) override { return name == "vec" || name == "map"; }
    ExpressionValue cast(BaseType *type, const ExpressionValue &) override
    {
        // The operand is ignored; the type's own text becomes the result, which lets the test see
        // what the parser built.
        return ExpressionValue::makeString(type->toString(), 0, 0);
    }
};

// Each accepted declaration is cast to, and the text of the resulting type is compared. Missing
// words are filled in, so (unsigned)1 gives unsigned int and (const)1 gives int, and array sizes
// print in hexadecimal. A name unknown to isTypeName, as in (x), is read as a parenthesised
// expression and fails in the symbol lookup.
TEST(ExpressionParser, DeclarationsInCasts)
{
    const Case cases[] = {
        {"(unsigned)1", "unsigned int"},
        {"(long)1", "long"},
        {"(const)1", "int"},
        {"(unsigned long long)1", "unsigned long long"},
        {"(long unsigned)1", "unsigned long"},
        {"(unsigned char)1", "unsigned char"},
        {"(unsigned float)1", "unsigned float"},
        {"(long double)1", "double"},
        {"(int *[2])1", "int*[0x2]"},
        {"(char **)1", "char**"},
        {"(T)1", "T"},
        {"(T::U)1", "T::U"},
        {"(T::U *)1", "T::U*"},
        {"(struct S)1", "struct S"},
        {"(vec<int>)1", "vec<int>"},
        {"(map<int, vec<int>>)1", "map<int, vec<int> >"},
        {"(unsigned vec<)1", "unsigned int"},
        {"(struct { int a; char b : 3; })1", "int a;char b:3;"},
        {"(struct { int; })1", "int ;"},
        {"(register 32 EN 0 1 \"MODE\" 1 2 ;)1", "32 EN 0 1 \"MODE\" 1 2"},
        {"(short int)1", "error: ')' expected"},
        {"(struct { int *p; })1", "error: ';' expected"},
        {"(struct { x; })1", "error: struct parse error"},
        {"(struct { int a : 0x3; })1", "error: integer must follow ':'"},
        {"(struct Q)1", "error: struct type not found"},
        {"(struct 1)1", "error: '{' expected"},
        {"(register 0x20 A 0 1;)1", "error: size expected"},
        {"(register 32 1 0 1;)1", "error: fieldname expected"},
        {"(register 32 A x 1;)1", "error: bitoffset expected"},
        {"(register 32 A 0 ;)1", "error: bitsize expected"},
        {"(int [2)1", "error: ']' expected"},
        {"(int::x)1", "error: UserType expected"},
        {"(T::1)1", "error: identifier expected"},
        {"(x)", "error: x symbol not found"},
        {"sizeof(T)", "error: sizeof(typename) not implemented"},
        {"sizeof(unsigned) + 1", "error: sizeof(typename) not implemented"},
    };
    // One parser serves all rows, so a row that ends in an error must not leave anything behind
    // that disturbs the next.
    TypeNameParser parser;
    for (const Case &c : cases) {
        std::string got;
        try {
            got = evaluateText(&parser, QString::fromLatin1(c.text)).text().toStdString();
        } catch (const ParserException &e) {
            // The same prefix as in describe, so that a failure cannot be mistaken for the text of
            // a type.
            got = "error: " + e.message;
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
    // A template name takes its arguments, and no binary operator directly after them.
    const ExpressionPtr tree = parseExpression(&parser, "vec<int>::size");
    // The tree is only printed, so the member size is never looked up.
    EXPECT_EQ(tree->toString(), "vec<int>::size");
}

} // namespace
