#include "ESTestContext.h"
#include "script/ESClosure.h"
#include "script/ESException.h"
#include "script/ESMemberDescriptor.h"

#include <base/core/HException.h>

#include <gtest/gtest.h>

namespace {

// A constructor whose class makes no object.
class BarrenClass : public ESClass
{
public:
    BarrenClass() : ESClass("Barren") {}
    ESObjectRecord *install(ESContext *context) override
    {
        ESMemberDescriptor d;
        esDefineBuiltinMember(&d, "Barren", "Barren", 0, 1, 0, nullptr);
        return context->newBuiltinConstructor(&d, context->newPlainObject(), this);
    }
};

// Answers false once a number of instructions has run.
class StoppingContext : public ESContext
{
public:
    bool poll() override { return ++count <= limit; }
    long count = 0;
    long limit = 0;
};

} // namespace

TEST(ESContextTest, ErrorsCarryLineAndSource)
{
    ESTestContext t;
    ESCompletion c = t.evaluate(QStringLiteral("var a = 1;\n\nundefinedFunction(a);\na = 2;"));
    ASSERT_EQ(c.status, ESCompletion::Thrown);
    EXPECT_EQ(t.errorText(c.value), QStringLiteral("TypeError: not a function object"));
    EXPECT_EQ(t.text(t.property(c.value, "lineNumber")), QStringLiteral("3"));
    EXPECT_EQ(t.text(t.property(c.value, "sourceLine")), QStringLiteral("undefinedFunction(a);"));
    EXPECT_FALSE(t.c->hasOwnProperty(c.value.object, esInternName(QStringLiteral("fileName"))));

    c = t.evaluate(QStringLiteral("x = (1 +\n"), QStringLiteral("broken.js"));
    EXPECT_EQ(t.errorText(c.value), QStringLiteral("SyntaxError: expected an expression, found end of input"));
    EXPECT_EQ(t.text(t.property(c.value, "fileName")), QStringLiteral("broken.js"));
    EXPECT_EQ(t.text(t.property(c.value, "lineNumber")), QStringLiteral("2"));
    EXPECT_TRUE(t.c->isErrorObject(c.value.object));
}

TEST(ESContextTest, RegistersAreCleanAfterAnError)
{
    ESTestContext t;
    EXPECT_EQ(t.run(QStringLiteral("function f(a, b) { with ({}) { g(a, b, 3); } } f(1, 2)")),
              QStringLiteral("TypeError: not a function object"));
    EXPECT_EQ(t.c->stackPointer, 0);
    EXPECT_EQ(t.c->scopeChain, nullptr);
    EXPECT_EQ(t.c->thisObject, t.c->globalObject);
    EXPECT_EQ(t.run(QStringLiteral("var q = 4; q * q")), QStringLiteral("16"));
}

TEST(ESContextTest, ConstructorsAndTheirResults)
{
    ESTestContext t;
    BarrenClass barren;
    barren.install(t.c);
    EXPECT_EQ(t.run(QStringLiteral("new Barren()")), QStringLiteral("Error: Barren failed to generate an object"));
    EXPECT_EQ(t.run(QStringLiteral("function F() { return 3; } var o = new F(); typeof o")), QStringLiteral("object"));
    EXPECT_EQ(t.run(QStringLiteral("var k = {z: 1}; function F() { return k; } new F() == k")), QStringLiteral("true"));
    EXPECT_EQ(t.run(QStringLiteral("new 5")), QStringLiteral("TypeError: new must be given a constructor object"));
    EXPECT_EQ(t.run(QStringLiteral("var e = new RangeError(\"r\"); e.name + e.message")), QStringLiteral("RangeErrorr"));
    EXPECT_EQ(t.run(QStringLiteral("var e = new Error(42); e.message + 1")), QStringLiteral("43"));
    EXPECT_EQ(t.run(QStringLiteral("Error(\"x\").message")), QStringLiteral("x"));
}

TEST(ESContextTest, ActivationObjectsHoldSurplusArguments)
{
    ESTestContext t;
    EXPECT_EQ(t.evaluate(QStringLiteral("function f(a) { var l = 2; function g() { return a + l; } return g(); } f(1, 7, 8)")).value.number, 3);
    const ESCompletion c = t.evaluate(QStringLiteral("function h(a) { var l; l = function () { return a; }; return l; } h(1, 2, 3)"));
    ASSERT_TRUE(c.value.isObject());
    // The activation of that call: the parameter, two nameless surplus slots, then the local.
    const ESObjectRecord *activation = c.value.object->callClosure->scope->value.object;
    ASSERT_EQ(activation->properties.size(), 4u);
    EXPECT_EQ(activation->properties[0].name, esInternName(QStringLiteral("a")));
    EXPECT_EQ(activation->properties[1].name, nullptr);
    EXPECT_EQ(activation->properties[2].attributes, uint32_t(ESAttribute::DontEnum));
    EXPECT_EQ(activation->properties[2].value.number, 3);
    EXPECT_EQ(activation->properties[3].name, esInternName(QStringLiteral("l")));
}

