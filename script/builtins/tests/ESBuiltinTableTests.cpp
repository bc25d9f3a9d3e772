// The members of the global object and of the native objects with their results, compared with
// the peer engines where the language agrees, and the intended differences as their own table.
#include "ESPeerBatch.h"
#include "script/tests/ESTestContext.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *source;
    const char *result;
};

// Results that our engine, mujs, duk and node all give.
const Case agreed[] = {
    // global
    {"parseInt('  42  ')", "42"},
    {"parseInt('42 abc')", "42"},
    {"parseInt('0x1F')", "31"},
    {"parseInt('10', 2)", "2"},
    {"parseInt('-17')", "-17"},
    {"parseInt('z', 36)", "35"},
    {"parseInt('')", "NaN"},
    {"parseFloat('1.5')", "1.5"},
    {"parseFloat('  -2.25')", "-2.25"},
    {"isNaN('abc')", "true"},
    {"isNaN('12')", "false"},
    {"isNaN()", "true"},
    {"isFinite('12')", "true"},
    {"isFinite(1 / 0)", "false"},
    {"eval(5)", "5"},
    {"eval('1 + 2')", "3"},
    {"NaN", "NaN"},
    {"Infinity", "Infinity"},
    {"typeof undefined", "undefined"},
    {"var n = 0; for (var k in {}) n++; for (var k in []) n++; n", "0"},
    // Error
    {"(new Error('boom')).message", "boom"},
    {"(new Error()).message", ""},
    {"Error('x').message", "x"},
    {"(new RangeError('r')).name", "RangeError"},
    {"(new TypeError('t')).name + (new SyntaxError('s')).name", "TypeErrorSyntaxError"},
    {"(new EvalError('e')).name + (new ReferenceError('f')).name", "EvalErrorReferenceError"},
    {"Error.prototype.isPrototypeOf(new RangeError('r'))", "true"},
    {"(new RangeError('r')).message", "r"},
    {"var e = new RangeError('r'); e.s = Object.prototype.toString; e.s()", "[object Error]"},
    // Object
    {"typeof Object(1)", "object"},
    {"Object(1).valueOf()", "1"},
    {"typeof Object(null)", "object"},
    {"var o = {}; new Object(o) == o", "true"},
    {"({}).toString()", "[object Object]"},
    {"var a = [1]; a.s = Object.prototype.toString; a.s()", "[object Array]"},
    {"({a: 1}).hasOwnProperty('a')", "true"},
    {"({}).hasOwnProperty('toString')", "false"},
    {"Object.prototype.isPrototypeOf({})", "true"},
    {"var o = {}; o.isPrototypeOf(o)", "false"},
    {"({a: 1}).propertyIsEnumerable('a')", "true"},
    {"({}).propertyIsEnumerable('toString')", "false"},
    // Function
    {"var f = Function('a', 'b', 'return a + b'); f(2, 3)", "5"},
    {"(new Function('return 7'))()", "7"},
    {"Function('a', 'return a').length", "1"},
    {"typeof Function('return 1')", "function"},
    // Boolean
    {"Boolean('')", "false"},
    {"Boolean('x')", "true"},
    {"(new Boolean(false)).valueOf()", "false"},
    {"typeof new Boolean(false)", "object"},
    {"(new Boolean(0)).toString()", "false"},
    {"true.toString()", "true"},
    // Array
    {"(new Array(3)).length", "3"},
    {"typeof (new Array(3))[0]", "undefined"},
    {"(new Array('3')).length", "1"},
    {"Array().length", "0"},
    {"Array(1, 2).join()", "1,2"},
    {"var a = []; a[10] = 5; a.length", "11"},
    {"var a = []; a['010'] = 1; a['-1'] = 1; a.length", "0"},
    {"var a = [1, 2, 3]; a.length = 1; a.join()", "1"},
    {"[1, 2, 3].join('-')", "1-2-3"},
    {"[1, 2].concat([3, 4], 5).join()", "1,2,3,4,5"},
    {"[3, 1, 2].sort().join()", "1,2,3"},
    {"[10, 9, 1].sort().join()", "1,10,9"},
    {"[10, 9, 1].sort(function (a, b) { return b - a; }).join()", "10,9,1"},
    {"var a = [undefined, 2, 1].sort(); a[0] + a[1] + typeof a[2]", "3undefined"},
    {"['pear', 'apple', 'fig'].sort().join()", "apple,fig,pear"},
    {"var a = []; for (var i = 0; i < 200; i++) a[i] = (i * 7919) % 211; a.sort(function (x, y) { return x - y; });"
     " var ok = true; for (var i = 1; i < 200; i++) if (a[i - 1] > a[i]) ok = false; ok + ' ' + a.length",
     "true 200"},
    {"typeof [].pop()", "undefined"},
    {"var a = [1, 2, 3]; a.pop() * 10 + a.length", "32"},
    {"var a = [1, 2, 3]; a.shift() + ':' + a.join()", "1:2,3"},
    {"var a = [1]; a.push(2, 3) + ':' + a.join()", "3:1,2,3"},
    {"[1, 2, 3].reverse().join()", "3,2,1"},
    {"[1, 2, 3, 4].slice(-2).join()", "3,4"},
    {"[1, 2, 3].slice(1, -5).length", "0"},
    {"[1, 2, 3, 4, 5].slice(1, 3).join()", "2,3"},
    {"String([1, [2, 3]])", "1,2,3"},
    // String
    {"'abc'.length", "3"},
    {"var s = new String('abc'); s.length = 10; s.length", "3"},
    {"String.prototype.length", "0"},
    // The members and the constructor are functions of the String class with their own lengths.
    {"'x'.charAt.length + ' ' + 'x'.slice.length", "1 2"},
    {"String(12)", "12"},
    {"String.fromCharCode(72, 105)", "Hi"},
    {"String.fromCharCode(65601)", "A"},
    {"String.fromCharCode()", ""},
    {"'abc'.charAt(5)", ""},
    {"'abc'.charAt(1.7)", "b"},
    {"'abc'.charCodeAt(-1)", "NaN"},
    {"'abc'.charCodeAt(1)", "98"},
    {"'abcabc'.indexOf('c', -3)", "2"},
    {"'abc'.indexOf('d')", "-1"},
    {"'abcabc'.lastIndexOf('b')", "4"},
    {"'abcabc'.lastIndexOf('b', 3)", "1"},
    {"'abc'.lastIndexOf('', 10)", "3"},
    {"'abc'.search('c')", "2"},
    {"'a,,b'.split(',').length", "3"},
    {"'abc'.split().length", "1"},
    {"'hello'.slice(-3)", "llo"},
    {"'hello'.slice(1, -Infinity)", ""},
    {"'hello'.substring(4, 1)", "ell"},
    {"'hello'.substring(-2, Infinity)", "hello"},
    {"'abc'.substring(1)", "bc"},
    {"'Hello'.toUpperCase() + 'Hello'.toLowerCase()", "HELLOhello"},
    {"'ab'.toLocaleUpperCase() + 'AB'.toLocaleLowerCase()", "ABab"},
    {"'ab'.concat('c', 1)", "abc1"},
    {"'a'.localeCompare('b') < 0", "true"},
    {"(new String('x')).valueOf() + (new String('y')).toString()", "xy"},
    {"typeof new String('x')", "object"},
    // Number
    {"Number('12')", "12"},
    {"(new Number(5)).valueOf()", "5"},
    {"(255).toString(16)", "ff"},
    {"(-255).toString(16)", "-ff"},
    {"(255).toString(2)", "11111111"},
    {"(255).toString()", "255"},
    {"(1.005).toFixed(2)", "1.00"},
    {"(3.14159).toFixed(2)", "3.14"},
    {"(0).toFixed(1)", "0.0"},
    {"(-1.5).toFixed(0)", "-2"},
    {"(2.5).toFixed(0)", "3"},
    {"Number.NaN", "NaN"},
    {"Number.POSITIVE_INFINITY + ' ' + Number.NEGATIVE_INFINITY", "Infinity -Infinity"},
    {"Number.MAX_VALUE == 1.7976931348623157e308", "true"},
    {"-123.456", "-123.456"},
    // Math
    {"Math.max()", "-Infinity"},
    {"Math.min()", "Infinity"},
    {"Math.max(1, NaN, 3)", "NaN"},
    {"Math.max(1.5, 2.5)", "2.5"},
    {"Math.min(4, 2, 3)", "2"},
    {"1 / Math.min(0, -0)", "-Infinity"},
    {"1 / Math.max(-0, 0)", "Infinity"},
    {"Math.round(2.5)", "3"},
    {"Math.round(-2.5)", "-2"},
    {"1 / Math.round(-0.2)", "-Infinity"},
    {"Math.round(0.49999999999999994)", "0"},
    {"1 / Math.ceil(-0.5)", "-Infinity"},
    {"1 / Math.abs(-0)", "Infinity"},
    {"Math.abs(-3)", "3"},
    {"Math.floor(-1.5) + Math.ceil(1.2)", "0"},
    {"Math.floor(1e300) == 1e300", "true"},
    {"Math.sqrt(16)", "4"},
    {"Math.sqrt(-1)", "NaN"},
    {"Math.pow(2, 10)", "1024"},
    {"Math.atan2(1, 1) == Math.PI / 4", "true"},
    {"var r = Math.random(); r >= 0 && r < 1", "true"},
    {"Math.exp(0) + Math.log(1) + Math.cos(0) + Math.sin(0) + Math.tan(0)", "2"},
    {"Math.acos(1) + Math.asin(0) + Math.atan(0)", "0"},
    // Date
    {"var d = new Date(); d.setFullYear(2000, 1, 29); d.setHours(10, 0, 0, 0);"
     " d.getFullYear() + '-' + d.getMonth() + '-' + d.getDate() + ' ' + d.getHours() + ':' + d.getMinutes()",
     "2000-1-29 10:0"},
    {"var d = new Date(); d.setFullYear(2000, 1, 29); d.getDay()", "2"},
    {"var d = new Date(); d.setFullYear(2001, 5, 10); d.setMonth(0, 15); d.getMonth() + '/' + d.getDate()", "0/15"},
    {"var d = new Date(); d.setHours(10, 0, 0, 0); d.setMilliseconds(1500); d.getSeconds() + ' ' + d.getMilliseconds()",
     "1 500"},
    {"var d = new Date(); d.setFullYear(2021, 3, 30); d.setDate(15); d.getMonth() + '/' + d.getDate()", "3/15"},
    {"var d = new Date(); d.getUTCHours() == d.getHours() && d.getUTCDate() == d.getDate()", "true"},
    {"(new Date()).getFullYear() > 2000", "true"},
};

