// Finding the partner of the delimiter at the caret and the connector drawn between them.
#include "CodeEditWidgetSupport.h"

#include <parsers/CodeEditXMLParser.h>

#include <QTest>

#include <settings/ColorSchemes.h>

namespace {
using P = CodeEditBufferPosition;

// Gives the tests a text parsed with a chosen language and a direct call of the delimiter search,
// without going through key strokes or painting.
class CodeEditDelimitersTest : public CodeEditWidgetTest
{
protected:
    void load(const QStringList &lines, CodeEditParser *language)
    {
        edit->setParser(language);
        edit->setLines(lines);
        // The search has to tell code from strings and comments, so the new lines are parsed
        // before anything looks for a partner.
        edit->lines.reparse(edit->parseMode);
    }
    // Searches from the caret it sets. The two positions are meaningful only when it returns true.
    bool match(P caret, P &delimiter, P &partner, bool limitToView = false)
    {
        edit->setCaretPosition(caret);
        bool found = false;
        edit->findMatchingDelimiter(delimiter, partner, limitToView, found);
        return found;
    }
    // Braces 201 lines apart, far more than a view shows.
    void loadFarPair()
    {
        QStringList lines{"{"};
        for (int i = 0; i < 200; ++i)
            lines << "  x;";
        lines << "}";
        load(lines, &parser);
    }
    // The XML parser's pairs; its own code test does not take part here.
    struct MarkupParser : CodeEditXMLParser {
        // Treats every character as code, so nothing is skipped as string or comment.
        bool isCodeAt(const CodeEditLine *, int) const override { return true; }
    } xml;
};
} // namespace

TEST_F(CodeEditDelimitersTest, ThePartnerSkipsNestedPairsStringsAndComments)
{
    struct Case {
        const char *name;
        QStringList lines;
        bool useXml;
        P caret;
        bool found;
        P delimiter, partner;
    };
    // A position is the outer edge of its delimiter: an opening one is given by the column before
    // it, a closing one by the column after it. In "a(b)c" the pair is therefore 1 and 4. In the
    // nested case the first "}" outside the string closes the inner brace, the one in the comment
    // is passed over, and the last line's closes the outer one at {2, 1}.
    const Case cases[] = {
        {"at the caret", {"a(b)c"}, false, {0, 1}, true, {0, 1}, {0, 4}},
        {"closing one searches back", {"a(b)c"}, false, {0, 3}, true, {0, 4}, {0, 1}},
        {"the one before wins a tie", {"( )"}, false, {0, 1}, true, {0, 0}, {0, 3}},
        {"the nearer one", {"(  ) x"}, false, {0, 4}, true, {0, 4}, {0, 0}},
        {"nested, string and comment", {"{ if (a) {", "  s = \"}\"; } /* } */", "}"}, false, {0, 0}, true, {0, 0},
         {2, 1}},
        {"unbalanced at the end", {"int f(", "", ""}, false, {0, 5}, false, {}, {}},
        {"no delimiter on the line", {"abc", "()"}, false, {0, 1}, false, {}, {}},
        {"xml pairs angles", {"<a>(b)</a>"}, true, {0, 0}, true, {0, 0}, {0, 3}},
        {"xml leaves parentheses", {"<a> (b) </a>"}, true, {0, 5}, true, {0, 3}, {0, 0}},
    };
    for (const Case &c : cases) {
        // The cast gives both arms of the conditional one pointer type, which the two parser
        // classes do not share by themselves.
        load(c.lines, c.useXml ? static_cast<CodeEditParser *>(&xml) : &parser);
        P delimiter, partner;
        EXPECT_EQ(match(c.caret, delimiter, partner), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(delimiter, c.delimiter) << c.name;
            EXPECT_EQ(partner, c.partner) << c.name;
        }
    }
}

