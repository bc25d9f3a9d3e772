// Random programs over the part of the language where every engine agrees (whole numbers kept
// small, loops bounded), run by our engine and by a peer, whose results must match. Programs
// with calls that change variables read in the same expression go to node: duk reads such a
// variable after the call.
#include "ESPeer.h"
#include "ESTestContext.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The seeded choices both generators make.
class RandomChoices
{
protected:
    explicit RandomChoices(quint32 seed) : m_random(seed) {}
    // Gives 0 to n - 1, so n must be above zero. Each call moves the shared sequence on, so adding
    // or removing a pick changes all the programs generated after it.
    int pick(int n) { return int(m_random.bounded(n)); }

private:
    // Seeded with a constant by the tests, so a failing program comes back on the next run of the
    // same build.
    QRandomGenerator m_random;
};

class ProgramGenerator : private RandomChoices
{
public:
    explicit ProgramGenerator(quint32 seed) : RandomChoices(seed) {}

    QString program()
    {
        QString p = QStringLiteral("var a = %1, b = %2, c = %3; var o = {p: 1, q: 2}; var arr = [3, 4, 5];\n")
                        .arg(pick(10)).arg(pick(10)).arg(pick(10));
        // f writes only its own local t, so calling it inside an expression cannot change a
        // variable which that expression also reads.
        p += QStringLiteral("function f(x, y) { var t = x; t = (t * 3 + y) & 255; if (t < 0) t = -t; return t; }\n");
        // g changes globals, so it is called only as a statement of its own, never from
        // expression().
        p += QStringLiteral("function g() { ") + statement(1) + statement(1) + QStringLiteral(" return a + b; }\n");
        const int count = 3 + pick(6);
        for (int i = 0; i < count; ++i)
            p += statement(0) + QLatin1Char('\n');
        // The last expression is the program's result. It joins the six places target() can name,
        // so the final state of each is compared.
        return p + QStringLiteral("g();\na + \",\" + b + \",\" + c + \",\" + o.p + \",\" + o.q + \",\" + arr[1]");
    }

private:
    QString target()
    {
        static const char *const targets[] = {"a", "b", "c", "o.p", "o[\"q\"]", "arr[1]"};
        return QString::fromLatin1(targets[pick(6)]);
    }

    QString expression(int depth)
    {
        // Three in ten expressions end here as a variable or a digit, and past depth 3 all do,
        // which bounds the recursion.
        if (depth > 3 || pick(10) < 3)
            return pick(2) ? target() : QString::number(pick(10));
        // y is built even for the cases that drop it, so its picks are spent either way.
        const QString x = expression(depth + 1), y = expression(depth + 1);
        static const char *const operators[] = {"+", "-", "*", "&", "|", "^"};
        switch (pick(10)) {
        case 0:
            return QStringLiteral("(%1 %2 %3)").arg(x, QString::fromLatin1(operators[pick(6)]), y);
        case 1:
            // The mask keeps the low ten bits: 1000 << 4 is 16000, and 16000 & 1023 is 640.
            return QStringLiteral("((%1 << %2) & 1023)").arg(x).arg(pick(5));
        case 2:
            return QStringLiteral("(%1 >> 1)").arg(x);
        case 3:
            // Both texts appear twice and may be evaluated twice, which is harmless because no
            // expression here has side effects.
            return QStringLiteral("(%1 < %2 ? %1 : %2)").arg(x, y);
        case 4:
            return QStringLiteral("f(%1, %2)").arg(x, y);
        case 5:
            return QStringLiteral("(%1 && %2)").arg(x, y);
        case 6:
            return QStringLiteral("(%1 || %2)").arg(x, y);
        case 7:
            return QStringLiteral("(%1 == %2 ? 1 : 0)").arg(x, y);
        case 8:
            // The parentheses keep nested negations apart: (-(-a)) never turns into the --
            // operator.
            return QStringLiteral("(-%1)").arg(x);
        default:
            // The space after the second percent sign matters: "%7" would be a place marker for
            // QString::arg.
            return QStringLiteral("(%1 % 7)").arg(x);
        }
    }