TEST(ESContextTest, VariablesWithoutDeclaration)
{
    ESTestContext t;
    EXPECT_EQ(t.run(QStringLiteral("typeof neverAssigned")), QStringLiteral("undefined"));
    EXPECT_EQ(t.run(QStringLiteral("made = 3; made")), QStringLiteral("3"));
    EXPECT_TRUE(t.c->hasOwnProperty(t.c->globalObject, esInternName(QStringLiteral("made"))));
    EXPECT_EQ(t.run(QStringLiteral("with ({}) { delete made; }")), QStringLiteral("undefined"));
    EXPECT_EQ(t.run(QStringLiteral("made")), QStringLiteral("3"));
}

TEST(ESContextTest, PollStopsTheRunningScript)
{
    StoppingContext *context = new StoppingContext;
    ESTestContext::setUp(context);
    context->limit = 1000;
    ESCompletion c;
    context->evaluate(&c, QString(), QStringLiteral("var n = 0; while (true) n++;"));
    EXPECT_EQ(c.status, ESCompletion::Normal);
    EXPECT_GT(context->numberValue(context->globalObject->properties.back().value), 10);
    context->limit = context->count; // stops before the first instruction
    context->evaluate(&c, QString(), QStringLiteral("1 + 2"));
    EXPECT_EQ(c.status, ESCompletion::Normal);
    EXPECT_EQ(context->stackPointer, 0);
    delete context;
}

TEST(ESContextTest, HostCallsScriptFunctions)
{
    ESTestContext t;
    const ESCompletion c = t.evaluate(QStringLiteral("function add(a, b) { return a + b + this.base; } base = 100; add"));
    ASSERT_TRUE(c.value.isObject());
    const ESValue args[] = {esNumberValue(1), esNumberValue(2)};
    ESValue result;
    t.c->callWithArguments(c.value.object, t.c->globalObject, 2, args, &result);
    EXPECT_EQ(result.number, 103);
    EXPECT_EQ(t.c->stackPointer, 0);
    t.c->callWithArguments(t.evaluate(QStringLiteral("function who() { return this.base; } who")).value.object, nullptr, 0,
                           nullptr, &result);
    EXPECT_EQ(result.number, 100) << "no this object means the global one";
    const ESValue bad = t.evaluate(QStringLiteral("function bad() { return missing(); } bad")).value;
    EXPECT_THROW(t.c->callWithArguments(bad.object, t.c->globalObject, 0, nullptr, &result), ESException);
    EXPECT_EQ(t.c->stackPointer, 0);
}

TEST(ESMachineTest, ComparisonsAndEnumeration)
{
    const struct {
        const char *source;
        const char *result;
    } cases[] = {
        {"typeof (1 < NaN)", "undefined"},
        {"1 <= NaN", "true"},
        {"NaN > 1", "undefined"},
        {"!1 == false && !\"s\" == false && !0 && !\"\" && !null", "true"},
        {"function P() {} P.prototype.a = 1; var o = new P(); o.a = 2; o.b = 3; var n = 0; for (var k in o) n++; n", "2"},
        {"var o = {k: 1}; ADDED = o; o.k += \"a\"; o.k", "1a"},
        {"function f() {} f()", "undefined"},
        {"[]", "[object Array]"},
        {"var s = 0; for (var k in [5, 6, 7]) s += k; s", "0012"},
        {"function f(a, b) {} f.length", "2"},
        {"var o = {}; o[1.5] = \"x\"; o[\"1.5\"]", "x"},
        {"var a = [1, 2]; a.length = 1; a[1]", "2"},
        {"typeof Function.prototype()", "undefined"},
        // A name reached through the scope chain: the old value comes back as it was read.
        {"x = 0.1; var r; with ({}) { r = x++; } (r == 0.1) + \" \" + (x == 1.1)", "true true"},
    };
    for (const auto &c : cases) {
        ESTestContext t;
        EXPECT_EQ(t.run(QString::fromUtf8(c.source)).toStdString(), c.result) << c.source;
    }
}

// A compound assignment to a member converts the object before the key; only += asks the key first.
TEST(ESMachineTest, CompoundMemberAssignmentsConvertTheObjectBeforeTheKeyButAdditionTheKeyFirst)
{
    const QString setUp = QStringLiteral("var seen = \"\"; var key = {toString: function () { seen += \"k\"; "
                                         "return \"x\"; }}; var u; u[key] ");
    for (const char *assignment : {"-= 1", "*= 1", "/= 1", "%= 1", "&= 1", "|= 1", "^= 1", "<<= 1", ">>= 1", ">>>= 1"}) {
        ESTestContext t;
        EXPECT_EQ(t.errorText(t.evaluate(setUp + QLatin1String(assignment)).value).left(10), "TypeError:") << assignment;
        EXPECT_EQ(t.run("seen").toStdString(), "") << assignment << ": the key was converted before the object failed";
    }
    ESTestContext t;
    EXPECT_EQ(t.errorText(t.evaluate(setUp + "+= 1").value).left(10), "TypeError:");
    EXPECT_EQ(t.run("seen").toStdString(), "k");
}

TEST(ESContextTest, CheckingACompletionReportsWhatWasThrown)
{
    ESTestContext t;
    EXPECT_NO_THROW(t.c->checkCompletion(t.evaluate("1 + 1")));
    try {
        t.c->checkCompletion(t.evaluate("undefinedFunction()"));
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "not a function object");
    }
    // Hosts may complete with any value thrown, which has no message to show.
    ESCompletion plain;
    plain.status = ESCompletion::Thrown;
    plain.value = ESContext::stringValue(QStringLiteral("plain"));
    try {
        t.c->checkCompletion(plain);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "uncaught exception - plain");
    }
}
