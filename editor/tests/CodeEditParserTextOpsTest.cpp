// The parser base's shared text operations: directive lines, links, visible white space.
#include <parsers/CodeEditParser.h>

#include <gtest/gtest.h>

namespace {
// Colours directive lines and links, and leaves every other line in style 0.
struct DirectiveParser : CodeEditParser {
    // Both cursors move through helpers that take them by reference, so each pass of the loop must
    // advance `in` or it would never end.
    ushort *parseLine(const ushort *in, ushort *out, ParseLineInfo &) override
    {
        // When this returns true the helper has already written the whole line, which is why
        // neither the loop nor endLine runs afterwards.
        if (beginPreprocessorLine(in, out))
            return out;
        while (*in) {
            if (const int skip = linkPrefixLength(in))
                writeLink(in, out, skip, ')');
            else
                *out++ = *in++;
        }
        // styled() reads up to a zero, so the terminator has to be in place before returning.
        endLine(out);
        return out;
    }
};

// The styled output with each switch written as {n}.
QString styled(CodeEditParser &parser, const QString &line, int state = 0)
{
    parser.state = state;
    QVector<ushort> out(CodeEditParser::outputRoom(line.size()));
    ParseLineInfo info{};
    parser.parseLine(parserText(line), out.data(), info);
    QString text;
    // A switch takes two elements, the marker and its style number. The inner ++p consumes the
    // number, so a switch to style 0 prints as {0} instead of ending the loop.
    for (const ushort *p = out.constData(); *p; ++p)
        text += *p == CodeEditParser::Switch ? QStringLiteral("{%1}").arg(*++p) : QString(QChar(*p));
    return text;
}

int prefix(const char *text)
{
    return linkPrefixLength(parserText(QString::fromLatin1(text)));
}
} // namespace

TEST(CodeEditParserTextOps, DirectivesAreTheListedWordsRightAfterTheHash)
{
    const std::pair<const char *, bool> cases[] = {{"#include <a.h>", true}, {"#endif", true},  {"#ifdefX", false},
                                                   {"#pragma once", false},   {"#if(x)", false}, {"# if x", false},
                                                   {"#else", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isPreprocessorDirective(parserText(QString::fromLatin1(c.first))), c.second) << c.first;

    DirectiveParser parser;
    EXPECT_EQ(styled(parser, "  #define X 1"), "  {6}#define X 1");
    EXPECT_EQ(styled(parser, "  #define X 1", 3), "  #define X 1") << "inside a comment the parser decides";
}

TEST(CodeEditParserTextOps, LinksStopAtTheirStopCharacterOrAtTheFirstNonLinkCharacter)
{
    EXPECT_EQ(prefix("HTTP://x"), 8);
    EXPECT_EQ(prefix("https://x"), 9);
    EXPECT_EQ(prefix("https://"), 0);
    EXPECT_EQ(prefix("ftp://x"), 0);
    EXPECT_EQ(prefix("http:/x"), 0);
    DirectiveParser parser;
    // The closing bracket is the stop character passed to writeLink and stays outside the link. In
    // the next case a blank ends the link although it is not that character.
    EXPECT_EQ(styled(parser, "(http://x/c?d=1) z"), "({73}http://x/c?d=1{0}) z");
    EXPECT_EQ(styled(parser, "file://x y"), "{73}file://x{0} y");
}

TEST(CodeEditParserTextOps, SmallTextOperations)
{
    EXPECT_TRUE(isVisibleWhitespace(0x00B7));
    EXPECT_TRUE(isVisibleWhitespace(0x00BB));
    EXPECT_TRUE(isVisibleWhitespace('\t'));
    EXPECT_FALSE(isVisibleWhitespace(0x2003));
    const QString text = QStringLiteral("ab=cd");
    // The result points into the searched text, so the text needs a named string that outlives the
    // call.
    EXPECT_EQ(findChar(parserText(text), '='), parserText(text) + 2);
    EXPECT_EQ(findChar(parserText(text), '#'), nullptr);
    EXPECT_TRUE(matchWord(parserText(QStringLiteral("if x")), "if"));
    EXPECT_FALSE(matchWord(parserText(QStringLiteral("ifx")), "if"));
    DirectiveParser parser;
    parser.keywordList1 = QStringList{"int"};
    EXPECT_EQ(parser.wordList1(), QStringList{"int"});
}