    QString statement(int depth)
    {
        // Depth becomes part of counter and label names, so a nested loop cannot reset the counter
        // of the loop around it and keep it from ending.
        const QString d = QString::number(depth);
        // Deep statements are plain assignments, which ends the nesting. The mask also brings
        // negatives into 0 to 1023: -1 & 1023 is 1023.
        if (depth > 2)
            return QStringLiteral("%1 = (%2) & 1023;").arg(target(), expression(0));
        switch (pick(12)) {
        case 0:
            return QStringLiteral("if (%1 < %2) { %3 } else { %4 }")
                .arg(expression(0), expression(0), statement(depth + 1), statement(depth + 1));
        case 1:
            return QStringLiteral("for (var i%1 = 0; i%1 < %2; i%1++) { %3 }").arg(d).arg(pick(5)).arg(statement(depth + 1));
        case 2:
            // The counter goes up before the body, so continue cannot skip it and loop forever.
            return QStringLiteral("var n%1 = 0; while (n%1 < %2) { n%1++; %3 if (%4 < 3) continue; %5 }")
                .arg(d).arg(pick(5)).arg(statement(depth + 1), expression(0), statement(depth + 1));
        case 3:
            // Case 0 falls through into case 1. Remainders 2 and 3 and the negative ones, such as
            // -3 % 4 = -3, go to default.
            return QStringLiteral("switch (%1 % 4) { case 0: %2 case 1: %3 break; default: %4 }")
                .arg(expression(0), statement(depth + 1), statement(depth + 1), statement(depth + 1));
        case 4:
            return QStringLiteral("%1 += %2;").arg(target(), expression(0));
        case 5:
            return target() + QStringLiteral("++;");
        case 6:
            // The target may be a itself: with a at 5, the decrement stores 4 and the assignment
            // then puts the old 5 back.
            return QStringLiteral("a = %1--;").arg(target());
        case 7:
            return QStringLiteral("do { %1 } while (false);").arg(statement(depth + 1));
        case 8:
            // At j = 1 the labelled continue skips the second statement, which therefore runs for
            // 0 and 2 only.
            return QStringLiteral("L%1: for (var j%1 = 0; j%1 < 3; j%1++) { %2 if (j%1 == 1) continue L%1; %3 }")
                .arg(d, statement(depth + 1), statement(depth + 1));
        case 9:
            // p is found in o, so the write lands in o.p and shows in the result.
            return QStringLiteral("with (o) { p = (p + %1) & 1023; }").arg(expression(0));
        default:
            return QStringLiteral("%1 = (%2) & 1023;").arg(target(), expression(0));
        }
    }

};

// Functions with parameters, locals, closures, inner functions and arguments, over the same
// whole-number arithmetic.
class FunctionProgramGenerator : private RandomChoices
{
public:
    explicit FunctionProgramGenerator(quint32 seed) : RandomChoices(seed) {}

    QString program()
    {
        QString p = QStringLiteral("var g1 = %1, g2 = %2;\n").arg(pick(10)).arg(pick(10));
        p += QStringLiteral("function h(x, y) { return (x * 7 + y) & 1023; }\n");
        // The closure keeps v but reads g1 when it is called, not when it is made.
        p += QStringLiteral("function mk(v) { return function () { return (v + g1) & 1023; }; }\n");
        for (int f = 0; f < 3; ++f) {
            // Must be set before the body is built, because name() picks from it. Only g1 and g2
            // are shared, so the three functions affect each other through those two alone.
            m_names = QStringList{QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("p%1").arg(f),
                                  QStringLiteral("q%1").arg(f), QStringLiteral("l%1").arg(f)};
            // The local gets its number before any statement can read it.
            QString body = QStringLiteral("var l%1 = %2; ").arg(f).arg(pick(10));
            const int count = 2 + pick(4);
            for (int i = 0; i < count; ++i)
                body += statement(0) + QLatin1Char(' ');
            // inner() may change the local that is read to the left of its call. With l at 5 and
            // inner() setting and returning 9, the sum must be 14, from the value read before the
            // call, not 18.
            if (pick(2))
                body += QStringLiteral("function inner() { %1 return l%2; } l%2 = (l%2 + inner()) & 1023; ")
                            .arg(statement(1)).arg(f);
            p += QStringLiteral("function F%1(p%1, q%1) { %2return (p%1 + q%1 + l%1) & 1023; }\n").arg(f).arg(body);
        }
        // The argument counts differ on purpose: F1 sees q1 as undefined, and F2 gets a third
        // argument that only arguments.length shows. The last call passes g1 and g2 as the earlier
        // calls left them.
        return p + QStringLiteral("var res = [F0(1, 2), F1(3), F2(4, 5, 6), F0(g1, g2)];\n"
                                  "res[0] + \",\" + res[1] + \",\" + res[2] + \",\" + res[3] + \",\" + g1 + \",\" + g2");
    }

private:
    QString name() { return m_names[pick(m_names.size())]; }

