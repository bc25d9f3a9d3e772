// Inputs that must end in a script error or a sound result rather than a crash, a hang, lost
// elements or a number text that reads back as another number.
#include "script/builtins/ESNativeGlobal.h"
#include "script/tests/ESTestContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// The ASSERT ends just this helper when the file cannot be opened; the calling test goes on. The
// QFile closes as the helper returns, so the bytes are written out before a script loads them.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Gives a test two temporary directories, registered for load in the order first, second. They are
// declared before the context, so they outlive it when the fixture is destroyed.
class ESLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.isValid() && second.isValid());
        t.c->nativeGlobal()->addLoadDirectory(first.path());
        t.c->nativeGlobal()->addLoadDirectory(second.path());
    }

    QTemporaryDir first, second;
    ESTestContext t;
};

} // namespace

TEST_F(ESLoadTest, FindsFilesInTheDirectoriesInOrder)
{
    writeFile(second.filePath("lib.js"), "var fromLib = 'second';");
    // The file exists in the second directory alone, so the search has to go past the first. The
    // variable it declares is visible to the caller once load has returned true.
    EXPECT_EQ(t.run("load('lib.js') + ' ' + fromLib"), "true second");
    // The same name in the first directory now hides the one in the second, and the new file is
    // noticed although the name was loaded before.
    writeFile(first.filePath("lib.js"), "var fromLib = 'first';");
    EXPECT_EQ(t.run("load('lib.js') + ' ' + fromLib"), "true first");
    // A file that is not found gives false, not a script error.
    EXPECT_EQ(t.run("load('none.js')"), "false");
    // Bytes after a NUL are not part of the text.
    writeFile(second.filePath("nul.js"), QByteArray("var v = 1;\0v = 2;", 17));
    EXPECT_EQ(t.run("load('nul.js'); v"), "1");
    // Devices that never end stop at their first NUL byte.
    EXPECT_EQ(t.run("load('/dev/zero')").toStdString(), "true");
    // Random bytes up to their first NUL are usually no program, but may be one: either way it ends.
    const QString random = t.run("load('/dev/urandom')");
    EXPECT_TRUE(random == "true" || random.contains("Error")) << random.toStdString();
}

TEST_F(ESLoadTest, ErrorsOfTheFileReachTheCallerWithTheFileName)
{
    writeFile(second.filePath("bad.js"), "var x = ;");
    // The failure is a syntax error, so it arises while the loaded text is compiled, and it must
    // name the full path of that file rather than the caller's source.
    const ESCompletion completion = t.evaluate("load('bad.js')");
    ASSERT_EQ(completion.status, ESCompletion::Thrown);
    EXPECT_EQ(t.text(t.property(completion.value, "name")), "SyntaxError");
    EXPECT_EQ(t.text(t.property(completion.value, "fileName")), second.filePath("bad.js"));

    // Once a loaded file or an eval has run, later errors still name the caller's file and line.
    writeFile(second.filePath("good.js"), "var a = 1;\nvar b = 2;\nvar c = 3;");
    const ESCompletion later = t.evaluate("load('good.js');\neval('1');\nnotDefined();", "main.js");
    ASSERT_EQ(later.status, ESCompletion::Thrown);
    EXPECT_EQ(t.text(t.property(later.value, "fileName")), "main.js");
    EXPECT_EQ(t.text(t.property(later.value, "lineNumber")), "3");
    EXPECT_EQ(t.text(t.property(later.value, "sourceLine")), "notDefined();");
}

TEST_F(ESLoadTest, FilesThatLoadThemselvesEndInAScriptError)
{
    writeFile(first.filePath("self.js"), "load('self.js');");
    // typeof lets the first run start from 0 while depth does not exist yet; later runs add 1 to
    // the same global variable.
    writeFile(first.filePath("ping.js"), "var depth = (typeof depth == 'number' ? depth : 0) + 1; load('pong.js');");
    writeFile(second.filePath("pong.js"), "load('ping.js');");
    for (const char *source : {"load('self.js')", "load('ping.js')"}) {
        EXPECT_EQ(t.run(QString::fromLatin1(source)), "RangeError: too many nested calls of load") << source;
        // Runs in the same context after the error, so the nesting must have been unwound.
        EXPECT_EQ(t.run("1 + 1"), "2");
    }
    // ping.js and pong.js take turns and only ping.js counts, so depth is half the limit: a limit
    // of 4 would allow ping, pong, ping, pong and leave depth at 2.
    EXPECT_EQ(t.run("depth"), QString::number(ESNativeGlobal::MaxNesting / 2));
}

TEST(ESEvalTest, NestingIsBoundedAndErrorsStayInside)
{
    ESTestContext t;
    // Each level adds 1 to n before it goes deeper, so n ends as the number of levels that ran.
    // The level refused beyond them does not end the script, which still returns n.
    EXPECT_EQ(t.run("var n = 0; var s = 'n++; eval(s)'; eval(s); n"), QString::number(ESNativeGlobal::MaxNesting));
    EXPECT_EQ(t.run("function f() { return eval('f()'); } typeof f()"), "undefined");
    // Neither a syntax error nor a run-time error inside eval reaches the calling script.
    EXPECT_EQ(t.run("eval('x ='); eval('notDefined()'); 'still running'"), "still running");
    // eval returns 4 * 2 = 8, and inner remains visible to the caller, which makes 8 + 4 = 12.
    EXPECT_EQ(t.run("eval('var inner = 4; inner * 2') + inner"), "12");
}

