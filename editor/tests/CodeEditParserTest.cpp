// What every parser promises the line model, checked over all parsers: null and empty lines,
// the output contract on random and mutated lines, bounded carried state and bounded work.
#include "FuzzedParser.h"
#include "ParserTestSupport.h"

#include <parsers/CodeEditAssemblyParser.h>
#include <parsers/CodeEditBatchParser.h>
#include <parsers/CodeEditCMakeParser.h>
#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditDTSParser.h>
#include <parsers/CodeEditDocGenParser.h>
#include <parsers/CodeEditForthParser.h>
#include <parsers/CodeEditHTMLParser.h>
#include <parsers/CodeEditIARLinkScriptParser.h>
#include <parsers/CodeEditJSONParser.h>
#include <parsers/CodeEditJavaParser.h>
#include <parsers/CodeEditJavaScriptParser.h>
#include <parsers/CodeEditMDParser.h>
#include <parsers/CodeEditMarkdownParser.h>
#include <parsers/CodeEditOlnDocParser.h>
#include <parsers/CodeEditPythonParser.h>
#include <parsers/CodeEditSTAPLParser.h>
#include <parsers/CodeEditSVFParser.h>
#include <parsers/CodeEditTarnBASICParser.h>
#include <parsers/CodeEditVHDLParser.h>
#include <parsers/CodeEditXCParser.h>
#include <parsers/CodeEditYAMLParser.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <random>

namespace {
// The name goes into failure messages. The caller owns what make returns, and the tests put it
// straight into a unique_ptr.
struct NamedParser {
    const char *name;
    std::function<CodeEditParser *()> make;
};

const std::vector<NamedParser> &allParsers()
{
    // A parser added here is picked up by the tests that loop over allParsers. The stored corpus
    // does not use this list: it gets its parsers from makeFuzzedParser.
    static const std::vector<NamedParser> parsers = {
        {"C", [] { return new CodeEditCParser(true); }},
        {"XC", [] { return new CodeEditXCParser; }},
        {"MD", [] { return new CodeEditMDParser; }},
        {"Java", [] { return new CodeEditJavaParser; }},
        {"JavaScript", [] { return new CodeEditJavaScriptParser; }},
        {"Batch", [] { return new CodeEditBatchParser; }},
        {"STAPL", [] { return new CodeEditSTAPLParser; }},
        {"LinkScript", [] { return new CodeEditIARLinkScriptParser; }},
        {"Assembly", [] { return new CodeEditAssemblyParser; }},
        {"DocGen", [] { return new CodeEditDocGenParser; }},
        {"OlnDoc", [] { return new CodeEditOlnDocParser; }},
        {"CMake", [] { return new CodeEditCMakeParser; }},
        {"Python", [] { return new CodeEditPythonParser; }},
        {"SVF", [] { return new CodeEditSVFParser; }},
        {"VHDL", [] { return new CodeEditVHDLParser; }},
        {"TarnBASIC", [] { return new CodeEditTarnBASICParser; }},
        {"Forth", [] { return new CodeEditForthParser; }},
        {"XML", [] { return new CodeEditXMLParser; }},
        {"HTML", [] { return new CodeEditHTMLParser; }},
        {"JSON", [] { return new CodeEditJSONParser; }},
        {"YAML", [] { return new CodeEditYAMLParser; }},
        {"DTS", [] { return new CodeEditDTSParser; }},
        {"Markdown", [] { return new CodeEditMarkdownParser; }},
    };
    return parsers;
}

// Pieces that start and end the constructs of the languages, so random lines reach deep states.
const std::vector<QString> &pieces()
{
    // LineMaker picks entries by a random number modulo the size of this list, so adding or
    // removing one changes the lines that a given seed produces.
    static const std::vector<QString> list = {
        "/*", "*/", "/**", "/*!", "//", "///", "\"", "'", "\\", "R\"", "R\"d(", ")d\"", "(", ")", "{", "}",
        "[", "]", "<", ">", "</", "/>", "<!--", "-->", "&", ";", "#", "#include", "#if", "#endif", " ", "\t",
        "\"\"\"", "0x1p-3", "1e+5", "$", "${", "@", "\\code{c}", "\\endcode", "\\code{asm}", "\\code{xml}",
        "\\b{", "\\ref{", "\\title", "||-", "|", "%", "review", "FIXME", "http://x.org/", "file://a",
        "int", "if", "REM", "rem", ":", "CONSTANT", "--", "!", "true", "null", "**", "*", "-", "a",
        "node@1", "/x/", "--------", "}}}}}}}}", "]]]]", "<><><><>", "\"\"\"\"", "====", "##", "================", "<><><><><><><><>", "", "\xB7", "\xBB", QString(QChar(0x263A)), QString(QChar(0xFFFF))};
    return list;
}

// Lines of real sources in several languages, to be mutated.
const QStringList &realLines()
{
    // The files are read once, on first use. One that cannot be opened is skipped, so the mutated
    // lines for a given seed also depend on which of these files the machine has.
    static const QStringList lines = [] {
        QStringList all;
        for (const char *path : {QUENMARK_SOURCE_DIR "/examples/hello/app/main.c", QUENMARK_SOURCE_DIR "/CMakeLists.txt",
                                 QUENMARK_SOURCE_DIR "/scripts/check-layers", QUENMARK_SOURCE_DIR "/settings/data/environment.xml",
                                 "/usr/lib/arm-none-eabi/include/stdio.h"}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll()).split('\n');
        }
        return all;
    }();
    return lines;
}

