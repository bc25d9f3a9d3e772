#include "HException.h"
#include "JSONParser.h"
#include "JSONValue.h"
#include "SARIFLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using JSON::Value;

namespace {

std::string parseError(const QString &text)
{
    try {
        Value value(text);
    } catch (const HException &e) {
        return e.message;
    }
    return "no error";
}

QString compact(const QString &text)
{
    return Value(text).toJson(true);
}

} // namespace

TEST(JSONParser, ReadsValuesOfEveryKind)
{
    const struct { const char *text; const char *compact; } cases[] = {
        {"null", "null"},
        {" true", "true"},
        {"false", "false"},
        {"\"a b\"", "\"a b\""},
        {"0", "0"},
        {"-12", "-12"},
        {"1.5e3", "1500"},
        {"2E-2", "0.02"},
        {"{}", "{}"},
        {"[]", "[]"},
        {"[ 1 , [ ] , { } ]", "[1,[],{}]"},
        {"\n{ \"b\" : 1, \"a\" : [true, null] }", "{\"a\":[true,null],\"b\":1}"},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
        // The text after the first value is not examined.
        {"[1] x", "[1]"},
        {"nullx", "null"},
        // Leniencies of the number syntax.
        {"01", "1"},
        {"1.", "1"},
        {"-0", "-0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compact(c.text), QString(c.compact)) << c.text;
}

TEST(JSONParser, ReportsErrorsWithColumnAndLine)
{
    const struct { const char *text; const char *message; } cases[] = {
        {"", "unexpected end of file (column: 0 line: 0)"},
        {"   ", "unexpected end of file (column: 3 line: 0)"},
        {"[1,]", "syntax error (column: 3 line: 0)"},
        {"{,}", "string expected (column: 1 line: 0)"},
        {"{\"a\",}", "':' character expected (column: 4 line: 0)"},
        {"{\"a\" 1}", "':' character expected (column: 5 line: 0)"},
        {"{\"a\":1,}", "string expected (column: 7 line: 0)"},
        {"[1 2]", "',' character expected (column: 3 line: 0)"},
        {"{\"a\":1 \"b\"}", "',' character expected (column: 7 line: 0)"},
        {"[\n\n  x]", "syntax error (column: 2 line: 2)"},
        {"+1", "syntax error (column: 0 line: 0)"},
        {".5", "syntax error (column: 0 line: 0)"},
        {"1e", "invalid number (column: 2 line: 0)"},
        {"-", "invalid number (column: 1 line: 0)"},
        {"1.2.3", "invalid number (column: 5 line: 0)"},
        {"1-2", "invalid number (column: 3 line: 0)"},
        {"tru", "'true' expected (column: 0 line: 0)"},
        {"fals", "'false' expected (column: 0 line: 0)"},
        {"nul", "'null' expected (column: 0 line: 0)"},
        {"trUe", "'true' expected (column: 0 line: 0)"},
        {"[nulL]", "'null' expected (column: 1 line: 0)"},
        {"[true", "unexpected end of file (column: 5 line: 0)"},
        {"[1, ", "unexpected end of file (column: 4 line: 0)"},
        {"{\"a\":1 \n ", "unexpected end of file (column: 1 line: 1)"},
        {"\"abc", "unexpected end of file (column: 4 line: 0)"},
        {"\"ab\\", "unexpected end of file (column: 4 line: 0)"},
        {"\"a\\n", "unexpected end of file (column: 4 line: 0)"},
        {"\"", "unexpected end of file (column: 1 line: 0)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseError(c.text), c.message) << c.text;
}

TEST(JSONParser, DecodesStringEscapes)
{
    const struct { const char *text; QString value; } cases[] = {
        {R"("a\"b\\c")", "a\"b\\c"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("a\/b")", "a/b"},
        {R"("\u0041\u00e9")", QString("A") + QChar(0xe9)},
        {R"("\uD834\uDD1E")", QString::fromUtf8("\xf0\x9d\x84\x9e")},
        // Unknown escapes and incomplete \u escapes are dropped with their backslash.
        {R"("a\qb")", "ab"},
        {R"("\u00G1")", "00G1"},
        // Raw control characters and line feeds pass unchanged.
        {"\"a\nb\x01\"", "a\nb\x01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Value(c.text).toString(), c.value) << c.text;
}

TEST(JSONParser, GathersLongStringsInBlocks)
{
    for (int length : {4095, 4096, 4097, 10000}) {
        QString expected;
        for (int i = 0; i < length; ++i)
            expected.append(QChar('a' + i % 26));
        QString quoted = expected;
        quoted.replace(QLatin1Char('a'), QLatin1String("\\u0061"));
        EXPECT_EQ(Value("\"" + quoted + "\"").toString(), expected) << length;
        // Member names go the same way.
        EXPECT_TRUE(Value("{\"" + quoted + "\":1}").toObject().contains(expected));
    }
}

// Line feeds inside strings do not count as lines.
TEST(JSONParser, CountsOnlyLineFeedsBetweenTokens)
{
    EXPECT_EQ(parseError("[\"a\nb\",\n x]"), "syntax error (column: 1 line: 1)");
}

TEST(JSONParser, RefusesDeepNesting)
{
    const int limit = JSON::Parser::maxDepth;
    const QString ok = QString(limit, '[') + QString(limit, ']');
    EXPECT_EQ(Value(ok).toJson(true), ok);
    for (const char open : {'[', '{'}) {
        QString deep;
        for (int i = 0; i < 200000; ++i)
            deep += open == '[' ? QString("[") : QString("{\"a\":");
        const std::string message = parseError(deep);
        EXPECT_EQ(message.rfind("nesting too deep (column: ", 0), 0u) << message;
    }
}

// RFC 8259: the grammar's examples and the texts it rules out.
TEST(JSONParser, FollowsRfc8259Grammar)
{
    const char *valid[] = {
        R"({"Image": {"Width": 800, "Height": 600, "Title": "View from 15th Floor",
            "Thumbnail": {"Url": "http://www.example.com/image/481989943", "Height": 125,
            "Width": 100}, "Animated" : false, "IDs": [116, 943, 234, 38793]}})",
        R"([{"precision": "zip", "Latitude": 37.7668, "Longitude": -122.3959,
            "Address": "", "City": "SAN FRANCISCO", "State": "CA", "Zip": "94107",
            "Country": "US"}])",
        "\"Hello world!\"", "42", "true", "-1.25E+10", "0.0e0", "\t\r\n [\t\r\n ]\t\r\n",
    };
    for (const char *text : valid)
        EXPECT_EQ(parseError(text), "no error") << text;

    const char *invalid[] = {
        "{\"a\" 1}", "[1,]", "{\"a\":1,}", "[,1]", "{'a':1}", "{a:1}", "[01x]", "NaN",
        "Infinity", "-Infinity", "+1", ".5", "1.e", "[1;2]", "\"\\", "[\"a\"", "'x'",
    };
    for (const char *text : invalid)
        EXPECT_NE(parseError(text), "no error") << text;

    EXPECT_EQ(Value("[1e2, -0.5, 123.456e-2]").toJson(true), "[100,-0.5,1.23456]");
}

