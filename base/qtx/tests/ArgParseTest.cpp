#include "base/qtx/ArgParse.h"
#include "base/qtx/ArgumentWords.h"
#include "ParserFixture.h"
#include "base/core/HException.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Records what the parser delivers as one text per event, in order.
class RecordingParser : public QTx::ArgParse
{
public:
    RecordingParser()
    {
        addOption("-flag", &flag, "-flag: set the flag");
        addOption("-o", QTx::ArgParse::NextWord, &output, nullptr, "-o file: output;-O: ignored piece;bad");
        addOption("-root", member(&RecordingParser::record), false, QString(), 0);
        addOption("-d", member(&RecordingParser::record), true);
        addOption("-dM", QTx::ArgParse::NoArgument, member(&RecordingParser::record));
        addOption("-D", member(&RecordingParser::record), true);
        addOption("-Dx", member(&RecordingParser::record), true);
        addOption("-level", member(&RecordingParser::checkLevel), false);
    }

    void record(const QString &name, const QString &value)
    {
        events << name + "=" + (value.isNull() ? QString("<null>") : value);
    }

    void checkLevel(const QString &name, const QString &value)
    {
        if (value != "1")
            throw HException("bad level " + value.toStdString());
        record(name, value);
    }

    void argument(const QString &word) override { events << "arg:" + word; }

    bool flag = false;
    QString output;
    QStringList events;
};

using ArgParseTest = ParserFixture;

}

struct ParseCase
{
    const char *words;
    int pass;
    const char *events;
    const char *errors;
};

TEST_F(ArgParseTest, DeliversWordsByKindAndPass)
{
    const ParseCase cases[] = {
        {"a -dM b", 1, "arg:a|-dM=<null>|arg:b", ""},
        {"-dX=1 -d", 1, "-d=X=1|-d=", ""},
        {"-Dxy -Dz -Dx", 1, "-Dx=y|-D=z|-Dx=", ""},
        {"-root /r x", 1, "arg:x", ""},
        {"-root /r x", 0, "-root=/r", ""},
        {"-o", 1, "", "prog: error: expected argument for option -o\n"},
        {"-o out -root", 1, "", "prog: error: expected argument for option -root\n"},
        {"- -zz", 1, "", "prog: error: unrecognised option -\nprog: error: unrecognised option -zz\n"},
        {"-zz y", 0, "", "prog: error: unrecognised option -zz\n"},
        {"-level 2 -level 1", 1, "-level=1", "prog: error: bad level 2\n"},
        {"-root", 0, "", "prog: error: expected argument for option -root\n"},
    };
    for (const ParseCase &c : cases) {
        errorText.clear();
        record.errorCount = 0;
        RecordingParser parser;
        parser.parse(QString(c.words).split(' '), c.pass);
        EXPECT_EQ(parser.events.join('|'), QString(c.events)) << c.words;
        EXPECT_EQ(errorText, QString(c.errors)) << c.words;
        EXPECT_EQ(record.errorCount, errorText.count('\n')) << c.words;
    }
}

TEST_F(ArgParseTest, TargetsAndEmptyWords)
{
    RecordingParser parser;
    parser.parse({"", "-flag", "-o", "x.elf", ""}, 1);
    EXPECT_TRUE(parser.flag);
    EXPECT_EQ(parser.output, "x.elf");
    EXPECT_TRUE(parser.events.isEmpty());
    EXPECT_EQ(record.errorCount, 0);
}

TEST_F(ArgParseTest, SecondRegistrationReplacesFirst)
{
    RecordingParser parser;
    bool other = false;
    parser.addOption("-flag", &other);
    parser.parse({"-flag"}, 1);
    EXPECT_TRUE(other);
    EXPECT_FALSE(parser.flag);
}

TEST_F(ArgParseTest, HelpEntriesInDescendingNameOrder)
{
    RecordingParser parser;
    const auto entries = parser.helpEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], std::make_pair(QString("-o file"), QString(" output")));
    EXPECT_EQ(entries[1], std::make_pair(QString("-O"), QString(" ignored piece")));
    EXPECT_EQ(entries[2], std::make_pair(QString("-flag"), QString(" set the flag")));
}

TEST_F(ArgParseTest, SplitsIndirectLines)
{
    const struct
    {
        const char *line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"a  b", {"a", "b"}},
        {"a ", {"a", ""}},
        {"  ", {""}},
        {"\"a b\"c", {"a b", "c"}},
        {"x\"y z", {"x\"y", "z"}},
        {"\"\" t\tu", {"", "t\tu"}},
    };
    RecordingParser parser;
    for (const auto &c : cases) {
        QStringList words;
        EXPECT_EQ(parser.splitIndirectFile("f", 1, c.line, words), c.words.size()) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    QStringList words;
    EXPECT_EQ(parser.splitIndirectFile("f", 7, "a \"b c", words), 0);
    EXPECT_EQ(words, QStringList{"a"});
    EXPECT_EQ(errorText, "prog: error: unterminated string in indirect file f(7)\n");
}