// Errors: our text; the peers throw as well.
const Case errors[] = {
    {"new Array(-1)", "RangeError: bad length in array constructor"},
    {"new Array(1.5)", "RangeError: bad length in array constructor"},
    {"[1, 2].sort(5)", "Error: Array.prototype.sort argument is not a function"},
    {"var o = {f: Boolean.prototype.valueOf}; o.f()", "TypeError: Boolean.prototype.toString called on non-Boolean object"},
    {"var o = {f: String.prototype.toString}; o.f()", "TypeError: String.prototype.toString called on non-String object"},
    {"var o = {f: String.prototype.valueOf}; o.f()", "TypeError: String.prototype.valueOf called on non-String object"},
    {"var s = new String('1'); s.f = Number.prototype.toString; s.f()", "TypeError: Number.prototype.toString called on non-Number object"},
    {"var o = {f: Number.prototype.valueOf}; o.f()", "TypeError: Number.prototype.valueOf called on non-Number object"},
    {"var o = {f: Date.prototype.getTime}; o.f()", "TypeError: Date object required"},
    {"var o = {f: Date.prototype.setHours}; o.f(1, 0, 0, 0)", "TypeError: Date object required"},
    {"new eval('1')", "TypeError: new must be given a constructor object"},
    {"new parseInt()", "TypeError: new must be given a constructor object"},
    {"new Math.abs(1)", "TypeError: new must be given a constructor object"},
    {"new Math.max()", "TypeError: new must be given a constructor object"},
    {"(255).toString(1)", "RangeError: radix should 2 through 36"},
    {"(255).toString(37)", "RangeError: radix should 2 through 36"},
    {"Function('a b', 'return 1')", "SyntaxError: expected , found an identifier"},
};

