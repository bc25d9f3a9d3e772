// Texts that push the compiler and the machine to their limits end in a result or a script error.
#include "script/ESFatalError.h"
#include "script/ESName.h"
#include "script/tests/ESTestContext.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString repeated(const char *fragment, int n)
{
    return QString::fromLatin1(fragment).repeated(n);
}

// Stops every script after a fixed number of instructions, as a host with a budget does.
class BudgetContext : public ESContext
{
public:
    bool poll() override { return ++instructions < 200000; }
    long instructions = 0;
};

} // namespace

TEST(ESLimitTest, DeepNestingIsASyntaxErrorNotACrash)
{
    const QString texts[] = {
        repeated("(", 100000) + "1" + repeated(")", 100000),
        repeated("!", 100000) + "1",
        repeated("a = ", 100000) + "1",
        repeated("[", 100000),
        repeated("{", 100000),
        repeated("if (1) ", 100000) + ";",
        repeated("new ", 100000) + "F",
        repeated("1 + ", 100000) + "1",
        repeated("function f() {", 50000),
    };
    for (const QString &text : texts) {
        ESTestContext t;
        const QString result = t.run(text);
        EXPECT_TRUE(result.startsWith(QLatin1String("SyntaxError: "))) << result.toStdString() << " for "
                                                                      << text.left(20).toStdString();
    }
}

TEST(ESLimitTest, LongListsCompileWithoutRecursion)
{
    ESTestContext t;
    EXPECT_EQ(t.run(repeated("x = 1; ", 200000) + "x"), QStringLiteral("1"));
    EXPECT_EQ(t.run("x = (" + repeated("1, ", 200000) + "2); x"), QStringLiteral("2"));
    EXPECT_EQ(t.run("[" + repeated("1, ", 20000) + "1].length"), QStringLiteral("20001"));
    EXPECT_EQ(t.run("[" + repeated("1, ", 70000) + "1]"), QStringLiteral("SyntaxError: too many elements in an array literal"));
    EXPECT_EQ(t.run("o = {" + repeated("a: 1, ", 20000) + "b: 2}; o.b"), QStringLiteral("2"));
}

TEST(ESLimitTest, CodeBeyondSixtyFourKilobytesIsReported)
{
    ESTestContext t;
    // Each statement is five bytes of code; the forward jump of the if lies past 64 KiB.
    const QString big = "function f(a) { if (a) { " + repeated("a = a; ", 14000) + "} return a; } f(1)";
    try {
        t.run(big);
        ADD_FAILURE() << "64 KiB of code compiled";
    } catch (const ESFatalError &e) {
        EXPECT_EQ(e.text, QStringLiteral("compiler error: patch constant too large"));
    }
    EXPECT_EQ(t.run(repeated("x = 1; ", 20000) + "x"), QStringLiteral("1")) << "straight code may pass 64 KiB";
}

TEST(ESLimitTest, EndlessRecursionIsARangeError)
{
    ESTestContext t;
    EXPECT_EQ(t.run("function f(n) { return f(n + 1); } f(0)"), QStringLiteral("RangeError: call stack overflow"));
    EXPECT_EQ(t.run("function g() { var o = {}; with (o) { return g(); } } g()"), QStringLiteral("RangeError: call stack overflow"));
    EXPECT_EQ(t.c->stackPointer, 0);
    EXPECT_EQ(t.c->scopeChain, nullptr);
    EXPECT_EQ(t.c->callDepth, 0);
    EXPECT_EQ(t.run("function h(n) { return n ? h(n - 1) + 1 : 0; } h(1000)"), QStringLiteral("1000"));
}

TEST(ESLimitTest, MoreNamesThanSixteenBitsIsAClearError)
{
    // The name table is process-wide, so this runs in a child process of its own.
    EXPECT_EXIT(
        {
            ESTestContext t;
            // Texts computed at run time do not use up the numbers of names in code...
            const QString computed = t.run(QStringLiteral("var s; for (var i = 0; i < 70000; i++) s = \"t\" + i; o = {}; o.freshName = 1"));
            // ...but a program that itself names more than 16 bits can address is refused.
            QString many = QStringLiteral("var o = {};");
            for (int i = 0; i < 66000; ++i)
                many += QStringLiteral("o.m%1=1;").arg(i);
            const QString refused = t.run(many);
            std::exit(computed == QStringLiteral("1") &&
                              refused == QStringLiteral("SyntaxError: too many names: compiled code can address only 65536")
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ESLimitTest, TemporariesDoNotCollideWithScriptNames)
{
    ESTestContext t;
    EXPECT_EQ(t.run("function f() { var CG0 = 5, CG1 = 6, n = 0; for (var k in {a: 1}) n++; return CG0 + CG1 + n; } f()"),
              QStringLiteral("12"));
}

TEST(ESLimitTest, RandomTextsEndInAResultOrAScriptError)
{
    static const char *const fragments[] = {
        "(", ")", "{", "}", "[", "]", ";", ",", ".", "=", "+", "-", "*", "/", "%", "!", "~", "<", ">", "&", "|",
        "^", "?", ":", "++", "--", "+=", "<<", ">>>", "==", "!=", "&&", "||", "===", "x", "y", "f", "o", "0",
        "1", "0x", "1e", "2.5", "'s'", "\"t\"", "'\\x4", "\"", "'", "\\", "/*", "*/", "//", "\n", " ", "var",
        "function", "return", "if", "else", "while", "do", "for", "in", "break", "continue", "with", "switch",
        "case", "default", "new", "delete", "typeof", "void", "this", "null", "true", "arguments", "eval", "L:",
        "\xe9"};
    QRandomGenerator random(20261219);
    // One context serves every text: it must stay usable after each error.
    BudgetContext *context = new BudgetContext;
    ESTestContext::setUp(context);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int count = int(random.bounded(1, 40));
        for (int i = 0; i < count; ++i)
            text += QString::fromLatin1(fragments[random.bounded(int(sizeof fragments / sizeof *fragments))]);
        context->instructions = 0;
        ESCompletion completion;
        try {
            context->evaluate(&completion, QString(), text);
        } catch (const ESFatalError &e) {
            ADD_FAILURE() << "engine fault " << e.text.toStdString() << " for " << text.toStdString();
        }
        EXPECT_EQ(context->stackPointer, 0) << text.toStdString();
    }
    delete context;
}
