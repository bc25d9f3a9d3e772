#include "script/compiler/ESCompiler.h"
#include "script/ESClosure.h"
#include "script/ESCodeUnit.h"
#include "script/ESException.h"
#include "script/ESFatalError.h"
#include "script/ESName.h"
#include "script/ESOpcode.h"
#include "script/tests/ESTestContext.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Case
{
    const char *source;
    const char *result;
};

void expectResults(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c) {
        ESTestContext t;
        EXPECT_EQ(t.run(QString::fromUtf8(c->source)).toStdString(), c->result) << c->source;
    }
}

// The listing of every instruction of a unit, one line each.
std::string listing(ESTestContext &t, const ESCodeUnit *unit)
{
    testing::internal::CaptureStdout();
    for (int pc = 0; pc < unit->length();) {
        pc = esDisassemble(t.c->globalObject, unit, pc);
        std::printf("\n");
    }
    return testing::internal::GetCapturedStdout();
}

// The code unit of the first function that a text defines.
const ESCodeUnit *firstFunction(ESTestContext &t, const QString &source)
{
    const int before = t.c->unitCount();
    EXPECT_EQ(t.evaluate(source).status, ESCompletion::Normal);
    return t.c->unit(before);
}

} // namespace

TEST(ESParserTest, ErrorMessages)
{
    const Case cases[] = {
        {"x = 1 true", "SyntaxError: expected ; found token<181>"},
        {"a ===\n b", "SyntaxError: expected ; found ==="},
        {"a\n=== b", "SyntaxError: expected an expression, found ==="},
        {"L /**/ : x", "SyntaxError: expected ; found :"},
        {"L\n: x", "SyntaxError: expected ; found :"},
        {"return 1", "SyntaxError: return not in a function"},
        {"do x++; while (x < 3)", "SyntaxError: expected { found an identifier"},
        {"for (var a, b in o) ;", "SyntaxError: too many variables in for-in expression"},
        {"for(;)", "SyntaxError: expected ; found )"},
        {"for(;;;)", "SyntaxError: expected ) found ;"},
        {"[1 2]", "SyntaxError: ']' or ',' expected, found a number"},
        {"({[]: 1})", "SyntaxError: number, string, or identifier expected in object initialiser"},
        {"switch (1) { x: 1 }", "SyntaxError: expected 'case' or 'default' but found 'an identifier'"},
        {"switch (1) { default: 1; default: 2 }", "SyntaxError: default case already defined"},
        {"try { }", "SyntaxError: expected an expression, found try"},
        {"a.if", "SyntaxError: expected an identifier found if"},
        {"f(1,", "SyntaxError: expected an expression, found end of input"},
        {"1 = 2", "SyntaxError: not lsh?"},
        {"f() += 1", "SyntaxError: not lsh?"},
        {"for (var k = 0 in o) ;", "SyntaxError: not lsh?"},
        {"break", "SyntaxError: 'break' not in a 'for' or 'while' loop"},
        {"while (1) break nowhere", "SyntaxError: can't find label nowhere"},
        {"L: break L;", "SyntaxError: can't find label L"},
        {"L: continue L;", "SyntaxError: can't find label L"},
        {"L: { continue L; }", "SyntaxError: labeled 'continue' doesn't mark a loop"},
    };
    expectResults(std::begin(cases), std::end(cases));

    // A colon on the line after a name is reported on its own line.
    ESTestContext t;
    const ESCompletion c = t.evaluate(QStringLiteral("L\n: 1"));
    ASSERT_EQ(c.status, ESCompletion::Thrown);
    EXPECT_EQ(t.text(t.property(c.value, "lineNumber")), QStringLiteral("2"));
}

