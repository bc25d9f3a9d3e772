/*
 * Tests printf and scanf as a target program's library does them, with the target's arguments and
 * memory replaced by FakeTarget. The formatter and the scanner fetch arguments through its
 * callbacks, which take slots in order, and store results through others, which record them in
 * maps by address. Small helpers, format and scan, set up the output sink or the input text for
 * one call. Expected results come from tables where the target library has its own rules, and from
 * the host's snprintf and strtod where both must agree.
 */
#include "TargetPrintf.h"
#include "TargetScanf.h"
#include "NearLimitValues.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// One argument as a target program would pass it.
struct Slot
{
    // An int is sign-extended to 64 bits, as -3 becomes 0xFFFFFFFFFFFFFFFD. A constructor fills
    // one field and the others stay zero or null, so a slot fetched as the wrong kind reads as
    // zero, not as garbage.
    Slot(int v) : integer(uint64_t(int64_t(v))) {}
    Slot(long long v) : integer(uint64_t(v)) {}
    Slot(unsigned long long v) : integer(v) {}
    Slot(double v) : floating(v) {}
    Slot(const char *v) : text(v) {}
    uint64_t integer = 0;
    double floating = 0;
    const char *text = nullptr;
};

// Arguments from a list; stores land in maps keyed by target address.
struct FakeTarget : FormatArguments
{
    explicit FakeTarget(std::vector<Slot> slots, bool wide = false) : slots(std::move(slots))
    {
        nextInt = nextLong = nextLongLong = nextPointer = [](FormatArguments *a) {
            return self(a)->take().integer;
        };
        nextDouble = [](FormatArguments *a) { return self(a)->take().floating; };
        nextString = [](FormatArguments *a) { return self(a)->take().text; };
        storePrintedCountLong = storePrintedCount = [](FormatArguments *a, uint64_t count) {
            self(a)->printedCounts.push_back(count);
        };
        storeText = [](FormatArguments *a, uint64_t address, uint8_t byte) { self(a)->bytes[address] = byte; };
        // All integer widths land in one map. A test can thus check the address and the value, but
        // not which width's store was called.
        storeScannedCountShort = storeScannedCount = storeScannedCountLong = storeScannedCountLongLong =
            storeChar = storeShort = storeInt = storeLong = storeLongLong =
                [](FormatArguments *a, uint64_t address, int64_t value) { self(a)->integers[address] = value; };
        storeFloat = storeDouble = storeLongDouble = [](FormatArguments *a, uint64_t address, double value) {
            self(a)->floats[address] = value;
        };
        longIs64Bit = wide;
    }
    // Valid because the callbacks are installed by FakeTarget's own constructor, so the pointer
    // they get is one.
    static FakeTarget *self(FormatArguments *a) { return static_cast<FakeTarget *>(a); }
    // at() throws when a format asks for more arguments than the test gave, which fails the test
    // instead of reading past the list.
    Slot take() { return slots.at(next++); }
    // Collects bytes up to a zero byte or the first address that was not stored to, so a missing
    // terminator looks the same as a written one.
    std::string text(uint64_t address) const
    {
        std::string out;
        for (auto it = bytes.find(address); it != bytes.end() && it->second; it = bytes.find(++address))
            out += char(it->second);
        return out;
    }

    std::vector<Slot> slots;
    size_t next = 0;
    std::vector<uint64_t> printedCounts;
    std::map<uint64_t, uint8_t> bytes;
    std::map<uint64_t, int64_t> integers;
    std::map<uint64_t, double> floats;
};

// The return value of the formatter is dropped here, and the text relies on the terminator the
// sink keeps. Output past 511 characters would be cut.
std::string format(const char *fmt, std::vector<Slot> slots)
{
    char buffer[512];
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = sizeof buffer;
    FakeTarget args(std::move(slots));
    formatTargetOutput(&sink, fmt, &args);
    return buffer;
}

TEST(TargetPrintf, SinkKeepsTerminatorAndCountsEverything)
{
    // Static, so that the callback can use it without a capture; cleared first in case the test is
    // repeated in one process.
    static std::string seen;
    seen.clear();
    char buffer[8];
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = sizeof buffer;
    sink.callback = [](int c, FormatSink *) { seen += char(c); };
    FakeTarget args({});
    // Twelve characters are counted although the buffer holds seven and the terminator. The
    // callback sees what the buffer got, terminator included, which makes eight.
    EXPECT_EQ(formatTargetOutput(&sink, "abcdefghijkl", &args), 12u);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(seen, std::string("abcdefg\0", 8));
}