// Where our engine differs from the peers on purpose: our result, then node's.
struct Difference
{
    const char *source;
    const char *ours;
    const char *node;
};

const Difference differences[] = {
    // Declared lengths are those of the member table.
    {"'x'.indexOf.length + ' ' + String.fromCharCode.length + ' ' + String.length", "2 0 1", "1 1 1"},
    // Numbers with a fraction are written with six significant digits, as "%g" writes them.
    {"Number.MIN_VALUE", "4.94066e-324", "5e-324"},
    {"0.1 + 0.7", "0.8", "0.7999999999999999"},
    {"1 / 7", "0.142857", "0.14285714285714285"},
    {"Math.PI", "3.14159", "3.141592653589793"},
    {"Math.E", "2.71828", "2.718281828459045"},
    {"Math.LN2 + ' ' + Math.LN10", "0.693147 2.30259", "0.6931471805599453 2.302585092994046"},
    {"Math.LOG2E + ' ' + Math.LOG10E", "1.4427 0.434294", "1.4426950408889634 0.4342944819032518"},
    {"Math.SQRT2 + ' ' + Math.SQRT1_2", "1.41421 0.707107", "1.4142135623730951 0.7071067811865476"},
    // parseInt reads a leading zero as octal, and the whole word must be digits.
    {"parseInt('010')", "8", "10"},
    {"parseInt('42abc')", "NaN", "42"},
    {"parseInt('4\\t2')", "NaN", "4"},
    {"parseInt('0X1F')", "NaN", "31"},
    {"parseInt('3000000000')", "NaN", "3000000000"},
    // parseFloat converts in single precision and only whole words.
    {"parseFloat('0.1') == 0.1", "false", "true"},
    {"parseFloat('0.1') - 0.1", "1.49012e-09", "0"},
    {"parseFloat('1e39')", "NaN", "1e+39"},
    {"parseFloat('1.5px')", "NaN", "1.5"},
    // eval runs the text of a String object too.
    {"eval(new String('x = 3')); x", "3", "throw"},
    // Exponents have at least two digits.
    {"1e-7", "1e-07", "1e-7"},
    // eval swallows the errors of the text it runs.
    {"typeof eval('x =')", "undefined", "throw"},
    // The message of an error is kept as given, and errors convert to text as objects.
    {"typeof (new Error(42)).message", "number", "string"},
    {"String(new Error('x'))", "[object Error]", "Error: x"},
    // The name and message of the prototypes are plain properties, so a for-in loop lists them.
    {"var n = ''; for (var k in new RangeError('x')) n += k + ' '; n", "message name ", ""},
    // Function.prototype.toString gives no source; empty parameter pieces add nothing.
    {"(function () {}).toString()", "<<function>>", "function () {}"},
    {"Function('', 'a', 'return a')(4)", "4", "throw"},
    // NaN is a true value.
    {"Boolean(NaN)", "true", "false"},
    // Shortening an array keeps its elements; undefined and null elements leave no text.
    {"var a = [1, 2, 3]; a.length = 1; a[2]", "3", "undefined"},
    {"[1, undefined, 3].toString()", "1,undefined,3", "1,,3"},
    {"[1, undefined, 3].join()", "1,3", "1,,3"},
    {"[1, null, 3].join('-')", "1-3", "1--3"},
    {"[null, 2].join()", ",2", ",2"},
    {"[1, 2].concat([3, undefined, 4], 5).length", "5", "6"},
    {"var o = {}; o.f = Array.prototype.toString; o.f()", "TypeError: Array.prototype.toString requires an array",
     "[object Object]"},
    // String() has one argument, undefined; replace replaces every match; match and split's limit do nothing;
    // trim also joins inner white space.
    {"String()", "undefined", ""},
    {"'a-b-c'.replace('-', '+')", "a+b+c", "a+b-c"},
    {"'a.b.c'.replace('.', '$&')", "a$&b$&c", "a.b.c"},
    {"typeof 'abc'.match('b')", "undefined", "object"},
    {"'abc'.split(',', 0).length", "1", "0"},
    {"'  a   b  '.trim()", "a b", "a   b"},
    // Number() from a script has one argument, undefined; toFixed is printf's.
    {"Number()", "NaN", "0"},
    {"(1e21).toFixed(2)", "1000000000000000000000.00", "1e+21"},
    {"(5).toFixed(21)", "RangeError: fraction digits should 0 through 20", "5.000000000000000000000"},
    // Whole numbers are written with all their digits.
    {"Number.MAX_VALUE == Number(String(Number.MAX_VALUE))", "true", "true"},
    {"String(Number.MAX_VALUE).length", "309", "23"},
    // Date: time values count from Julian day 0, arguments of the constructor are not read,
    // calendar input does not roll over, Sunday is 7, and the optional setter arguments come in
    // the order milliseconds, seconds, minutes.
    {"(new Date(2020, 0, 1)).valueOf()", "0", "1577836800000"},
    {"(new Date(2020, 0, 1)).getFullYear()", "-4713", "2020"},
    {"(new Date()).valueOf() > 2e14", "true", "false"},
    {"Date()", "Error: bad signature in builtin call", "string"},
    {"var d = new Date(); d.setHours(10); d.valueOf()", "NaN", "number"},
    {"var d = new Date(); d.setHours(10, 250, 30, 15); d.getHours() + ':' + d.getMinutes() + ':' + d.getSeconds() +"
     " '.' + d.getMilliseconds()",
     "10:15:30.250", "14:10:30.15"},
    {"var d = new Date(); d.setFullYear(2021, 3, 15); d.setDate(31); d.valueOf()", "NaN", "number"},
    {"var d = new Date(); d.setFullYear(2001, 1, 29); d.valueOf()", "NaN", "number"},
    {"var d = new Date(); d.setMonth(11); d.valueOf()", "NaN", "number"},
    {"var d = new Date(); d.setFullYear(2000, 1, 27); d.getDay()", "7", "0"},
    {"var d = new Date(); d.setTime(9e15); d.valueOf()", "NaN", "NaN"},
    {"var d = new Date(); d.setTime(-9e15); d.valueOf()", "-9000000000000000", "NaN"},
    {"var d = new Date(); d.setTime(Infinity); d.valueOf()", "Infinity", "NaN"},
    {"var d = new Date(); d.setTime(1.5); d.valueOf()", "1.5", "1"},
};