TEST_F(CodeEditDelimitersTest, WithoutOffScreenMatchingAFarPartnerHasNoConnector)
{
    loadFarPair();
    P delimiter, partner;
    EXPECT_FALSE(match({0, 0}, delimiter, partner, true)) << "the search stops after the visible lines";
    EXPECT_TRUE(match({0, 0}, delimiter, partner, false));

    edit->mateMatchOffScreen = false;
    edit->setCaretPosition({0, 0});
    edit->updateMateHighlight('{');
    EXPECT_FALSE(edit->braceTie.active);
    edit->mateMatchOffScreen = true;
    edit->updateMateHighlight('{');
    EXPECT_TRUE(edit->braceTie.active);
    EXPECT_EQ(edit->braceTie.buffer[2], P(201, 0));

    edit->mateMatchingMode = CodeEdit::AlwaysMatch;
    // The caret moves inside an edit group and the connector is checked once the group has ended.
    // No updateMateHighlight() call is made here, unlike above.
    edit->beginEdit();
    edit->setCaretPosition({1, 3});
    edit->endEdit();
    EXPECT_FALSE(edit->braceTie.active) << "the caret left the delimiter";
}

// With an indent of 4, braces at 4 and 4 are aligned. At 4 and 6 they differ from each other; at 6
// and 6 they agree but 6 is no multiple of 4, so both of these get the misaligned colour.
TEST_F(CodeEditDelimitersTest, LoneDelimitersOutOfLineGetTheMisalignedConnector)
{
    // The scheme belongs to a shared instance, so the old one is kept here and put back at the end
    // for the tests that follow.
    const ColorScheme saved = ColorSchemes::instance().currentScheme();
    ColorScheme scheme;
    scheme.entries[CodeEdit::BraceConnectorEntry].color = Qt::blue;
    scheme.entries[CodeEdit::BraceMisalignedEntry].color = Qt::red;
    ColorSchemes::instance().setCurrentScheme(scheme);
    edit->indentSize = 4;
    const struct {
        int open, close;
        QColor colour;
    } cases[] = {{4, 4, Qt::blue}, {4, 6, Qt::red}, {6, 6, Qt::red}};
    for (const auto &c : cases) {
        load({QString(c.open, ' ') + "{", "  x;", QString(c.close, ' ') + "}"}, &parser);
        edit->setCaretPosition({0, c.open});
        edit->updateMateHighlight('{');
        ASSERT_TRUE(edit->braceTie.active) << c.open << c.close;
        EXPECT_EQ(edit->braceTie.colour, c.colour) << c.open << c.close;
    }
    load({"f({", "}"}, &parser);
    edit->setCaretPosition({0, 2});
    edit->updateMateHighlight('{');
    EXPECT_EQ(edit->braceTie.colour, QColor(Qt::blue)) << "a delimiter with company is never misaligned";
    ColorSchemes::instance().setCurrentScheme(saved);
}

TEST_F(CodeEditDelimitersTest, TheMateSettingsRematchAtTheCaretAndAMoveShowsItsConnectorAtOnce)
{
    loadFarPair();
    edit->beginEdit();
    edit->setCaretPosition({0, 0});
    edit->endEdit();
    ASSERT_TRUE(edit->braceTie.active);

    {
        ScopedSetting offScreen("Text Editor/Mate Match Off Screen", "No");
        EXPECT_FALSE(edit->braceTie.active) << "the partner is out of view";
    }
    // The scoped change has ended and the caret has not moved, so this call alone has to bring the
    // rematch at the caret.
    edit->settingChanged(QStringLiteral("Text Editor/Mate Match Off Screen"));
    EXPECT_TRUE(edit->braceTie.active);
    ScopedSetting never("Text Editor/Mate Matching Mode", "Never Match");
    EXPECT_FALSE(edit->braceTie.active);
}

// In the first part "x" typed at column 1 turns "f()" into "fx()" and leaves the caret at column
// 2, right before the parenthesis. In the second the typed ")" completes "f(x)" and pairs with
// column 1.
TEST_F(CodeEditDelimitersTest, TypingBesideADelimiterKeepsItsConnectorWhenAlwaysMatching)
{
    load({"f()"}, &parser);
    edit->setCaretPosition({0, 1});
    QTest::keyClicks(edit.get(), QStringLiteral("x"));
    EXPECT_TRUE(edit->braceTie.active) << "the caret now stands at the \"(\"";

    ScopedSetting typing("Text Editor/Mate Matching Mode", "Match When Typing");
    load({"f(x"}, &parser);
    // Clears any connector left from before, so an active one afterwards can only come from the
    // typed character.
    edit->tieBraces({});
    edit->setCaretPosition({0, 3});
    QTest::keyClicks(edit.get(), QStringLiteral(")"));
    EXPECT_TRUE(edit->braceTie.active) << "the typed delimiter finds its partner";
}