TEST(TargetPrintf, UnfinishedSpecification)
{
    // The x filling shows how far the call wrote: "ab" is out when the format ends inside its
    // specification, and no terminator follows. The result is -1 as an unsigned 32-bit number.
    char buffer[16] = "xxxxxxxxxxxxxxx";
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = sizeof buffer;
    FakeTarget args({5});
    EXPECT_EQ(formatTargetOutput(&sink, "ab%-5l", &args), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(buffer, 3), "abx");
}

// Where the target library deliberately differs from the host's C library.
TEST(TargetPrintf, TargetLibraryRules)
{
    // The sign goes before the padding, blanks included, so -3 under %5d is "-   3". The unknown
    // %q prints nothing and takes no argument, so the 9 is left for %d. A negative width from "*"
    // means left-aligned, and a negative precision counts as none given.
    const struct { const char *fmt; std::vector<Slot> args; const char *expected; } cases[] = {
        {"%5d", {-3}, "-   3"},
        {"%05d", {-3}, "-0003"},
        {"%-5d|", {-3}, "-3   |"},
        {"%+d % d", {0, 5}, "+0  5"},
        {"%+5d|% 5d", {42, 42}, "+  42|   42"},
        {"[%.0d]", {0}, "[]"},
        {"%#x %#X", {0, 255}, "0 0XFF"},
        {"%#o", {8}, "010"},
        {"%'d", {1234567}, "1,234,567"},
        {"%'u", {1000}, "1,000"},
        {"%p", {0x1234}, "0000000000001234"},
        {"%#p", {0x1234}, "#0000000000001234"},
        {"%s|%.2s|%5s|%-4s|", {nullptr, "abc", "ab", "x"}, "(null)|ab|   ab|x   |"},
        {"%hd %hhu %hhd", {70000, 0x1ff, 0xff}, "4464 255 -1"},
        {"%*d|%-*d|%.*d", {4, 7, -3, 7, -1, 5}, "   7|7  |5"},
        {"%q%d", {9}, "9"},
        {"%f", {1.5}, "1.500000"},
        {"%.0f", {2.5}, "3"},
        {"%f", {-0.0}, "-0.000000"},
        {"%8.2f|", {-1.25}, "   -1.25|"},
        {"%08.2f", {-1.25}, "-0001.25"},
        {"%g %g %g %g", {100000.0, 1000000.0, 0.0001, 0.00001}, "100000 1e+06 0.0001 1e-05"},
        {"%#g", {1.0}, "1.00000"},
        {"%e", {1e100}, "1.000000e+100"},
        {"%.0e", {0.5}, "5e-01"},
        {"%f", {1e20}, "100000000000000000000.000000"},
        {"%f", {123456789012345678901234.0}, "123456789012345680000000.000000"},
        {"%+f %E %F", {std::numeric_limits<double>::infinity(), std::nan(""),
                       -std::numeric_limits<double>::infinity()}, "+inf NAN -INF"},
        {"%6f|", {std::numeric_limits<double>::infinity()}, "   inf|"},
        {"%^e", {12345.0}, "12.345000e+03"},
        {"%^.2e", {12346.0}, "12.35e+03"},
        {"%^.1e", {999.96}, "1.0e+03"},
        {"%^.2e", {0.001234}, "1.23e-03"},
        {"%e", {0.0}, "0.000000e+00"},
        {"%'.1f", {5.25}, "5.2"},
    };
    // For the floating rows: 2.5 under %.0f gives 3, where the host's library rounds the tie to
    // the even 2, and far digits of large numbers come out as zeros. "^" keeps the exponent a
    // multiple of three, so 12345 is 12.345000e+03. Rounding can carry to the next multiple:
    // 999.96 with one decimal becomes 1000.0 and is written 1.0e+03.
    for (const auto &c : cases)
        EXPECT_EQ(format(c.fmt, c.args), c.expected) << c.fmt;
}