    QString expression(int depth)
    {
        if (depth > 3 || pick(10) < 3)
            return pick(2) ? name() : QString::number(pick(10));
        const QString x = expression(depth + 1), y = expression(depth + 1);
        static const char *const operators[] = {"+", "-", "*", "&", "|", "^"};
        switch (pick(9)) {
        case 0:
            return QStringLiteral("((%1 %2 %3) & 1023)").arg(x, QString::fromLatin1(operators[pick(6)]), y);
        case 1:
            return QStringLiteral("(%1 < %2 ? %2 : %1)").arg(x, y);
        case 2:
            return QStringLiteral("h(%1, %2)").arg(x, y);
        case 3:
            // The value depends on the function around it: 2, 1 or 3 directly in F0, F1 or F2, 0
            // in inner, and 1 inside the function (u) of case 5.
            return QStringLiteral("arguments.length");
        case 4:
            return QStringLiteral("(%1 == %2 ? 1 : 0)").arg(x, y);
        case 5:
            return QStringLiteral("(function (u) { return (u + %1) & 1023; })(%2)").arg(x, y);
        case 6:
            return QStringLiteral("mk(%1)()").arg(x);
        case 7:
            return QStringLiteral("(%1 % 5)").arg(x);
        default:
            return QStringLiteral("(-%1 & 255)").arg(x);
        }
    }

    QString statement(int depth)
    {
        const QString d = QString::number(depth), t = name();
        // No mask is needed on assignment here, since the sums and products from expression() are
        // masked already.
        if (depth > 2)
            return QStringLiteral("%1 = %2;").arg(t, expression(0));
        switch (pick(9)) {
        case 0:
            return QStringLiteral("if (%1 < %2) { %3 } else { %4 }")
                .arg(expression(0), expression(0), statement(depth + 1), statement(depth + 1));
        case 1:
            return QStringLiteral("for (var i%1 = 0; i%1 < %2; i%1++) { %3 }").arg(d).arg(pick(4)).arg(statement(depth + 1));
        case 2:
            return QStringLiteral("%1 += %2; %1 &= 1023;").arg(t, expression(0));
        case 3:
            return t + QStringLiteral("++;");
        case 4:
            // r changes the variable of the enclosing function through its closure.
            return QStringLiteral("var r%1 = function (z) { %2 = (%2 + z) & 1023; return %2; }; r%1(%3);")
                .arg(d, t, expression(0));
        case 5:
            // The object holds only w, a name m_names never contains, so the assignment still
            // reaches the function's own variable.
            return QStringLiteral("with ({w: %1}) { %2 = (%2 + w) & 1023; }").arg(expression(0), t);
        case 6:
            // Case 1 falls through into default, while case 0 stops at its break.
            return QStringLiteral("switch (%1 % 3) { case 0: %2 break; case 1: %3 default: %4 }")
                .arg(expression(0), statement(depth + 1), statement(depth + 1), statement(depth + 1));
        case 7:
            // The body runs twice but never uses the key, so the order in which names are listed
            // cannot affect the result.
            return QStringLiteral("for (var key%1 in {m: 1, n: 2}) { %2 }").arg(d, statement(depth + 1));
        default:
            return QStringLiteral("%1 = %2;").arg(t, expression(0));
        }
    }

    // Variables that the function now being written may read and change; name() needs at least one
    // entry.
    QStringList m_names;
};

} // namespace

TEST(ESRandomProgramTest, ResultsMatchDuk)
{
    if (!esPeerInstalled("duk"))
        GTEST_SKIP() << "duk is not installed";
    // One generator serves the whole run, so each program depends on the picks of those before it.
    ProgramGenerator generator(20261219);
    for (int i = 0; i < 100; ++i) {
        const QString program = generator.program();
        // A context for each program matches the peer, which starts a new process each time.
        ESTestContext t;
        EXPECT_EQ(t.run(program).toStdString(), esRunPeer("duk", program).toStdString()) << program.toStdString();
    }
}

TEST(ESRandomProgramTest, FunctionProgramsMatchNode)
{
    if (!esPeerInstalled("node"))
        GTEST_SKIP() << "node is not installed";
    FunctionProgramGenerator generator(20261220);
    for (int i = 0; i < 20; ++i) {
        const QString program = generator.program();
        ESTestContext t;
        // A mismatch prints the whole program, which can then be run by hand in either engine.
        EXPECT_EQ(t.run(program).toStdString(), esRunPeer("node", program).toStdString()) << program.toStdString();
    }
}