QString ours(const char *source)
{
    ESTestContext t;
    return t.run(QString::fromUtf8(source));
}

template <typename T, size_t N> QStringList sources(const T (&table)[N])
{
    QStringList list;
    for (const T &c : table)
        list << QString::fromUtf8(c.source);
    return list;
}

const char *const peers[] = {"mujs", "duk", "node"};

// Snippets a peer gets wrong by its own faults (imprecise number texts, lenient checks), so they
// are not compared with it.
const struct
{
    const char *peer;
    const char *source;
} peerFaults[] = {
    {"mujs", "(new Error()).message"},
    {"mujs", "String.fromCharCode(65601)"},
    {"duk", "String.fromCharCode(65601)"},
    {"mujs", "'abc'.lastIndexOf('', 10)"},
    {"mujs", "'hello'.slice(1, -Infinity)"},
    {"mujs", "1 / Math.round(-0.2)"},
    {"mujs", "(2.5).toFixed(0)"},
    {"mujs", "[1, 2].sort(5)"},
    {"mujs", "new parseInt()"},
    {"mujs", "new Math.abs(1)"},
    {"mujs", "new Math.max()"},
    {"mujs", "Function('a b', 'return 1')"},
};

bool peerFault(const char *peer, const char *source)
{
    for (const auto &f : peerFaults)
        if (qstrcmp(f.peer, peer) == 0 && qstrcmp(f.source, source) == 0)
            return true;
    return false;
}