TEST(ESParserTest, StatementsAndLineBreaks)
{
    const Case cases[] = {
        {"var n = 0; while (1) { n++; break; n = 9 }; n", "1"},
        {"var n = 0; L: while (1) { n++; L: break L; } n", "1"},
        {"var n = 0; while (1) { n++; break\n}\n n", "1"},
        {"var x = 1, y = 5\n++x\n y", "5"},
        {"var x = 1; x\n++\nx", "2"},
        {"function f() { return\n 5 } f()", "undefined"},
        {"[1,,2].length", "3"},
        {"[1,,2][1]", "undefined"},
        {"[1,2,].length + [].length", "3"},
        {"function G() { this.k = 7; } function F(a) { return {x: G}; } (new (F(1).x)).k", "7"},
        {"var a = {b: 2,}; a.b", "2"},
        {"var o = {\"k\": 1, 2: \"two\"}; o.k + o[2]", "1two"},
        {"x = 1; x;;", "undefined"},
        {"{ 1; 2 }", "2"},
        {"var v = 3", "3"},
        {"function f(a, a) { return a; } f(1, 2)", "2"},
        {"function f(a) { var a; return a; } f(4)", "4"},
        {"function f() { var x = 1; var x; return x; } f()", "1"},
        {"g(); function g() { return 1; }", "1"},
        {"if (0) function h() {}; typeof h", "undefined"},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(ESCodeGeneratorTest, EvaluationOrderAndValues)
{
    const Case cases[] = {
        {"var log = \"\"; function a() { log += \"a\"; return 1; } function b() { log += \"b\"; return 2; } a() > b(); log", "ba"},
        {"var log = \"\"; var o = {x: 1}; function f() { log += o.x; o = {x: 5}; return 2; } o.x += f(); log + o.x", "17"},
        {"var x = 1; function f() { x = 10; return 1; } x += f(); x", "2"},
        {"function F() { this.made = 1; } var n = 0; new F; n", "0"},
        {"var made = 0; function F() { made++; } new F(); made", "1"},
        {"var s = \"5\"; var r = s++; typeof r", "number"},
        {"var i = 0; var t = 0; for (;;) { if (++i > 3) break; t += i; } t", "6"},
        {"function f() { var k, i = 0; for (k in {a: 1, b: 1}) { i++; continue; } return i; } f()", "2"},
        {"var n = 0; for (var i = 0; i < 50; i++) { typeof i; [i]; i.x; (function () {}); q++; } n", "0"},
        {"function f(a) { return delete a; } f(1)", "false"},
        {"var g = 1; delete g", "false"},
        {"o = {p: 1}; with (o) { delete p; } typeof o.p", "undefined"},
        {"var p = {x: 1}; var k = \"x\"; p[k]++; p[k] += 2; p.x", "4"},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(ESCodeGeneratorTest, JumpsLeaveStatementsWhereLoopsLabelsAndClausesSay)
{
    const Case cases[] = {
        {"1; if (1) 2;", "undefined"},
        {"var n = 0; do { n++; continue; } while (n < 3); n", "3"},
        {"var n = 0; L: { n = 1; break L; n = 2; } n", "1"},
        {"var n = 0; L: M: if (1) { n = 1; break L; n = 2; } n", "1"},
        {"var n = 0; L: for (var i = 0; i < 3; i++) { for (;;) { n++; continue L; } } n", "3"},
        {"var s = \"\"; switch (2) { case 1: s += \"a\"; case 2: s += \"b\"; case 3: s += \"c\"; break; case 4: s += \"d\"; } s", "bc"},
        {"var s = \"x\"; switch (9) { case 1: s = \"a\"; } s", "x"},
        {"var s = \"\"; switch (9) { case 1: s += \"a\"; default: s += \"d\"; case 2: s += \"b\"; } s", "db"},
        {"var s = \"\"; switch (\"1\") { case 1: s = \"loose\"; break; default: s = \"strict\"; } s", "strict"},
        // Leaving a with body by a jump closes its scope, so later names are found as before it.
        {"var a = {}, o = {x: 1}, x = 2, r; with (a) { while (1) { with (o) { break; } } r = x; } r", "2"},
        {"var a = {}, o = {y: 1}, y = 0, i = 0, r; with (a) { while (i < 2) { i++; with (o) { continue; } } r = y; } r", "0"},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(ESCodeGeneratorTest, ScopesChooseSlotsActivationsAndNames)
{
    ESTestContext t;
    const ESCodeUnit *outer = firstFunction(t, QStringLiteral("function outer(p) { var v = p; function inner() { return v; } return inner(); } outer(1)"));
    const ESCodeUnit *inner = t.c->unit(t.c->unitCount() - 1);
    EXPECT_TRUE(inner->needsActivation);
    EXPECT_TRUE(outer->needsActivation);
    EXPECT_NE(listing(t, inner).find("GETW\tv"), std::string::npos);
    EXPECT_NE(listing(t, outer).find("GETAM\tp"), std::string::npos);

    ESTestContext plain;
    const ESCodeUnit *f = firstFunction(plain, QStringLiteral("function f(a, b) { var c = a + b; return c; }"));
    EXPECT_FALSE(f->needsActivation);
    EXPECT_EQ(f->parameterCount, 2);
    EXPECT_EQ(f->localCount, 1);
    const std::string code = listing(plain, f);
    EXPECT_NE(code.find("GETA\ta"), std::string::npos) << code;
    EXPECT_NE(code.find("PUTL\tc"), std::string::npos) << code;

    ESTestContext with;
    const ESCodeUnit *w = firstFunction(with, QStringLiteral("function f(a) { with ({}) { a = 1; } return a; }"));
    EXPECT_TRUE(w->needsActivation);
    EXPECT_NE(listing(with, w).find("PUTW\ta"), std::string::npos);
}

TEST(ESCodeGeneratorTest, UnusedExpressionsRunOnlyWhenTheirTreeHoldsAnEffect)
{
    // A call anywhere in the tree, a function body included, keeps the expression's code.
    ESTestContext t;
    const ESCodeUnit *f = firstFunction(t, QStringLiteral("function f(a) { a + 1; new F; (function () {}); (function () { h(); }); }"));
    const std::string code = listing(t, f);
    EXPECT_EQ(code.find("CLOSURE"), code.rfind("CLOSURE")) << code;
    EXPECT_NE(code.find("CLOSURE"), std::string::npos) << code;
    EXPECT_EQ(code.find("NEW"), std::string::npos) << code;
    EXPECT_EQ(code.find("ADD"), std::string::npos) << code;
}

TEST(ESCodeGeneratorTest, ListingFormat)
{
    ESTestContext t;
    const ESCodeUnit *f = firstFunction(t, QStringLiteral("function f(a) { var s = 0; while (a < 2.5) { g(a, 1); a++; } return s; }"));
    const std::string got = listing(t, f);
    int slot = -1;
    for (size_t i = 0; i < t.c->globalObject->properties.size(); ++i)
        if (t.c->globalObject->properties[i].name == esInternName(QStringLiteral("g")))
            slot = int(i);
    EXPECT_EQ(got.substr(0, 20), "0000:  NUM_0\n0001:  ") << got;
    EXPECT_NE(got.find("PUTL\ts\n"), std::string::npos) << got;
    EXPECT_NE(got.find(QStringLiteral("CALLG\tg [idx=%1], #2").arg(slot).toStdString()), std::string::npos) << got;
    EXPECT_NE(got.find("NUM\t2.5\n"), std::string::npos) << got;
    EXPECT_NE(got.find("INCA\ta\n"), std::string::npos) << got;
    EXPECT_NE(got.find("GETL\ts\n"), std::string::npos) << got;
    EXPECT_NE(got.find("RET\n"), std::string::npos) << got;
}

TEST(ESCompileFunctionTest, ParameterAndBodyTexts)
{
    ESTestContext t;
    ESObjectRecord *f;
    {
        ESCompiler compiler(t.c);
        f = compiler.compileFunction(QStringLiteral("a, b"),
                                     QStringLiteral("function sq(x) { return x * x; }\nreturn sq(a) + b + arguments.length;"));
    }
    EXPECT_EQ(t.c->toString(t.c->get(f, esInternName(QStringLiteral("length")))), QStringLiteral("2"));
    EXPECT_EQ(t.c->toString(f->value), QStringLiteral("anonymous"));
    const ESValue args[] = {esNumberValue(3), esNumberValue(4), esNumberValue(0)};
    ESValue result;
    t.c->callWithArguments(f, t.c->globalObject, 3, args, &result);
    EXPECT_EQ(result.number, 16);

    ESCompiler empty(t.c);
    ESObjectRecord *g = empty.compileFunction(QString(), QStringLiteral("return 7"));
    EXPECT_EQ(g->callClosure->parameterCount, 0);
    t.c->callWithArguments(g, t.c->globalObject, 0, nullptr, &result);
    EXPECT_EQ(result.number, 7);
    // The end of the body ends a bare return as a closing brace does.
    ESCompiler bare(t.c);
    ESObjectRecord *h = bare.compileFunction(QString(), QStringLiteral("return"));
    t.c->callWithArguments(h, t.c->globalObject, 0, nullptr, &result);
    EXPECT_TRUE(result.isUndefined());

    const struct {
        const char *parameters, *body, *error;
    } bad[] = {{"a, 1", "", "SyntaxError: expected an identifier found a number"},
               {"a b", "", "SyntaxError: expected , found an identifier"},
               {"a", "return }", "SyntaxError: expected an expression, found }"}};
    for (const auto &b : bad) {
        ESCompiler compiler(t.c);
        try {
            compiler.compileFunction(QString::fromLatin1(b.parameters), QString::fromLatin1(b.body));
            ADD_FAILURE() << "no error for " << b.parameters << " / " << b.body;
        } catch (const ESException &e) {
            EXPECT_EQ(t.errorText(e.value).toStdString(), b.error);
        }
    }
}

TEST(ESMachineListingTest, UnknownOpcodesAreTypeErrors)
{
    ESTestContext t;
    ESCodeUnit unit;
    unit.append(OP_NUM_1, 1);
    unit.append(OP_INC, 1);
    unit.append(OP_RET, 1);
    testing::internal::CaptureStdout();
    try {
        t.c->execute(&unit);
        ADD_FAILURE() << "no error";
    } catch (const ESException &e) {
        EXPECT_EQ(t.errorText(e.value), QStringLiteral("TypeError: ??"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0001:  INC");
    EXPECT_EQ(std::string(esMnemonic(OP_RETU)), "RETU");
    EXPECT_EQ(esMnemonic(OP_NIDENTITY), nullptr);
    EXPECT_EQ(esMnemonic(200), nullptr);
}

TEST(ESScopeTest, DeclarationsReserveTheirSlotsBeforeTheTextRuns)
{
    ESTestContext t;
    EXPECT_EQ(t.run(QStringLiteral("if (0) { var hoisted; } typeof hoisted")), QStringLiteral("undefined"));
    const ESProperty *p = t.c->globalObject->findOwn(esInternName(QStringLiteral("hoisted")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->attributes, uint32_t(ESAttribute::DontEnum | ESAttribute::DontDelete));
    EXPECT_EQ(t.run(QStringLiteral("var v = misspeltName; typeof v")), QStringLiteral("undefined"));
    EXPECT_NE(t.c->globalObject->findOwn(esInternName(QStringLiteral("misspeltName"))), nullptr);
    EXPECT_EQ(t.run(QStringLiteral("typeof arguments")), QStringLiteral("undefined")) << "a plain global at top level";
    EXPECT_EQ(t.run(QStringLiteral("function f() { arguments; arguments; return arguments.length; } f(1, 2)")),
              QStringLiteral("2"));
}