TEST(ESSortTest, InconsistentComparisonsEndWithTheSameElements)
{
    // The first five are random, constant or NaN answers and a plain descending order; the last
    // two change the array while it is being sorted.
    const char *const comparisons[] = {
        "function () { return Math.random() - 0.5; }",
        "function () { return 1; }",
        "function () { return -1; }",
        "function () { return NaN; }",
        "function (x, y) { return x < y ? 1 : -1; }",
        "function () { a.length = 0; return 1; }",
        "function (x, y) { a[3] = undefined; return y - x; }",
    };
    for (const char *comparison : comparisons) {
        ESTestContext t;
        const QString setUp = QStringLiteral("var a = []; for (var i = 0; i < 300; i++) a[i] = (i * 37) % 101;"
                                             "var sum = 0; for (var i = 0; i < 300; i++) sum += a[i];");
        ASSERT_EQ(t.run(setUp + "'ok'"), "ok");
        // Asks only that the sort returns, since an inconsistent comparison defines no order to
        // check.
        EXPECT_EQ(t.run(QStringLiteral("a.sort(%1); typeof a").arg(QLatin1String(comparison))), "object") << comparison;
        // The sum is compared just for comparisons that leave the array alone: the others empty it
        // or overwrite an element, so its sum may rightly differ.
        if (!std::strstr(comparison, "a.length") && !std::strstr(comparison, "a[3]")) {
            EXPECT_EQ(t.run("var s = 0; for (var i = 0; i < 300; i++) s += a[i]; s == sum"), "true") << comparison;
        }
    }
}

TEST(ESSortTest, AComparisonThatThrowsLosesNoElement)
{
    // The limits 1, 4, 7 up to 37 stop the sort at different stages. Sorting 60 elements takes at
    // least 59 comparisons, so even the last limit is passed and the error does occur.
    for (int limit = 1; limit < 40; limit += 3) {
        ESTestContext t;
        ASSERT_EQ(t.run("var a = []; for (var i = 0; i < 60; i++) a[i] = (i * i * 7 + 3) % 101; var calls = 0; 'ok'"), "ok");
        const QString sort = QStringLiteral("a.sort(function (x, y) { if (++calls > %1) notAFunction(); return x - y; })")
                                 .arg(limit);
        EXPECT_EQ(t.run(sort).toStdString(), "TypeError: not a function object");
        // The interrupted sort may leave any order. The check therefore sorts a copy of what is
        // left and a freshly computed set of the same 60 values, and compares the two as text; a
        // lost or doubled element would make them differ.
        const char *const sameElements =
            "function up(x, y) { return x - y; } var b = a.slice(0, 60).sort(up); var c = [];"
            " for (var i = 0; i < 60; i++) c[i] = (i * i * 7 + 3) % 101; a.length + ' ' + (b.join() == c.sort(up).join())";
        EXPECT_EQ(t.run(sameElements).toStdString(), "60 true")
            << limit;
    }
}

TEST(ESNumberTextTest, EveryWholeNumberReadsBackAsItself)
{
    ESTestContext t;
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(20261219);
    std::vector<double> numbers = {9007199254740993.0, 18446744073709551616.0, 1e300, 1.7976931348623157e308, 1e21};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole range of exponents, which random whole numbers
        // would not. Infinities and NaN among them are left out, and the rest are cut to whole
        // numbers.
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d))
            numbers.push_back(std::trunc(d));
        // Adds values below 100000000, a size that random bit patterns seldom give.
        numbers.push_back(double(random() % 100000000));
    }
    for (double d : numbers) {
        const QString text = ESContext::numberToText(d);
        EXPECT_EQ(ESContext::textToNumber(text), d) << text.toStdString();
    }
    // Whole numbers keep all their digits in every radix, beyond 64 bits too.
    EXPECT_EQ(ESContext::numberToText(std::ldexp(1.0, 70), 16), "400000000000000000");
    // 2 to the power 64 is a 1 followed by 64 zeros in binary, one digit more than a 64-bit
    // integer holds.
    EXPECT_EQ(ESContext::numberToText(-std::ldexp(1.0, 64), 2), "-1" + QString(64, QLatin1Char('0')));
    EXPECT_EQ(ESContext::numberToText(1e21), "1000000000000000000000");
    EXPECT_EQ(ESContext::numberToText(18446744073709551616.0), "18446744073709551616");
    // Fractions keep six significant digits, so 0.1 + 0.2 reads 0.3, and exponents have at least
    // two digits.
    EXPECT_EQ(t.run("(0.1 + 0.2) + ' ' + (1.5e-7) + ' ' + 2.5e-10 + ' ' + 0.5"), "0.3 1.5e-07 2.5e-10 0.5");
}

