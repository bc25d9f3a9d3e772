// Snippets run by our engine and, where the language agrees, by the Debian peers mujs and duk.
#include "ESPeer.h"
#include "ESTestContext.h"

#include <gtest/gtest.h>

namespace {

struct Snippet
{
    const char *source;
    const char *result;
};

// Results that every engine gives.
const Snippet agreed[] = {
    {"1 + 2 * 3", "7"},
    {"(1 + 2) * 3", "9"},
    // new takes its arguments and is a member expression itself.
    {"new Error('boom').message", "boom"},
    {"function F() { this.k = 2; } var o = new F; o.k", "2"},
    {"function F() { return function () { this.v = 5; }; } new new F()().v", "5"},
    {"var a = {b: {C: function (x) { this.d = x + 1; }}}; new a.b.C(1).d", "2"},
    {"function f() { return function () { this.w = 3; }; } new (f())().w + (new (f())).w", "6"},
    {"function F() { return function (n) { return n * 2; }; } new F()(4)", "8"},
    {"function F() { return {x: 1}; } new F().x + new F()['x']", "2"},
    {"7 % 3 + -7 % 3", "0"},
    {"1 / (-4 % 2)", "-Infinity"},
    {"5.5 % 2", "1.5"},
    {"-5.5 % 2", "-1.5"},
    {"7 % 0", "NaN"},
    {"10 / 4", "2.5"},
    {"1 / 0", "Infinity"},
    {"-1 / 0", "-Infinity"},
    {"0 / 0", "NaN"},
    {"5 & 3 | 8 ^ 1", "9"},
    {"1 << 31", "-2147483648"},
    {"-16 >> 2", "-4"},
    {"-1 >>> 28", "15"},
    {"~5", "-6"},
    {"\"a\" + 1 + 2", "a12"},
    {"1 + 2 + \"a\"", "3a"},
    {"\"3\" * \"4\"", "12"},
    {"\"10\" - 1", "9"},
    {"\"b\" < \"a\"", "false"},
    {"\"abc\" < \"abd\"", "true"},
    {"2 > 1", "true"},
    {"2 >= 3", "false"},
    {"1 <= 1", "true"},
    {"\"1\" == 1", "true"},
    {"null == undefined", "true"},
    {"null == 0", "false"},
    {"true == 1", "true"},
    {"NaN == NaN", "false"},
    {"1 != 2", "true"},
    {"!0", "true"},
    {"!\"\"", "true"},
    {"!\"x\"", "false"},
    {"!null", "true"},
    {"typeof 1", "number"},
    {"typeof \"s\"", "string"},
    {"typeof true", "boolean"},
    {"typeof undefined", "undefined"},
    {"typeof null", "object"},
    {"typeof {}", "object"},
    {"typeof function () {}", "function"},
    {"typeof notDeclaredAnywhere", "undefined"},
    {"void 5", "undefined"},
    {"0 || \"x\"", "x"},
    {"1 && 0", "0"},
    {"null && f()", "null"},
    {"1 ? \"yes\" : \"no\"", "yes"},
    {"var x = 5; x * 2", "10"},
    {"var a = 1, b = 2; a + b", "3"},
    {"x = 3; x += 4; x", "7"},
    {"x = 10; x -= 3; x *= 2; x /= 7; x", "2"},
    {"x = 7; x %= 4; x <<= 3; x >>= 1; x |= 1; x &= 13; x ^= 3; x", "14"},
    {"x = 1; y = x++; y * 10 + x", "12"},
    {"x = 1; y = ++x; y * 10 + x", "22"},
    {"x = 5; x--; --x; x", "3"},
    {"function f(a, b) { return a + b; } f(3, 4)", "7"},
    {"function f(a, b) { return b; } f(1)", "undefined"},
    {"function f() { return; } f()", "undefined"},
    {"function fact(n) { return n < 2 ? 1 : n * fact(n - 1); } fact(10)", "3628800"},
    {"function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } fib(15)", "610"},
    {"function f(a, b) {} f.length", "2"},
    {"function mk() { var c = 0; return function () { return ++c; }; } var q = mk(); q(); q(); q()", "3"},
    {"function outer() { var v = 1; function inner() { return v + 1; } v = 5; return inner(); } outer()", "6"},
    {"(function (x) { return x * 2; })(21)", "42"},
    {"function f() { return arguments.length; } f(1, 2, 3)", "3"},
    {"function f() { return arguments[1]; } f(\"a\", \"b\")", "b"},
    {"function f(a, b, c) { return arguments.length; } f(1)", "1"},
    {"function f(a, b) { return typeof arguments[1]; } f(1)", "undefined"},
    {"function P(v) { this.v = v; } var p = new P(4); p.v", "4"},
    {"var o = {a: 1, b: 2}; o.a + o.b", "3"},
    {"var o = {}; o.x = 1; o[\"y\"] = 2; o.x + o.y", "3"},
    {"var o = {1: \"one\"}; o[1]", "one"},
    {"var o = {n: 1}; o.n++; o.n += 5; ++o[\"n\"]", "8"},
    {"var o = {n: 1}; o.n--", "1"},
    {"var o = {a: 1}; delete o.a; typeof o.a", "undefined"},
    {"var o = {m: function () { return this.v; }, v: 7}; o.m()", "7"},
    {"var o = {m: function (k) { return k; }}; o[\"m\"](3)", "3"},
    {"[1, 2, 3][1]", "2"},
    {"[1, 2, 3].length", "3"},
    {"[].length", "0"},
    {"[1, , 3].length", "3"},
    {"var a = []; a[5] = 1; a.length", "6"},
    {"var t = 0; for (var i = 0; i < 10; i++) t += i; t", "45"},
    {"var t = 0, i = 0; while (i < 5) { t += i; i++; } t", "10"},
    {"var i = 0; do { i++; } while (i < 3); i", "3"},
    {"var i = 0; do { i++; } while (false); i", "1"},
    {"var n = 0; for (;;) { if (++n > 4) break; } n", "5"},
    {"var t = 0; for (var i = 0; i < 10; i++) { if (i % 2) continue; t += i; } t", "20"},
    {"var i = 0, t = 0; do { i++; if (i == 2) continue; t += i; } while (i < 4); t", "8"},
    {"var n = 0; outer: for (var i = 0; i < 3; i++) for (var j = 0; j < 3; j++) { if (j == 1) continue outer; n++; } n", "3"},
    {"var n = 0; outer: for (var i = 0; i < 3; i++) for (var j = 0; j < 3; j++) { if (i == 1) break outer; n++; } n", "3"},
    {"var n = 0; blk: { n = 1; break blk; n = 2; } n", "1"},
    {"var c = 0; for (var k in {a: 1, b: 2, c: 3}) c++; c", "3"},
    {"var c = 0; for (var k in {a: 1, b: 2, c: 3}) { if (k == \"b\") continue; c++; } c", "2"},
    {"var s = \"\"; switch (2) { case 1: s += \"a\"; case 2: s += \"b\"; case 3: s += \"c\"; break; case 4: s += \"d\"; } s",
     "bc"},
    {"var s = \"\"; switch (9) { case 1: s = \"a\"; break; default: s = \"d\"; } s", "d"},
    {"var s = \"\"; switch (\"1\") { case 1: s = \"number\"; break; case \"1\": s = \"string\"; } s", "string"},
    {"var o = {p: 3}; with (o) { p = p + 1; } o.p", "4"},
    {"var o = {p: 3}; var r; with (o) { r = p; } r", "3"},
    {"function f(o) { var n = 0; while (true) { with (o) { if (p > 2) break; p++; } n++; } return n + p; } p = 100; f({p: 0})",
     "103"},
    {"var x = 1; if (x > 5) x = 10; else if (x > 0) x = 20; x", "20"},
    {"1e3 + .5", "1000.5"},
    {"1000000 * 1000000", "1000000000000"},
    {"-0", "0"},
    {"var s = \"\"; for (var i = 0; i < 3; i++) s = s + i; s", "012"},
    {"this == this", "true"},
    {"g = \"global\"; function outer() { var g = \"local\"; function inner() { return this.g; } return (function () { return inner(); })(); } outer()",
     "global"},
    {"var o = {v: 1}; with (o) { var r = (function () { return this.v; })(); } typeof r", "undefined"},
    {"function P() { this.a = 1; return 5; } var p = new P(); p.a", "1"},
    {"function P() { return {b: 2}; } var p = new P(); p.b", "2"},
    {"function P() {} P.prototype.k = 9; var p = new P(); p.k", "9"},
    {"0x1F + 1", "32"},
    {"\"\\x41\\u0042\\t\" == \"AB\\t\"", "true"},
    {"var r = 1; if (r) r = \"t\"; else r = \"f\"; r", "t"},
};

// Where the engine differs from the common language on purpose: our result, then the peers'.
struct Difference
{
    const char *source;
    const char *ours;
    const char *peers;
};

const Difference differences[] = {
    // A comparison with NaN leaves undefined, not false.
    {"typeof (1 < NaN)", "undefined", "boolean"},
    // Numbers with a fraction are written with six significant digits, as "%g" writes them.
    {"1 / 3", "0.333333", "0.3333333333333333"},
    {"1234567.5", "1.23457e+06", "1234567.5"},
    // Whole numbers are written with all their digits.
    {"1e21", "1000000000000000000000", "1e+21"},
    // A trailing comma in an array literal adds a hole.
    {"[1, 2, ].length", "3", "2"},
    // Strict equality is not an operator in expressions.
    {"1 === 1", "SyntaxError: expected ; found ===", "true"},
    // try, throw and instanceof are not part of the language.
    {"throw 1", "SyntaxError: expected an expression, found throw", "throw"},
    // for-in lists names in the order of their interning, not of their creation.
    {"var s = \"\"; for (var k in {zz9: 1, aa9: 2}) s += k; s", "zz9aa9", "zz9aa9"},
    // A label is an identifier followed by a colon on the same line only.
    {"L /* no label */ : 1", "SyntaxError: expected ; found :", "1"},
    // The empty text converts to NaN, so it is not equal to 0.
    {"\"\" == 0", "false", "true"},
    // A program ending with an if statement has no value.
    {"if (1) \"t\"; else \"f\"", "undefined", "t"},
    // A named function expression also assigns its name in the enclosing scope.
    {"var f = function g() { return 1; }; g()", "1", "throw"},
};

} // namespace

