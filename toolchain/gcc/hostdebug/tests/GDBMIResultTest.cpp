// GDB/MI records and result lists: record kinds, C strings, path lookups, the parse errors, and
// random records that must never crash the parser.
#include "GDBMIRecord.h"
#include "GDBMIResult.h"
#include "GDBMIResultIdentifierLexerToken.h"

#include <base/core/Logging.h>
#include <base/link/Lexer.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TEST(GDBMIResultTest, RecordKindsTokensAndNonRecords)
{
    struct Case
    {
        const char *line;
        bool record;
        const char *token;
        char kind;
        const char *rest;
    };
    const Case cases[] = {{"^done", true, "", '^', "done"},
                          {"12^error,msg=\"x\"", true, "12", '^', "error,msg=\"x\""},
                          {"*stopped,reason=\"exited-normally\"", true, "", '*', "stopped,reason=\"exited-normally\""},
                          {"+download", true, "", '+', "download"},
                          {"=thread-created,id=\"1\"", true, "", '=', "thread-created,id=\"1\""},
                          {"~\"Hello\\n\"", true, "", '~', "\"Hello\\n\""},
                          {"@\"out\"", true, "", '@', "\"out\""},
                          {"&\"warning\\n\"", true, "", '&', "\"warning\\n\""},
                          {"(gdb) ", false, "", 0, ""},
                          {"", false, "", 0, ""},
                          {"12", false, "", 0, ""},
                          {"x^done", false, "", 0, ""}};
    for (const Case &c : cases) {
        QString token, rest;
        char kind = 0;
        ASSERT_EQ(GDBMIRecord::match(QString::fromLatin1(c.line), token, kind, rest), c.record) << c.line;
        if (!c.record)
            continue;
        EXPECT_EQ(token, QLatin1String(c.token)) << c.line;
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(rest, QLatin1String(c.rest)) << c.line;
    }
    QString recordClass, results;
    GDBMIRecord::splitClass(QStringLiteral("running,thread-id=\"all\""), recordClass, results);
    EXPECT_EQ(recordClass, QStringLiteral("running"));
    EXPECT_EQ(results, QStringLiteral("thread-id=\"all\""));
    GDBMIRecord::splitClass(QStringLiteral("done"), recordClass, results);
    EXPECT_EQ(recordClass, QStringLiteral("done"));
    EXPECT_TRUE(results.isEmpty());
}

TEST(GDBMIResultTest, CStringsDecode)
{
    const std::pair<const char *, const char *> cases[] = {{"\"a\\nb\\tc\"", "a\nb\tc"},
                                                           {"\"line\\r\\n\"", "line\n"},
                                                           {"\"\\\"q\\\" \\\\ x\"", "\"q\" \\ x"},
                                                           {"\"end\\\"", "end\\"},
                                                           {"\"\"", ""}};
    for (const auto &[text, plain] : cases)
        EXPECT_EQ(decodeCString(QString::fromLatin1(text)), QString::fromLatin1(plain)) << text;
}

TEST(GDBMIResultTest, IdentifiersAreAsciiNamesWithDashes)
{
    GDBMIResultIdentifierLexerToken token(TOKEN_IDENT, 0);
    EXPECT_EQ(token.match(QStringLiteral("bkpt={number=\"1\"}"), 6), QStringLiteral("number"));
    EXPECT_EQ(token.match(QStringLiteral("_a-1=x"), 0), QStringLiteral("_a-1"));
    EXPECT_TRUE(token.match(QStringLiteral("1abc"), 0).isNull());
    EXPECT_TRUE(token.match(QStringLiteral("abc"), 3).isNull());
    EXPECT_TRUE(token.match(QStringLiteral("\u00e9t\u00e9"), 0).isNull());
}