TEST(JSONValue, SetTypeKeepsOrDiscardsContents)
{
    Value value("{\"a\":1}");
    value.setType(JSON::Object);
    EXPECT_EQ(value.toObject().size(), 1);
    value.setType(JSON::Array);
    EXPECT_TRUE(value.isArray());
    EXPECT_TRUE(value.toArray().isEmpty());
    const struct { JSON::ValueType type; const char *text; } kinds[] = {
        {JSON::Null, "null"}, {JSON::Object, "{}"}, {JSON::Array, "[]"},
        {JSON::String, "\"\""}, {JSON::Number, "0"}, {JSON::Boolean, "false"},
    };
    for (const auto &kind : kinds) {
        value.setType(kind.type);
        EXPECT_EQ(value.type(), kind.type);
        EXPECT_EQ(value.toJson(true), QString(kind.text));
    }
    value.setType(JSON::String);
    value.clear();
    EXPECT_TRUE(value.isNull());
    EXPECT_TRUE(Value().isNull());
}

TEST(JSONValue, SetMemberParsesAndReplaces)
{
    Value value("{\"a\":1,\"b\":2}");
    value.setMember("a", "[true]");
    EXPECT_EQ(value.toJson(true), "{\"a\":[true],\"b\":2}");
    EXPECT_THROW(value.setMember("b", "[1,"), HException);
    EXPECT_EQ(value.toJson(true), "{\"a\":[true],\"b\":2}");
    Value array("[]");
    array.setMember("x", "1");
    EXPECT_EQ(array.toJson(true), "[]");
}

TEST(JSONValue, SortOrdersElements)
{
    Value value("[3, 1, 2]");
    value.sort([](const Value *a, const Value *b) { return a->toNumber() < b->toNumber(); });
    EXPECT_EQ(value.toJson(true), "[1,2,3]");
}