TEST_F(ArgParseTest, IndirectFilesActInEachPass)
{
    writeFile("args", "# comment -flag\r\n-root /r\r\n\r\n  #notcomment \"p q\"\n-o \"out file\"\n");
    writeFile("empty", "# only\n\n#comments\n");
    for (int pass : {0, 1}) {
        RecordingParser parser;
        parser.parse({"@args", "@empty", "z"}, pass);
        if (pass == 0)
            EXPECT_EQ(parser.events, QStringList{"-root=/r"});
        else {
            EXPECT_EQ(parser.events, (QStringList{"arg:#notcomment", "arg:p q", "arg:z"}));
            EXPECT_EQ(parser.output, "out file");
        }
    }
    EXPECT_EQ(record.errorCount, 0) << errorText.toStdString();
}

TEST_F(ArgParseTest, IndirectFileErrors)
{
    writeFile("bad", "#one\n-flag\n\"open\n- x\n");
    RecordingParser parser;
    parser.parse({"@", "@bad", "@missing"}, 1);
    EXPECT_TRUE(parser.flag);
    EXPECT_EQ(parser.events, QStringList{"arg:x"});
    EXPECT_EQ(errorText, "prog: error: can't open indirect file : No such file or directory\n"
                         "prog: error: unterminated string in indirect file bad(3)\n"
                         "prog: error: unrecognised option -\n"
                         "prog: error: can't open indirect file missing: No such file or directory\n");
    EXPECT_EQ(record.errorCount, 4);
}

TEST_F(ArgParseTest, IndirectCyclesEndWithOneError)
{
    // Each file names the next one twice: without cycle detection this would
    // read 2^100 files before the depth limit stopped it.
    writeFile("self", "a @self @self b\n");
    writeFile("one", "@two @two\n");
    writeFile("two", "@./one @one\n");
    // Another name of the same file is the same file.
    ASSERT_TRUE(::link(QFile::encodeName(dir.filePath("self")), QFile::encodeName(dir.filePath("hard"))) == 0);
    RecordingParser parser;
    parser.parse({"@self"}, 1);
    EXPECT_EQ(parser.events, (QStringList{"arg:a", "arg:b"}));
    EXPECT_EQ(record.errorCount, 2);
    record.errorCount = 0;
    parser.parse({"@one"}, 1);
    EXPECT_EQ(record.errorCount, 4);
    record.errorCount = 0;
    parser.parse({"@hard"}, 1);
    EXPECT_EQ(record.errorCount, 2);
    EXPECT_EQ(errorText.count("prog: error: too many indirect files\n"), 8);
}

TEST_F(ArgParseTest, IndirectNestingIsBounded)
{
    for (int i = 0; i < 101; ++i)
        writeFile(QString("f%1").arg(i), QString("w%1 @f%2\n").arg(i).arg(i + 1).toLatin1());
    RecordingParser parser;
    parser.parse({"@f0"}, 1);
    EXPECT_EQ(parser.events.size(), 100);
    EXPECT_EQ(parser.events.last(), "arg:w99");
    EXPECT_EQ(errorText, "prog: error: too many indirect files\n");
}

TEST(ArgumentWords, ParseAssignment)
{
    QMap<QString, QString> map;
    EXPECT_TRUE(QTx::parseAssignment(map, "a=b=c"));
    EXPECT_TRUE(QTx::parseAssignment(map, "=x"));
    EXPECT_TRUE(QTx::parseAssignment(map, "a=d"));
    EXPECT_FALSE(QTx::parseAssignment(map, "plain"));
    EXPECT_EQ(map, (QMap<QString, QString>{{"a", "d"}, {"", "x"}}));
    map.clear();
    QTx::parseAssignment(map, "a=b=c");
    EXPECT_EQ(map.value("a"), "b=c");
}

TEST(ArgumentWords, TakeArgument)
{
    EXPECT_EQ(QTx::setArguments({"prog", "-x"}, "no program"), "prog");
    EXPECT_EQ(QTx::takeArgument("x"), "-x");
    EXPECT_TRUE(QTx::takeArgument(QString()).isNull());
    try {
        QTx::takeArgument("pattern required for -default-fill-pattern");
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "pattern required for -default-fill-pattern");
    }
    EXPECT_FALSE(QTx::applicationArguments().isEmpty());
}
