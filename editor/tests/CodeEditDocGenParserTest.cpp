// The documentation markups: commands and their arguments, code blocks handed to their
// language's parser, tables, entities, tags, control stretches and spelling marks.
#include "ParserTestSupport.h"

#include <core/CodeEditSpellChecker.h>
#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditDocGenParser.h>
#include <parsers/CodeEditOlnDocParser.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
// Knows the words of a tiny dictionary written for the test.
class TinyDictionary
{
public:
    TinyDictionary()
    {
        QFile aff(dir.filePath("t.aff")), dic(dir.filePath("t.dic"));
        aff.open(QIODevice::WriteOnly);
        aff.write("SET UTF-8\n");
        aff.close();
        dic.open(QIODevice::WriteOnly);
        dic.write("4\nand\nmore\nreturns\nrest\n");
        dic.close();
        checker.reset(new CodeEditSpellChecker(dir.filePath("t.aff"), dir.filePath("t.dic")));
        CodeEditSpellChecker::install(checker.get());
        spelling()->setValue(true);
    }
    ~TinyDictionary()
    {
        spelling()->setValue(false);
        CodeEditSpellChecker::install(nullptr);
    }
    static EnvironmentPropertyValue *spelling()
    {
        return EnvironmentSettings::current()->builtinValue("Text Editor/Spell Checking");
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<CodeEditSpellChecker> checker;
};
} // namespace

TEST(CodeEditDocGenParser, ColoursMarkupLines)
{
    CodeEditDocGenParser parser;
    expectStyled(parser, {
        {"\\section{intro} Getting started", "‹13›\\section{‹14›intro‹13›}‹14›‹+2› Getting started", 0, 0},
        {"\\title{User Guide} x", "‹+8›‹13›\\title{‹14›User Guide‹13›}‹14› x", 0, 0},
        {"\\b{bold text} and more", "‹13›\\b{‹14›bold text‹13›}‹2› and more", 0, 0},
        {"\\ref{sec:intro Introduction}", "‹13›\\ref{‹1›sec:intro‹14› Introduction‹13›}", 0, 0},
        // A tab is a blank as a space is: it starts the caption and ends an argument.
        {"\\ref{sec:intro\tIntro}", "‹13›\\ref{‹1›sec:intro‹14›\tIntro‹13›}", 0, 0},
        {"\\p [a]\tb", "‹13›\\p‹2› ‹14›[a]‹2›\tb", 0, 0},
        {"\\param count", "‹13›\\param‹2› ‹14›count", 0, 0},
        {"&amp; <b>", "‹5›&amp;‹2› ‹5›<b>", 0, 0},
        {"||- a | b", "‹13›||-‹1› a | b", 0, 0},
        {"a | b", "‹2›a ‹13›|‹2› b", 0, 0},
        {"a preview of", "‹2›a ‹13›p‹10›review‹13› of‹0›", 0, 0},
        {"review", "‹2›review", 0, 0},
        {"@(define X) rest", "‹6›@(define X)‹2› rest", 0, 0},
        {"%note x", "‹13›%note x‹0›", 0, 0},
        {"a %b", "‹2›a %b", 0, 0},
        {"\\\\ \\{", "‹13›\\\\‹2› ‹13›\\{", 0, 0},
        {"\\fixme{later} x", "‹13›\\‹10›fixme‹13›{later}‹0›‹2› x", 0, 0},
        {"\\unknown x", "‹13›\\unknown‹2› x", 0, 0},
        {"\\xref target x", "‹13›\\xref‹2› ‹1›target‹2› x", 0, 0},
        {"\\item{x} y", "‹13›\\item{‹14›x‹13›}‹2› y", 0, 0},
        {"\\item x", "‹13›\\item‹2› x", 0, 0},
        {"\\include{a} b", "‹13›\\include{‹14›a‹13›}‹1› b", 0, 0},
        {"\\h1 Intro \\b{x}", "‹13›\\h1‹14›‹+2› Intro ‹13›\\b{‹14›x‹13›}", 0, 0},
    });
}