TEST(JSONWriter, WritesCompactAndIndented)
{
    const Value value("{\"b\": {}, \"a\": [1, 2]}");
    EXPECT_EQ(value.toJson(true), "{\"a\":[1,2],\"b\":{}}");
    EXPECT_EQ(value.toJson(false), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}");
    EXPECT_EQ(Value("[[[]], {\"x\": null}]").toJson(false),
              "[\n  [\n    []\n  ],\n  {\n    \"x\": null\n  }\n]");
    EXPECT_EQ(Value("\"x\"").toJson(false), "\"x\"");
    const int depth = 100;
    const QString indented = Value(QString(depth, '[') + QString(depth, ']')).toJson(false);
    EXPECT_TRUE(indented.contains("\n" + QString(2 * (depth - 1), ' ') + "[]\n")) << depth;
    EXPECT_TRUE(indented.endsWith("\n  ]\n]"));
}

TEST(JSONWriter, EscapesStrings)
{
    const QString text = QString("q\"b\\/\b\f\n\r\t") + QChar(0x01) + QChar(0x1f) + QChar(0xe9);
    EXPECT_EQ(JSON::escapeString(text),
              QString("q\\\"b\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f") + QChar(0xe9));
    Value value("{}");
    value.setMember(text, "\"" + JSON::escapeString(text) + "\"");
    const Value reread(value.toJson(true));
    EXPECT_EQ(reread.toObject().firstKey(), text);
    EXPECT_EQ(reread.findString("*"), text);
}

TEST(JSONWriter, WritesNumbersExactly)
{
    const struct { const char *text; const char *written; } cases[] = {
        {"1", "1"}, {"0.5", "0.5"}, {"1234567", "1234567"}, {"100000", "100000"},
        {"1000000", "1000000"}, {"0.00001", "1e-05"}, {"0.1", "0.1"},
        {"9007199254740991", "9007199254740991"}, {"-42", "-42"},
        {"0.30000000000000004", "0.30000000000000004"}, {"1e300", "1e+300"},
        {"5e-324", "5e-324"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compact(c.text), QString(c.written)) << c.text;

    std::mt19937_64 random(7);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < 2000; ++i) {
        const uint64_t pattern = bits(random);
        double number;
        std::memcpy(&number, &pattern, sizeof number);
        if (!std::isfinite(number))
            continue;
        const QString written = compact(QString::number(number, 'g', 17));
        EXPECT_EQ(Value(written).toNumber(), number) << written.toStdString();
    }
}

TEST(SARIFLog, ParsesLogOrThrows)
{
    const SARIF::Log log(R"({"runs":[{"results":[{"message":{"text":"unused"}}]}]})");
    EXPECT_EQ(log.findString("runs[0]results[0]message.text"), "unused");
    EXPECT_THROW(SARIF::Log("{\"runs\":"), HException);
}

// Damaged texts either parse or throw; they never crash or hang.
TEST(JSONParser, SurvivesDamagedInput)
{
    const QString sample = R"({"a": [1, -2.5e3, "x\"\u00e9\n", {"b": null, "c": [true, false]}],
                              "d": {"": "", "e": "\ud834\udd1e"}})";
    EXPECT_NO_THROW(Value v(sample));
    for (int cut = 0; cut < sample.size(); ++cut) {
        const std::string message = parseError(sample.left(cut));
        EXPECT_NE(message, "no error") << cut;
    }
    std::mt19937 random(11);
    const QString alphabet = "{}[]:,\"\\0123456789.eE+-tfnulrsa \n";
    for (int round = 0; round < 3000; ++round) {
        QString damaged = sample;
        for (int edits = 1 + round % 4; edits > 0; --edits) {
            const int at = int(random() % uint(damaged.size()));
            damaged[at] = alphabet[int(random() % uint(alphabet.size()))];
        }
        try {
            Value value(damaged);
            EXPECT_EQ(Value(value.toJson(true)).toJson(true), value.toJson(true));
        } catch (const HException &) {
        }
    }
}

// Short strings share storage with earlier equal ones; each still reads as itself.
TEST(JSONParser, SharedShortStringsKeepTheirValues)
{
    QStringList texts;
    for (int i = 0; i < 2000; ++i)
        texts << QString("s%1").arg(i % 700) << QString(33, QChar('a' + i % 26));
    const Value value("[\"" + texts.join("\",\"") + "\"]");
    const JSON::ArrayVector &array = value.toArray();
    ASSERT_EQ(array.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(array[i]->toString(), texts[i]) << i;
}