// "%g" takes its style from the exponent of the value rounded to the precision's digits.
TEST(TargetPrintf, GeneralStyleFollowsTheRoundedExponent)
{
    // 999999.5 rounded to six digits is 1.00000e+06, and an exponent that reaches the precision
    // selects the "e" style. In the other direction 9.994e-05 rounds to 1e-04 with one digit, and
    // -4 is still written in fixed style. "#" keeps the point in "1000.".
    const struct { const char *fmt; double value; const char *expected; } cases[] = {
        {"%g", 999999.5, "1e+06"},      {"%.1g", 9.99, "1e+01"},  {"%.2g", 99.5, "1e+02"},
        {"%.1g", 9.994e-05, "0.0001"}, {"%.4g", 999.95, "1000"}, {"%#.4g", 999.95, "1000."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(format(c.fmt, {c.value}), c.expected) << c.fmt << " of " << c.value;
}

TEST(TargetPrintf, CountsAreStoredByLength)
{
    char buffer[32];
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = sizeof buffer;
    FakeTarget args({0ull, 0ull, 0ull});
    formatTargetOutput(&sink, "ab%nc%hhnde%lln", &args);
    // %n stores 2 after "ab" and %lln stores 5 after "abcde". %hhn adds no entry of its own.
    EXPECT_EQ(args.printedCounts, (std::vector<uint64_t>{2, 5}));
}

TEST(TargetPrintf, LongFetchFollowsTargetWidth)
{
    char buffer[32];
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = sizeof buffer;
    // The value has forty bits, so ten f's can appear only if %lx is not narrowed to 32 bits.
    FakeTarget args({0xffffffffffull}, true);
    formatTargetOutput(&sink, "%lx", &args);
    EXPECT_STREQ(buffer, "ffffffffff");
}

// Cases where both sides follow the C rules: the host's snprintf is the reference.
TEST(TargetPrintf, AgreesWithHostLibrary)
{
    const std::pair<const char *, int> integers[] = {
        {"%d", 0}, {"%d", -2147483647 - 1}, {"%i", 42}, {"%u", -1}, {"%x", 0xbeef}, {"%X", 0xbeef},
        {"%o", 511}, {"%8x", 255}, {"%-8o|", 8}, {"%08u", 1234}, {"%.5d", 42}, {"%.5x", 42},
        {"%c", 'A'}, {"%3c", 'B'}, {"%-3c|", 'C'}, {"%%%d", 7},
        // "#" with a zero and with precisions that already give octal's leading zero.
        {"%#x", 0}, {"%#X", 0}, {"%#o", 0}, {"[%#.0x]", 0}, {"[%#.0o]", 0}, {"%#5o|", 0}, {"%#.3o", 8},
        {"%#.5o", 8}, {"%#08o", 8}, {"%#-6o|", 8}, {"%#hhx", 256}, {"%#.3x", 1}, {"%#o", 01234}};
    for (const auto &c : integers) {
        char expected[64];
        std::snprintf(expected, sizeof expected, c.first, c.second);
        EXPECT_EQ(format(c.first, {c.second}), expected) << c.first;
    }
    // Several rows carry through a run of nines: 9.9999999 becomes 1.000000e+01, and
    // 999999.9999996 becomes 1000000.000000 with one digit more before the point.
    const std::pair<const char *, double> doubles[] = {
        {"%f", 0.0}, {"%f", 3.14159265}, {"%.3f", 2.0005}, {"%10.4f", 3.14159}, {"%-10.2f|", 2.5},
        {"%+.1f", 7.25}, {"%e", 123.456}, {"%.2E", 0.000123}, {"%e", 1e-300}, {"%g", 3.14159},
        {"%g", 1e-10}, {"%g", 123456789.0}, {"%G", 1.5e-7}, {"%.3g", 1234.5}, {"%.10g", 1.0 / 3},
        {"%g", 0.5}, {"%f", 1e15}, {"%.0f", 0.4}, {"%.1f", 0.96}, {"%#.0f", 3.0}, {"%#.0e", 3.0},
        {"%g", 100.0}, {"%g", 0.1}, {"%e", 9.9999999}, {"%f", 999999.9999996}};
    for (const auto &c : doubles) {
        char expected[128];
        std::snprintf(expected, sizeof expected, c.first, c.second);
        EXPECT_EQ(format(c.first, {c.second}), expected) << c.first << " of " << c.second;
    }
}

// Subnormals are scaled without a power of ten that underflows on the way.
TEST(TargetPrintf, SubnormalAndNearLimitValuesReadBack)
{
    for (double magnitude : kNearLimitValues) {
        for (double value : {magnitude, -magnitude}) {
            for (const char *fmt : kNearLimitFormats) {
                const std::string text = format(fmt, {value});
                // nearLimitMismatch gives an empty text on agreement, and otherwise its text shows
                // up in the failure.
                EXPECT_EQ(nearLimitMismatch(text, value), "") << fmt << " of " << value << ": " << text;
            }
        }
    }
    EXPECT_EQ(format("%+G", {5e-324}), "+4.94066E-324");
    // Subnormals are multiples of about 4.94066e-324. The nearest one to 3e-320 is 6072 times
    // that, which prints as 2.99997e-320.
    EXPECT_EQ(format("%g", {3e-320}), "2.99997e-320");
}

// Takes the target by reference, so that the caller can look at what was stored after the call.
int scan(const char *text, const char *fmt, FakeTarget &args)
{
    ScanInput input;
    input.text = text;
    return __vfscanf(&input, fmt, &args);
}

TEST(TargetScanf, IntegersByBaseAndPrefix)
{
    FakeTarget args({100ull, 200ull, 300ull});
    // %i picks the base from the prefix: 0x1A is 26, 077 is octal 63, and 12 is decimal.
    EXPECT_EQ(scan("0x1A 077 12", "%i%i%i", args), 3);
    EXPECT_EQ(args.integers, (std::map<uint64_t, int64_t>{{100, 26}, {200, 63}, {300, 12}}));

    FakeTarget prefixOnly({100ull});
    // A prefix without a digit after it is no number, so nothing is stored and the count stays 0.
    EXPECT_EQ(scan("0x z", "%x", prefixOnly), 0);
    EXPECT_TRUE(prefixOnly.integers.empty());

    FakeTarget widths({1ull, 2ull, 3ull});
    // The sign counts towards the width: %3d takes "-12", %d goes on with "345", and %2x reads
    // "ff" as 255.
    EXPECT_EQ(scan("-12345 ff", "%3d%d%2x", widths), 3);
    EXPECT_EQ(widths.integers, (std::map<uint64_t, int64_t>{{1, -12}, {2, 345}, {3, 255}}));
}

TEST(TargetScanf, StringsCharactersAndCounts)
{
    FakeTarget args({1000ull, 2000ull});
    // %n stores 5, two blanks and three letters, but does not add to the returned count.
    EXPECT_EQ(scan("  abc def", "%s%n", args), 1);
    EXPECT_EQ(args.text(1000), "abc");
    EXPECT_EQ(args.integers.at(2000), 5);

    FakeTarget chars({10ull, 20ull});
    // %*c consumes the blank without taking a slot, so the second address goes to %3s.
    EXPECT_EQ(scan("a bcdef", "%c%*c%3s", chars), 2);
    EXPECT_EQ(chars.bytes.at(10), 'a');
    EXPECT_EQ(chars.text(20), "bcd");
}

TEST(TargetScanf, EndsAndMismatches)
{
    // -1 means that the input ended before a first conversion was done, 0 that a character did not
    // fit. Once something was converted, its count is returned even at the end: "5," gives 1.
    // "%3c" with two characters left counts as an end, and the set "%[a-z]" converts nothing here.
    const struct { const char *text; const char *fmt; int expected; } cases[] = {
        {"", "%d", -1},
        {"x", "%d", 0},
        {"   ", "%s", -1},
        {"5", "%d,%d", 1},
        {"5,", "%d,%d", 1},
        {"abc", "%[a-z]", 0},
        {"%5", "%%%d", 1},
        {"", "%%%d", -1},
        {"x", "%%", 0},
        {"a", "b%d", 0},
        {"", "x%d", -1},
        {"ab", "%3c", -1},
    };
    for (const auto &c : cases) {
        FakeTarget args({1ull, 2ull, 3ull});
        EXPECT_EQ(scan(c.text, c.fmt, args), c.expected) << '"' << c.text << "\" with " << c.fmt;
    }
}

TEST(TargetScanf, FloatingFields)
{
    FakeTarget args({1ull, 2ull, 3ull, 4ull});
    // The last field stops at its second point, so "3.25.7" gives 3.25.
    EXPECT_EQ(scan("1.5 -2.25e2 .5 3.25.7", "%f%lf%Lf%f", args), 4);
    EXPECT_DOUBLE_EQ(args.floats.at(1), 1.5);
    EXPECT_DOUBLE_EQ(args.floats.at(2), -225.0);
    EXPECT_DOUBLE_EQ(args.floats.at(3), 0.5);
    EXPECT_DOUBLE_EQ(args.floats.at(4), 3.25);

    // Library calls do not set errno back to zero, so it is cleared before each range check.
    errno = 0;
    FakeTarget huge({1ull});
    EXPECT_EQ(scan("1e999999", "%lf", huge), 1);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_TRUE(std::isinf(huge.floats.at(1)));

    errno = 0;
    FakeTarget narrow({1ull});
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The range check
    // must therefore follow the target's type, although the callback receives a double.
    EXPECT_EQ(scan("1e39", "%f", narrow), 1);
    EXPECT_EQ(errno, ERANGE);
}

TEST(TargetScanf, DecimalTextsConvertToTheNearestDouble)
{
    // Summing digits and scaling by a power of ten misses the nearest double for these.
    for (const char *text : {"0.3", "0.1", "2.2250738585072011e-308", "4.9e-324", "1.7976931348623157e308",
                             "123456789012345678901234567890", "0.000000000000000000000000000001",
                             "9007199254740993", "3.14159265358979323846264338327950288", "1e-320", "7e22",
                             "8.589973e9", "-0.3e-5"}) {
        FakeTarget args({1ull});
        EXPECT_EQ(scan(text, "%lf", args), 1) << text;
        // Compared exactly: EXPECT_DOUBLE_EQ would accept a neighbouring double and miss the very
        // error this test is about.
        EXPECT_EQ(args.floats.at(1), std::strtod(text, nullptr)) << text;
    }
}

TEST(TargetScanf, LongDecimalTextsKeepTheirValue)
{
    // Past the digits the field keeps, integer digits still count and nonzero ones still round.
    const std::string zeros(900, '0');
    const std::string aboveTie = "9007199254740993." + zeros + "1"; // rounds up, where 2^53 + 1 alone goes to even
    // The thousand nines overflow. In the second text 900 zeros and 123 make 123e-903, which e905
    // lifts to 12300, so the exponent must be applied before deciding that the value is zero. The
    // last text stays zero despite its large exponent.
    for (const std::string &text : {std::string(1000, '9'), "0." + zeros + "123e905", aboveTie, "-" + aboveTie + "e3",
                                    zeros + "1.5", "0." + zeros + "e5000"}) {
        FakeTarget args({1ull});
        EXPECT_EQ(scan(text.c_str(), "%lf", args), 1) << text;
        EXPECT_EQ(args.floats.at(1), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(TargetScanf, CallbackInput)
{
    struct Feed : ScanInput
    {
        std::string data = "42 rest";
        size_t at = 0;
        std::vector<int> pushedBack;
    } feed;
    // Switches the input from the text pointer to the two callbacks.
    feed.fromText = false;
    feed.getCallback = [](ScanInput *in) {
        auto *f = static_cast<Feed *>(in);
        return f->at < f->data.size() ? int(f->data[f->at++]) : -1;
    };
    feed.ungetCallback = [](int c, ScanInput *in) {
        auto *f = static_cast<Feed *>(in);
        f->pushedBack.push_back(c);
        // Reading at the end returned -1 without moving on, so giving -1 back must not step back
        // either.
        if (c != -1)
            --f->at;
    };
    FakeTarget args({1ull});
    EXPECT_EQ(__vfscanf(&feed, "%d", &args), 1);
    EXPECT_EQ(args.integers.at(1), 42);
    // The scanner has to read the blank to learn that 42 is complete, and gives back exactly that
    // one character.
    EXPECT_EQ(feed.pushedBack, std::vector<int>{' '});
}

} // namespace