TEST(ESPeerTest, SnippetsGiveTheirResults)
{
    for (const Snippet &s : agreed) {
        ESTestContext t;
        EXPECT_EQ(t.run(QString::fromUtf8(s.source)).toStdString(), s.result) << s.source;
    }
}

TEST(ESPeerTest, PeersAgreeWithUs)
{
    if (!esPeerInstalled("mujs") || !esPeerInstalled("duk"))
        GTEST_SKIP() << "mujs or duk is not installed";
    for (const Snippet &s : agreed) {
        const QString source = QString::fromUtf8(s.source);
        EXPECT_EQ(esRunPeer("mujs", source).toStdString(), s.result) << "mujs: " << s.source;
        EXPECT_EQ(esRunPeer("duk", source).toStdString(), s.result) << "duk: " << s.source;
    }
}

TEST(ESPeerTest, DifferencesFromThePeers)
{
    const bool peers = esPeerInstalled("duk");
    for (const Difference &d : differences) {
        const QString source = QString::fromUtf8(d.source);
        ESTestContext t;
        EXPECT_EQ(t.run(source).toStdString(), d.ours) << d.source;
        if (peers) {
            EXPECT_EQ(esRunPeer("duk", source).toStdString(), d.peers) << "duk: " << d.source;
        }
    }
}