// Produces an endless, repeatable series of test lines from one seed, about half of them altered
// source lines and half put together from pieces.
class LineMaker
{
public:
    explicit LineMaker(unsigned seed) : random(seed) {}
    QString next() { return random() % 2 ? mutated() : made(); }

private:
    // A real line with a few characters deleted, pieces inserted or a stretch repeated.
    QString mutated()
    {
        // Without any source lines this falls back to an empty line, which avoids a modulo by
        // zero; the edit loop stops at an empty line for the same reason.
        QString line = realLines().isEmpty() ? QString() : realLines()[random() % realLines().size()];
        // Zero to three edits, so about a quarter of the lines go through exactly as they stand in
        // the source.
        const int edits = int(random() % 4);
        for (int i = 0; i < edits && !line.isEmpty(); ++i) {
            const int at = int(random() % line.size());
            switch (random() % 3) {
            case 0:
                line.remove(at, 1 + int(random() % 3));
                break;
            case 1:
                line.insert(at, pieces()[random() % pieces().size()]);
                break;
            default:
                // Doubles a stretch of up to eight characters in place: with "abcd", position 1
                // and length 2 the result is "abcbcd". Near the end of the line mid() returns only
                // what is left.
                line.insert(at, line.mid(at, 1 + int(random() % 8)));
                break;
            }
        }
        return line;
    }
    QString made()
    {
        QString line;
        // Zero to 23 parts; zero gives an empty line.
        const int parts = int(random() % 24);
        for (int i = 0; i < parts; ++i) {
            // One part in four is a single random UTF-16 unit from 1 to 0xFDCF. Zero is left out
            // because it would end the line early, while lone surrogates can occur.
            if (random() % 4 == 0)
                line += QChar(ushort(1 + random() % 0xFDCF));
            else
                line += pieces()[random() % pieces().size()];
        }
        return line;
    }

private:
    // All choices draw from this one generator, so an extra draw anywhere shifts every line after
    // it.
    std::mt19937 random;
};

// Parses the line into a buffer of exactly the promised room, with guard units after it.
void expectContract(CodeEditParser &parser, const QString &line, const char *name)
{
    const int room = CodeEditParser::outputRoom(line.size());
    // The units after the room keep 0xBEEF unless the parser writes too far, which the loop below
    // then detects.
    std::vector<ushort> output(room + 64, 0xBEEF);
    ParseLineInfo info;
    info.flags = 3;
    // The returned pointer is one past the terminating zero, so the zero counts towards the room
    // and end[-1] must be that zero.
    ushort *end = parser.parseLine(line.utf16(), output.data(), info);
    ASSERT_LE(end - output.data(), room) << name << ": " << line.toStdString();
    ASSERT_EQ(end[-1], 0) << name;
    for (int i = room; i < room + 64; ++i)
        ASSERT_EQ(output[i], 0xBEEF) << name << " wrote past its room: " << line.toStdString();
    QString characters;
    // Splits the output into style switches and text. A switch takes two units, the marker and its
    // code, hence the second step of p inside the branch.
    for (const ushort *p = output.data(); p < end - 1; ++p) {
        if (*p == CodeEditParser::Switch) {
            const int code = *++p;
            const int low = code & 0xFF;
            // Codes below 74 are plain. For 74 and 75 the high byte may carry more, so 0x14A
            // passes (low byte 74), while 76 and 0x149 (low byte 73) fail.
            ASSERT_TRUE(code < 74 || low == 74 || low == 75) << name << " wrote switch " << code;
        } else {
            characters += QChar(*p);
        }
    }
    // With the switches taken out, the line itself must remain: a parser may colour characters but
    // not drop, add or change them.
    ASSERT_EQ(characters.toStdString(), line.toStdString()) << name << ": " << renderStyled(output.data()).toStdString();
}
} // namespace