TEST(CodeEditDocGenParser, HandsCodeBlocksToTheirLanguage)
{
    CodeEditDocGenParser parser;
    const auto parsed = parseLines(parser, {"\\code{c}", "int x; // c", "  \\endcode", "\\endcode", "int"});
    EXPECT_EQ(parsed[0].styled.toStdString(), "‹13›\\code{‹14›c‹13›}‹0›");
    EXPECT_EQ(parsed[0].state, 4);
    ASSERT_NE(dynamic_cast<CodeEditCParser *>(parser.codeBlockParser), nullptr);
    EXPECT_EQ(parsed[1].styled.toStdString(), "‹3›int‹0› ‹0›x‹7›;‹0› ‹2›// c");
    // Only a line that begins with "\endcode" ends the block.
    EXPECT_EQ(parsed[2].styled.toStdString(), "  \\endcode");
    EXPECT_EQ(parsed[3].state, 0);
    EXPECT_EQ(parsed[4].styled.toStdString(), "‹2›int");
    // A language without a parser: the scanner colours the block itself, without spelling.
    const auto pascal = parseLines(parser, {"\\code{pascal}", "begin |x", "\\endcode"});
    EXPECT_EQ(parser.codeBlockParser, nullptr);
    EXPECT_EQ(pascal[1].styled.toStdString(), "‹15›begin ‹13›|‹15›x");
    const auto script = parseLines(parser, {"\\code{js}", "function f"});
    EXPECT_EQ(script[1].styled.toStdString(), "‹3›function‹0› ‹0›f");
    for (const char *name : {"basic", "classic-basic", "c", "xml", "asm", "javascript", "js"}) {
        std::unique_ptr<CodeEditParser> made(createCodeBlockParser(name));
        EXPECT_NE(made, nullptr) << name;
    }
    EXPECT_EQ(createCodeBlockParser("C"), nullptr);
}

TEST(CodeEditDocGenParser, MarksMisspeltProseWordsOnlyWhenAsked)
{
    CodeEditDocGenParser parser;
    EXPECT_EQ(parseOne(parser, "and wrnog").styled.toStdString(), "‹2›and wrnog");
    TinyDictionary dictionary;
    EXPECT_EQ(parseOne(parser, "and wrnog WRNOG more").styled.toStdString(), "‹2›and ‹+1›wrnog‹-1› WRNOG more");
    CodeEditCParser c(false);
    EXPECT_EQ(parseOne(c, "// rest wrnog").styled.toStdString(), "‹2›// rest ‹+1›wrnog‹-1›");
    EXPECT_EQ(parseOne(c, "/** returns wrnog */").styled.toStdString(), "‹2›/** returns ‹+1›wrnog‹-1› */");
    // A checker whose dictionary files are missing knows no words.
    EXPECT_FALSE(CodeEditSpellChecker("/no/such.aff", "/no/such.dic").check("and"));
    TinyDictionary::spelling()->setValue(false);
    EXPECT_EQ(parseOne(c, "// rest wrnog").styled.toStdString(), "‹2›// rest wrnog");
}

TEST(CodeEditOlnDocParser, DiffersFromDocGenInItsFewRules)
{
    CodeEditOlnDocParser parser;
    expectStyled(parser, {
        {"&amp; <b>", "‹2›&amp; <b>", 0, 0},
        {"a || b |< c", "‹2›a ‹13›||‹2› b ‹13›|<‹2› c", 0, 0},
        {"a ||| b", "‹2›a ‹13›|||‹2› b", 0, 0},
        {"\\H1{Intro} more", "‹13›\\H1{‹14›Intro‹13›}‹14›‹+2› more", 0, 0},
        {"\\any{arg} x", "‹13›\\any{‹14›arg‹13›}‹2› x", 0, 0},
        {"\\param count", "‹13›\\param‹2› count", 0, 0},
        {"@param n", "‹6›@param n‹2›", 0, 0},
    });
}
