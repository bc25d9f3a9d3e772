/*
 * Pins down the string helpers for XML text, tags, terminal escapes, macros, wildcards, edit
 * distance and identifier characters, above all on malformed or unusual input. Most tests walk a
 * table of inputs and expected results and print the input of a failing row. Literals are UTF-8
 * and pass through u() first, so the helpers see whole characters and not bytes.
 */
#include "TextTransforms.h"

#include <gtest/gtest.h>

using namespace QTx;

namespace {

struct TextCase {
    const char *input;
    const char *expected;
};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(EscapeXML, ReplacesTheSixCharactersOnly)
{
    // The literal is split after the middle dot because a hex escape swallows every hex digit
    // behind it, and "f" is one.
    EXPECT_EQ(escapeXML(u("a<b & 'c' \"d\" > e\xc2\xb7" "f \xe2\x82\xac")),
              u("a&lt;b &amp; &apos;c&apos; &quot;d&quot; &gt; e&middot;f \xe2\x82\xac"));
    // The markup variant leaves the middle dot alone.
    EXPECT_EQ(escapeXMLMarkup(u("<\xc2\xb7>")), u("&lt;\xc2\xb7&gt;"));
    // A character above Latin-1 whose low byte is "<" is not mistaken for it.
    const QString high(QChar(0x013C));
    EXPECT_EQ(escapeXML(high), high);

    const QString plain = u("nothing to replace");
    // A shared buffer shows that text with nothing to replace comes back without a copy.
    EXPECT_TRUE(escapeXML(plain).isSharedWith(plain));
}

// Names are matched in exact case, so "&AMP;" stays. Numeric references and ones without their ";"
// stay as well.
TEST(DecodeXMLEntities, KnownNamesOnly)
{
    const TextCase cases[] = {
        {"&lt;&unknown;&gt;", "<&unknown;>"},
        {"a&nbsp;b", "a b"},
        {"&amp;&quot;&apos;&middot;", "&\"'\xc2\xb7"},
        {"x & y", "x & y"},
        {"&#65;&AMP;", "&#65;&AMP;"},
        // The scan goes on after an unknown reference's ";", so "&amp;" there is not looked at again.
        {"&x&amp;", "&x&amp;"},
        {"&x;&amp;", "&x;&"},
        {"tail &lt", "tail &lt"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(decodeXMLEntities(u(c.input)), u(c.expected)) << c.input;

    const QString plain = u("&unknown; only");
    EXPECT_TRUE(decodeXMLEntities(plain).isSharedWith(plain));
}

TEST(DecodeXMLEntities, UndoesEscaping)
{
    const QString text = u("<a href=\"x\">Tom's & Jerry's \xc2\xb7</a>");
    // Holds as long as decoding knows every name that escaping writes; a new one has to be added
    // to both.
    EXPECT_EQ(decodeXMLEntities(escapeXML(text)), text);
}

TEST(StripTags, RemovesFromLessThanToGreaterThan)
{
    // Whatever stands between "<" and the next ">" goes: "a<b>c<d" loses "<b>" but keeps "<d",
    // which is never closed. Entities are not decoded, so "&lt;" opens no tag.
    const TextCase cases[] = {
        {"<b>bold</b> text", "bold text"},
        {"a &lt; <i>b</i>", "a &lt; b"},
        {"a<b>c<d", "ac<d"},
        {"x < y and <no end", "x < y and <no end"},
        {"keep <unterminated", "keep <unterminated"},
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(stripTags(u(c.input)), u(c.expected)) << c.input;
}

TEST(StripAnsiEscapes, ColourAndEraseLine)
{
    // An introducer whose sequence never ends stays in the text, as at the end of the fourth case.
    const TextCase cases[] = {
        {"\x1b[01;31merror:\x1b[0m text", "error: text"},
        {"line\x1b[K end", "line end"},
        {"\x1b[1 no letter", "\x1b[1 no letter"},
        {"a\x1b[31mb\x1b[Kc\x1b[0", "abc\x1b[0"},
        // The sequence runs to the next "m", across another introducer.
        {"\x1b[\x1b[0m!", "!"},
        {"plain", "plain"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(stripAnsiEscapes(u(c.input)), u(c.expected)) << c.input;
}

TEST(ExpandMacros, References)
{
    // "self" refers to itself, and "p" and "q" to each other. A reference met again during its own
    // expansion gives nothing, so "$(self)" ends as "xy" instead of recursing for ever.
    const QMap<QString, QString> map{{"a", "1"}, {"b", "<$(a)>"}, {"self", "x$(self)y"}, {"p", "$(q)"}, {"q", "$(p)"}};
    // "$$" stands for one "$" and keeps the "(a)" behind it from being a reference. A single level
    // leaves the references inside a value as they are: "$(b)" gives "<$(a)>" rather than "<1>".
    // An unclosed reference drops the rest of the text.
    const struct {
        const char *input;
        bool singleLevel;
        const char *expected;
    } cases[] = {
        {"$(a)$$(a)", true, "1$(a)"},
        {"v=$(b)", false, "v=<1>"},
        {"v=$(b)", true, "v=<$(a)>"},
        {"$(missing)!", false, "!"},
        {"before $(a", false, "before "},
        {"$x $ end$", false, "$x $ end$"},
        {"$(self)", false, "xy"},
        {"$(p)|$(q)", false, "|"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expandMacros(u(c.input), map, c.singleLevel), u(c.expected)) << c.input;
}

TEST(Wildcards, ListsAndMatching)
{
    EXPECT_EQ(wildcardList(QString()).size(), 0);
    // Blanks separate patterns only in a list without semicolons; otherwise they are trimmed from
    // the pieces.
    EXPECT_EQ(wildcardList(u("*.c *.h")).size(), 2);
    EXPECT_EQ(wildcardList(u("*.c; *.h;;")).size(), 2);
    // Only empty pieces go: a blank one is trimmed to a pattern of its own, which matches the empty name.
    const QList<QRegExp> withBlank = wildcardList(u("*.c; ;*.h"));
    EXPECT_EQ(withBlank.size(), 3);
    EXPECT_TRUE(matchesAnyWildcard(withBlank, QString()));

    // A pattern has to cover the whole name in the same case, so "*.c" takes neither "x.cpp" nor
    // "X.C".
    const QList<QRegExp> patterns = wildcardList(u("*.c; main?.h ; [ab].s"));
    const struct {
        const char *name;
        bool matches;
    } cases[] = {{"x.c", true}, {"x.cpp", false}, {"X.C", false}, {"main1.h", true}, {"b.s", true}, {"c.s", false}};
    for (const auto &c : cases)
        EXPECT_EQ(matchesAnyWildcard(patterns, u(c.name)), c.matches) << c.name;
}

TEST(EditDistance, Levenshtein)
{
    // Two substitutions, "k" to "s" and "e" to "i", and an added "g" make 3.
    EXPECT_EQ(editDistance(u("kitten"), u("sitting"), true), 3u);
    EXPECT_EQ(editDistance(u(""), u("abc"), true), 3u);
    EXPECT_EQ(editDistance(u("abc"), u(""), true), 3u);
    EXPECT_EQ(editDistance(u("Flaw"), u("lawn"), true), 2u);
    EXPECT_EQ(editDistance(u("ABC"), u("abc"), true), 3u);
    // The last argument turns case sensitivity on; without it the three substitutions cost
    // nothing.
    EXPECT_EQ(editDistance(u("ABC"), u("abc"), false), 0u);
}

TEST(IsIdentifierCharacter, LettersDigitsUnderscore)
{
    // Decimal digits of other scripts count; superscript two is numeric in Unicode but no decimal
    // digit.
    for (const char *yes : {"a", "Z", "0", "_", "\xc3\xa9", "\xd9\xa3" /* Arabic-Indic three */})
        EXPECT_TRUE(isIdentifierCharacter(u(yes)[0])) << yes;
    for (const char *no : {"-", " ", ".", "$", "\xc2\xb2" /* superscript two */})
        EXPECT_FALSE(isIdentifierCharacter(u(no)[0])) << no;
}