TEST(CodeEditParser, NullAndEmptyLines)
{
    for (const NamedParser &named : allParsers()) {
        std::unique_ptr<CodeEditParser> parser(named.make());
        ushort output[16];
        ParseLineInfo info;
        // A null line yields just the terminating zero, so the result points one unit into the
        // output.
        EXPECT_EQ(parser->parseLine(nullptr, output, info), output + 1) << named.name;
        EXPECT_EQ(output[0], 0);
        const ParsedLine empty = parseOne(*parser, "");
        // Style switches are allowed on an empty line, so their rendered form is removed before
        // checking that no text came out.
        EXPECT_EQ(QString(empty.styled).remove(QRegularExpression("‹[^›]*›")), "") << named.name;
        EXPECT_EQ(empty.state, 0) << named.name;
        // The pairs are described in groups of four entries, and an empty result passes too.
        EXPECT_EQ(parser->bracketPairs().size() % 4, 0) << named.name;
    }
}

TEST(CodeEditParser, CommentTagsAreWholeWordsOfTheListsLoadedFirst)
{
    CodeEditCParser parser(false);
    EXPECT_EQ(parseOne(parser, "/* TODO x").styled.toStdString(), "‹2›/* ‹10›TODO‹2› x");
    EXPECT_EQ(parseOne(parser, "// NOTE x").styled.toStdString(), "‹2›// ‹11›NOTE‹2› x");
    EXPECT_EQ(parseOne(parser, "// lint x").styled.toStdString(), "‹2›// ‹12›lint‹2› x");
    // The match is case-sensitive, and in the next check a letter right after the tag rules it
    // out.
    EXPECT_EQ(parseOne(parser, "// Todo x").styled.toStdString(), "‹2›// Todo x");
    EXPECT_EQ(parseOne(parser, "// TODOS x").styled.toStdString(), "‹2›// TODOS x");
    // The lists were read on first use; a changed setting does not reach them.
    EnvironmentSettings::current()->builtinValue("Text Editor/FIXME Tags")->setValue(QStringList{"XYZ"});
    EXPECT_EQ(parseOne(parser, "// XYZ").styled.toStdString(), "‹2›// XYZ");
    // The tag loaded at the start still works, so the new setting neither extended nor replaced
    // the list.
    EXPECT_EQ(parseOne(parser, "// TODO").styled.toStdString(), "‹2›// ‹10›TODO‹2›");
}

// Random and mutated lines, each parsed from every state the previous lines left, keep the
// output contract; carried texts stay bounded and looking ahead stays linear in the length.
TEST(CodeEditParser, RandomLinesKeepTheContractWithBoundedStateAndWork)
{
    for (const NamedParser &named : allParsers()) {
        std::unique_ptr<CodeEditParser> parser(named.make());
        // Each parser gets a new maker with the same seed, so they all see the same lines and a
        // failure can be repeated.
        LineMaker maker(12345);
        for (int round = 0; round < 150000; ++round) {
            const QString line = maker.next();
            // The counter is shared by all parsers and keeps growing, so only the difference
            // across one line means anything.
            const quint64 lookaheadBefore = CodeEditParser::lookaheadCount;
            expectContract(*parser, line, named.name);
            // An ASSERT inside expectContract leaves only that function, so the test has to stop
            // itself here.
            if (::testing::Test::HasFatalFailure())
                return;
            // A line of 10 characters may look ahead at most 40 times, and an empty line not at
            // all.
            ASSERT_LE(CodeEditParser::lookaheadCount - lookaheadBefore, quint64(4 * line.size()))
                << named.name << ": " << line.toStdString();
            ASSERT_LE(parser->carriedText.size(), 256) << named.name;
        }
    }
}