TEST(GDBMIResultTest, PathLookups)
{
    GDBMIResult result;
    ASSERT_TRUE(result.parse(QStringLiteral("msg=\"Undefined MI command: symbol-list-types\",code=\"undefined-command\"")));
    EXPECT_EQ(result.string(QStringLiteral("msg")), QStringLiteral("Undefined MI command: symbol-list-types"));
    EXPECT_EQ(result.string(QStringLiteral("code")), QStringLiteral("undefined-command"));
    EXPECT_EQ(result.string(QStringLiteral("numchild")), QString());

    ASSERT_TRUE(result.parse(QStringLiteral(
        "children=[child={name=\"var5.0\",exp=\"0\"},child={name=\"var5.1\",exp=\"1\"}]")));
    EXPECT_EQ(result.string(QStringLiteral("children.child.name")), QStringLiteral("var5.0"));
    EXPECT_EQ(result.string(QStringLiteral("children.child2.name")), QString());
    EXPECT_EQ(result.stringList(QStringLiteral("children.child.name")), QStringList({"var5.0", "var5.1"}));

    ASSERT_TRUE(result.parse(QStringLiteral("value=\"0x42000 \\\"Hello World\\\"\"")));
    EXPECT_EQ(result.string(QStringLiteral("value")), QStringLiteral("0x42000 \"Hello World\""));

    QString eight;
    for (int i = 0; i < 8; ++i)
        eight += QStringLiteral("%1child={name=\"v.%2\",type=\"const unsigned int\"}").arg(i ? "," : "").arg(i);
    ASSERT_TRUE(result.parse(QStringLiteral("numchild=\"8\",children=[%1],has_more=\"0\"").arg(eight)));
    EXPECT_EQ(result.string(QStringLiteral("numchild")), QStringLiteral("8"));
    EXPECT_EQ(result.string(QStringLiteral("has_more")), QStringLiteral("0"));
    EXPECT_EQ(result.string(QStringLiteral("children.child.type")), QStringLiteral("const unsigned int"));

    ASSERT_TRUE(result.parse(QStringLiteral("args=[{name=\"n\",value=\"9\"},{name=\"m\",value=\"4\"}]")));
    EXPECT_EQ(result.string(QStringLiteral("args..value")), QStringLiteral("9"));
    EXPECT_EQ(result.stringList(QStringLiteral("args..value")), QStringList({"9", "4"}));

    ASSERT_TRUE(result.parse(QStringLiteral("stack-args=[frame={level=\"0\",args=[{name=\"a\",value=\"1\"},"
                                            "{name=\"b\",value=\"2\"},{name=\"c\",value=\"3\"}]}]")));
    EXPECT_EQ(result.string(QStringLiteral("stack-args.frame.args.[1].value")), QStringLiteral("2"));
    EXPECT_EQ(result.string(QStringLiteral("stack-args.frame.args.[2].value")), QStringLiteral("3"));
    EXPECT_EQ(result.string(QStringLiteral("stack-args.frame.args.[3].value")), QString());
    EXPECT_EQ(result.string(QStringLiteral("stack-args.frame.args.[x].value")), QStringLiteral("1"));
    EXPECT_EQ(result.findAll(QStringLiteral("stack-args.frame.args.*")).size(), 3);
    EXPECT_EQ(result.find(QStringLiteral("stack-args.frame.*")), result.find(QStringLiteral("stack-args.frame.level")));
    ASSERT_TRUE(result.parse(QStringLiteral("stack-args=[frame={level=\"0\",args=[]}]")));
    EXPECT_TRUE(result.findAll(QStringLiteral("stack-args.frame.args.*")).isEmpty());
    EXPECT_EQ(result.string(QStringLiteral("stack-args.frame.level")), QStringLiteral("0"));

    ASSERT_TRUE(result.parse(QStringLiteral("locals=[name=\"s\",name=\"i\"]")));
    EXPECT_EQ(result.stringList(QStringLiteral("locals.name")), QStringList({"s", "i"}));
    // Only the first child of a name is searched further.
    ASSERT_TRUE(result.parse(QStringLiteral("a={b=\"1\"},a={c=\"2\"}")));
    EXPECT_EQ(result.find(QStringLiteral("a.c")), nullptr);
    EXPECT_EQ(result.stringList(QStringLiteral("a.c")), QStringList({"2"}));
    // A tuple is found, but has no string.
    EXPECT_EQ(result.string(QStringLiteral("a")), QString());
}