TEST(ESNumberTextTest, FractionsAreWrittenAsPrintfWritesThem)
{
    // The C library's "%g" is the peer: six significant digits, in any locale of ours.
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Infinities, NaN and whole numbers are replaced by a fraction from 0 up to 1 scaled by a
        // power of two from -13 to 48, so that most rounds have something to compare.
        if (!std::isfinite(d) || d == std::trunc(d))
            d = std::ldexp(double(random() >> 11) / 9007199254740992.0, int(random() % 62) - 13);
        // The replacement can be whole too, zero for instance. Whole numbers are skipped because
        // they are written with all their digits, where "%g" would shorten them.
        if (d == std::trunc(d))
            continue;
        char expected[40];
        std::snprintf(expected, sizeof expected, "%g", d);
        EXPECT_EQ(ESContext::numberToText(d).toStdString(), expected);
    }
}

TEST(ESTextLimitTest, HugeTextsEndInARangeError)
{
    const char *const builders[] = {
        "var s = 'x'; while (true) s += s;",
        "var s = 'x'; var o = {p: 'y'}; while (true) o.p += o.p;",
        "(new Array(100000)).toString()",
        "var a = []; for (var i = 0; i < 10000; i++) a[i] = 'abcdefghij'; a.join('--')",
        "var s = 'aaaaaaaaaa'; while (true) s = s.replace('a', 'aa');",
        "var s = 'x'; while (true) s = s.concat(s, s);",
        "var a = [1]; while (true) a = [a.toString(), a.toString(), a.toString()];",
    };
    for (const char *builder : builders) {
        ESTestContext t;
        // A limit of 65536 is reached quickly: doubling "x" gets there in 16 steps, and the join
        // asks for 10000 * 10 + 9999 * 2 = 119998 characters. The loops without an end condition
        // stop only through the error.
        t.c->maxStringLength = 1 << 16;
        EXPECT_EQ(t.run(QString::fromLatin1(builder)), "RangeError: string too long") << builder;
        // The context must stay usable after the error, for a text within the limit.
        EXPECT_EQ(t.run("var k = ''; for (var i = 0; i < 1000; i++) k += 'abcdefghij'; k.length"), "10000");
    }
}

TEST(ESSparseArrayTest, HugeLengthsCostNeitherTimeNorNames)
{
    ESTestContext t;
    const char *const setUp = "var a = []; a.length = 2000000000; a[5] = 'x'; a[1500000000] = 'y'; 'ok'";
    // The expected places follow from the set-up. Reversing moves index i to 1999999999 - i, so 5
    // goes to 1999999994 and 1500000000 to 499999999; shift lowers both indexes and the length by
    // one. In the last case push starts at the length, so 8 lands at 4294967295, 9 at 4294967296,
    // and the new length is 4294967297.
    const struct
    {
        const char *source;
        const char *result;
    } cases[] = {
        {"a.join('-')", "-x-y"},
        {"a.slice(3, 10).join() + ' ' + a.slice(3, 10).length", ",x 3"},
        {"var c = [].concat(a); c.length + c.join()", "2x,y"},
        {"a.reverse(); a[1999999994] + a[499999999] + typeof a[5] + a.length", "xyundefined2000000000"},
        {"a.sort(); a[0] + a[1] + typeof a[5] + typeof a[1500000000] + a.length", "xyundefinedundefined2000000000"},
        {"a.sort(function (p, q) { return p < q ? 1 : -1; }); a[0] + a[1]", "yx"},
        {"a.shift(); a[4] + a[1499999999] + typeof a[5] + a.length", "xyundefined1999999999"},
        {"a[4000000000] = 'z'; a.length = 4294967295; a.join('')", "xyz"},
        {"(new Array(4294967295)).toString()", "RangeError: string too long"},
        {"var b = [7]; b.length = 4294967295; b.push(8, 9) + ' ' + b[0] + b[4294967295] + b[4294967296]",
         "4294967297 789"},
    };
    for (const auto &c : cases) {
        // The cases share one context and several change the array, so it is built anew for each.
        ASSERT_EQ(t.run(QString::fromLatin1(setUp)), "ok");
        // Counted after the set-up, so the bound below covers the case alone. Making a name for
        // each index passed over would exceed 50 at once.
        const uint32_t names = esNameCount();
        EXPECT_EQ(t.run(QString::fromLatin1(c.source)).toStdString(), c.result) << c.source;
        EXPECT_LT(esNameCount() - names, 50u) << c.source;
    }
}

// Filling an array one element at a time grows it by doubling: a quarter of a million elements
// (a target memory block of that size) is an ordinary script, not one that never ends.
TEST(ESLargeArrayTest, AQuarterMillionElementsFillAndReadBack)
{
    ESTestContext t;
    // 262144 is 2 to the power 18. The indexes read are the first, the start of the upper half and
    // the last, so elements lost while the array grows would show.
    EXPECT_EQ(t.run("var a = []; for (var i = 0; i < 262144; i++) a[i] = i;"
                    "a.length + ' ' + a[0] + ' ' + a[131072] + ' ' + a[262143]"),
              "262144 0 131072 262143");
}