// The inputs the fuzzer kept: the first byte picks the parser, the rest are lines coloured from the top.
TEST(CodeEditParser, StoredFuzzCorpusKeepsTheContract)
{
    const QFileInfoList files = QDir(QUENMARK_TEST_DATA "/parser-corpus").entryInfoList(QDir::Files);
    // A missing folder gives an empty list, and the loop would then pass without checking
    // anything.
    ASSERT_GT(files.size(), 5);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        if (data.isEmpty())
            continue;
        // One parser serves the whole file, so state carries from line to line as it did for the
        // fuzzer. The cast keeps bytes from 0x80 up from turning negative.
        std::unique_ptr<CodeEditParser> parser(makeFuzzedParser(uchar(data[0])));
        for (QString line : QString::fromUtf8(data.mid(1)).split('\n')) {
            // expectContract would take this character for a style marker. The zero goes too,
            // since parseLine gets no length and relies on the terminator.
            line.remove(QChar(CodeEditParser::Switch));
            line.remove(QChar(0));
            expectContract(*parser, line, info.fileName().toUtf8().constData());
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Hostile lines that carry or grow state: long delimiters, deep nesting, dash-joined names.
TEST(CodeEditParser, HostileLinesStayBounded)
{
    const QString deep(100000, '[');
    CodeEditJSONParser json;
    // The two opening lines nest 200000 deep and the last line closes 300000, more than were ever
    // opened.
    const auto nested = parseLines(json, {deep, deep, QString(300000, ']')});
    for (int i = 0; i < 2; ++i) {
        EXPECT_LE(nested[i].carriedText.size(), int(CodeEditJSONParser::MaximumDepth));
        // Cutting back to the limit must not throw away too much: at least half of the permitted
        // depth has to survive.
        EXPECT_GE(nested[i].carriedText.size(), int(CodeEditJSONParser::MaximumDepth) / 2);
    }
    // The entries beyond the kept depth are gone: popping past them keeps the array position.
    EXPECT_EQ(nested[2].carriedText, "");
    EXPECT_EQ(nested[2].state, int(CodeEditJSONParser::InArray));

    // Runs of numbers and of wrong brackets stay within the output room.
    for (const QString &line : {QString(1000, '-'), "[" + QString(1000, '}'), QString("true,").repeated(200)})
        expectContract(json, line, "JSON");

    CodeEditDTSParser dts;
    QString dashes;
    for (int i = 0; i < 50000; ++i)
        dashes += "a-";
    // The line has 100000 characters, so the limit is 200000. Scanning to the end of the name
    // again from each of its 50000 parts would take billions of steps.
    quint64 before = CodeEditParser::lookaheadCount;
    parseOne(dts, dashes);
    EXPECT_LE(CodeEditParser::lookaheadCount - before, quint64(2 * dashes.size()));
    // One measurement covers both of the next lines, 200000 characters together, so the limit of
    // 400000 allows two steps per character.
    before = CodeEditParser::lookaheadCount;
    parseOne(dts, QString(100000, '/'));
    parseOne(dts, QString("/a").repeated(50000));
    EXPECT_LE(CodeEditParser::lookaheadCount - before, quint64(4 * 100000));

    CodeEditCParser c(false);
    before = CodeEditParser::lookaheadCount;
    // The first line offers 50000 possible raw string starts but no parenthesis to open one. The
    // second opens a string with a 16-character delimiter, the longest C++ permits, and the third
    // offers 100000 possible ends, none followed by that delimiter.
    const auto raw = parseLines(c, {QString("R\"").repeated(50000), "R\"" + QString(16, 'x') + "(", QString(100000, ')')});
    EXPECT_LE(CodeEditParser::lookaheadCount - before, quint64(17 * 100000));
    // The delimiter is what has to be carried, because the following lines need it to recognise
    // the end of the string.
    EXPECT_EQ(raw[1].carriedText.size(), 16);
    // No parenthesis closed the string, so the parser must still be inside it after the last line.
    EXPECT_EQ(raw[2].state, 5);
}