// The peers' result of each snippet, in the order of the table; empty when the peer is missing.
template <typename T, size_t N> QStringList peerResults(const char *peer, const T (&table)[N])
{
    if (!esHavePeer(QString::fromLatin1(peer)))
        return {};
    const QStringList results = esRunPeerBatch(QString::fromLatin1(peer), sources(table));
    EXPECT_GE(results.size(), int(N)) << peer;
    return results;
}

} // namespace

TEST(ESBuiltinTable, MembersGiveTheirResults)
{
    for (const Case &c : agreed)
        EXPECT_EQ(ours(c.source).toStdString(), c.result) << c.source;
}

TEST(ESBuiltinTable, PeersAgree)
{
    for (const char *peer : peers) {
        const QStringList results = peerResults(peer, agreed);
        for (int i = 0; i < results.size() && i < int(std::size(agreed)); ++i)
            if (!peerFault(peer, agreed[i].source)) {
                EXPECT_EQ(results[i].toStdString(), agreed[i].result) << peer << ": " << agreed[i].source;
            }
    }
}

TEST(ESBuiltinTable, WrongUseThrowsItsError)
{
    for (const Case &c : errors)
        EXPECT_EQ(ours(c.source).toStdString(), c.result) << c.source;
    for (const char *peer : peers) {
        const QStringList results = peerResults(peer, errors);
        for (int i = 0; i < results.size() && i < int(std::size(errors)); ++i)
            if (!peerFault(peer, errors[i].source)) {
                EXPECT_EQ(results[i].toStdString(), "throw") << peer << ": " << errors[i].source;
            }
    }
}

TEST(ESBuiltinTable, IntendedDifferencesFromThePeers)
{
    const QStringList results = peerResults("node", differences);
    for (size_t i = 0; i < std::size(differences); ++i) {
        const Difference &d = differences[i];
        EXPECT_EQ(ours(d.source).toStdString(), d.ours) << d.source;
        if (int(i) < results.size()) {
            QString node = results[int(i)];
            // Texts that depend on the clock or the zone are compared by their type.
            if (QString::fromLatin1(d.node) == QLatin1String("number") || QString::fromLatin1(d.node) == QLatin1String("string"))
                node = node == QLatin1String("NaN") || node.toDouble() || node == QLatin1String("0") ? QStringLiteral("number")
                                                                                                       : QStringLiteral("string");
            EXPECT_EQ(node.toStdString(), d.node) << "node: " << d.source;
        }
    }
}