TEST(GDBMIResultTest, ParseErrorsKeepWhatWasRead)
{
    const std::pair<const char *, int> cases[] = {{"a=\"1\",b=2", 1},         // syntax error
                                                  {"a=\"1\",b", 1},           // = expected
                                                  {"a=[\"1\"", 1},            // ']' expected
                                                  {"a={b=\"1\"", 1},          // '}' expected
                                                  {"a=\"1\",\tb=\"2\"", 1},   // unrecognised token
                                                  {"a=\"x\\\\\",b=\"", 1}};   // unterminated string
    const int savedMask = logMask;
    logMask = 0;
    for (const auto &[text, kept] : cases) {
        GDBMIResult result;
        EXPECT_FALSE(result.parse(QString::fromLatin1(text))) << text;
        EXPECT_EQ(result.childCount(), kept) << text;
    }
    logMask = savedMask;
    GDBMIResult result;
    // A closing bracket ends the outermost list: the rest is ignored.
    EXPECT_TRUE(result.parse(QStringLiteral("a=\"1\"],b=\"2\"")));
    EXPECT_EQ(result.childCount(), 1);
    // A missing comma between two results is accepted.
    EXPECT_TRUE(result.parse(QStringLiteral("a=\"1\" b=\"2\"")));
    EXPECT_EQ(result.string(QStringLiteral("b")), QStringLiteral("2"));
    // A string ending in an escaped backslash is closed by its quote, as GDB means it.
    EXPECT_TRUE(result.parse(QStringLiteral("path=\"C:\\\\\",next=\"n\"")));
    EXPECT_EQ(result.string(QStringLiteral("path")), QStringLiteral("C:\\\\"));
    EXPECT_EQ(result.string(QStringLiteral("next")), QStringLiteral("n"));
}

// A record nesting far deeper than GDB ever writes fails as malformed instead of overflowing the
// stack; nesting GDB does write still parses.
TEST(GDBMIResultTest, DeepNestingIsMalformed)
{
    const auto nested = [](int depth) {
        return QStringLiteral("a=") + QStringLiteral("{b=").repeated(depth - 1) + QStringLiteral("[\"x\"]")
               + QStringLiteral("}").repeated(depth - 1);
    };
    GDBMIResult shallow;
    EXPECT_TRUE(shallow.parse(nested(40)));
    EXPECT_EQ(shallow.stringList(QStringLiteral("a") + QStringLiteral(".b").repeated(39) + QStringLiteral(".")),
              QStringList{QStringLiteral("x")});
    const int savedMask = logMask;
    logMask = 0;
    GDBMIResult deep;
    EXPECT_FALSE(deep.parse(nested(100000)));
    EXPECT_EQ(deep.childCount(), 1);
    logMask = savedMask;
}

// Records built from MI pieces and raw bytes, cut and shuffled: every parse ends, true or false,
// and a successful parse is stable when the tree is asked about.
TEST(GDBMIResultTest, RandomRecordsNeverCrash)
{
    const QStringList pieces = {"name", "=", "\"", "\\", "\\\"", "[", "]", "{", "}", ",", "\"text\"", "bkpt",
                                "thread-id", "0x400", " ", "\t", "\"a\\\\\"", "\u00fc", "\n", "*", "."};
    QRandomGenerator random(109);
    const int savedMask = logMask;
    logMask = 0;
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int count = random.bounded(1, 40);
        for (int i = 0; i < count; ++i)
            text += random.bounded(4) ? pieces[random.bounded(pieces.size())] : QString(QChar(random.bounded(1, 0x3000)));
        QString token, rest;
        char kind = 0;
        GDBMIRecord::match(QStringLiteral("*stopped,") + text, token, kind, rest);
        decodeCString(text);
        GDBMIResult result;
        if (result.parse(text))
            ++parsed;
        result.find(QStringLiteral("name.[2].bkpt"));
        result.stringList(QStringLiteral("*"));
        result.findAll(QStringLiteral("bkpt..thread-id"));
    }
    logMask = savedMask;
    EXPECT_GT(parsed, 0);
}

} // namespace
