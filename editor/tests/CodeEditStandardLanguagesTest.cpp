// The standard parser's other languages: batch files, Java, JavaScript, memory descriptions,
// STAPL and link scripts are their words and flags.
#include "ParserTestSupport.h"

#include <parsers/CodeEditBatchParser.h>
#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditIARLinkScriptParser.h>
#include <parsers/CodeEditJavaParser.h>
#include <parsers/CodeEditJavaScriptParser.h>
#include <parsers/CodeEditMDParser.h>
#include <parsers/CodeEditSTAPLParser.h>
#include <parsers/CodeEditXCParser.h>

TEST(CodeEditStandardLanguages, HaveTheirWordListsAndFlags)
{
    struct Case {
        CodeEditStandardParser *parser;
        int words;
        bool caseSensitive;
    } cases[] = {
        {new CodeEditCParser(false), 268, true}, {new CodeEditXCParser, 57, true}, {new CodeEditMDParser, 19, false},
        {new CodeEditJavaParser, 50, true},      {new CodeEditJavaScriptParser, 56, true},
        {new CodeEditBatchParser, 34, true},     {new CodeEditSTAPLParser, 70, true},
        {new CodeEditIARLinkScriptParser, 101, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.parser->keywordList1.size(), c.words);
        EXPECT_TRUE(c.parser->keywordList2.isEmpty() && c.parser->keywordList3.isEmpty());
        EXPECT_EQ(c.parser->caseSensitive, c.caseSensitive);
        EXPECT_EQ(c.parser->markFunctions, dynamic_cast<CodeEditCParser *>(c.parser) == nullptr);
        EXPECT_TRUE(c.parser->supportsFolding() && c.parser->supportsSmartIndent());
        EXPECT_EQ(c.parser->bracketPairs(), "\\{\\}\\[\\]\\(\\)");
        delete c.parser;
    }
    // Every C parser shares the one list.
    CodeEditCParser a(false), b(true);
    EXPECT_EQ(&a.keywordList1.at(0), &cKeywords().at(0));
    EXPECT_EQ(&b.keywordList1.at(0), &cKeywords().at(0));
}

TEST(CodeEditStandardLanguages, ColourTheirOwnWords)
{
    CodeEditBatchParser batch;
    expectStyled(batch, {
        {"rem copy files", "‹2›rem copy files", 0, 0},
        {"  REM copy files", "  ‹2›REM copy files", 0, 0},
        {"Remove x", "‹2›Remove x", 0, 0},
        {"echo rem", "‹3›echo‹0› ‹3›rem", 0, 0},
        {"@echo off", "@‹3›echo‹0› ‹0›off", 0, 0},
        {"ECHO", "‹0›ECHO", 0, 0},
        // A remark leaves the carried state alone.
        {"rem x", "‹2›rem x", 1, 1},
    });
    CodeEditJavaParser java;
    EXPECT_EQ(parseOne(java, "instanceof null String").styled.toStdString(), "‹3›instanceof‹0› ‹3›null‹0› ‹0›String");
    // A word added to a list after the first lookups counts from then on.
    EXPECT_EQ(parseOne(java, "String").styled.toStdString(), "‹0›String");
    java.keywordList3 << "String";
    EXPECT_EQ(parseOne(java, "String").styled.toStdString(), "‹6›String");
    CodeEditMDParser md;
    EXPECT_EQ(parseOne(md, "MEMORY Memory memory").styled.toStdString(), "‹3›MEMORY‹0› ‹3›Memory‹0› ‹3›memory");
    CodeEditSTAPLParser stapl;
    EXPECT_EQ(parseOne(stapl, "IRSCAN irscan").styled.toStdString(), "‹3›IRSCAN‹0› ‹0›irscan");
    EXPECT_EQ(parseOne(stapl, "CRC(x)").styled.toStdString(), "‹3›CRC‹7›(‹0›x‹7›)");
    EXPECT_EQ(parseOne(stapl, "crc(x)").styled.toStdString(), "‹9›crc‹7›(‹0›x‹7›)");
    CodeEditIARLinkScriptParser link;
    EXPECT_EQ(parseOne(link, "define memory mem with size = 4G;").styled.toStdString(),
              "‹3›define‹0› ‹3›memory‹0› ‹0›mem ‹3›with‹0› ‹3›size‹0› ‹7›=‹0› ‹1›4G‹7›;");
    EXPECT_EQ(parseOne(link, "DEFINE").styled.toStdString(), "‹0›DEFINE");
    CodeEditXCParser xc;
    EXPECT_EQ(parseOne(xc, "chanend c;").styled.toStdString(), "‹3›chanend‹0› ‹0›c‹7›;");
}

// The user's words may be replaced more than once before the next line is coloured, each time by a
// list of the same length, and the new list can then take the storage an earlier one had.
TEST(CodeEditStandardLanguages, UserWordsReplacedTwiceBeforeTheNextLineCount)
{
    CodeEditJavaParser java;
    auto *first = new QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    java.keywordList2 = *first;
    EXPECT_EQ(parseOne(java, "delta alpha").styled.toStdString(), "‹0›delta ‹3›alpha");
    auto *second = new QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    java.keywordList2 = *second;
    delete first;
    auto *third = new QStringList{QStringLiteral("delta"), QStringLiteral("eps"), QStringLiteral("zeta")};
    java.keywordList2 = *third;
    delete second;
    EXPECT_EQ(parseOne(java, "delta alpha").styled.toStdString(), "‹3›delta‹0› ‹0›alpha");
    // A word changed in place in a list no one else holds counts too.
    delete third;
    java.keywordList2[1] = QStringLiteral("alpha");
    EXPECT_EQ(parseOne(java, "eps alpha").styled.toStdString(), "‹0›eps ‹3›alpha");
}
