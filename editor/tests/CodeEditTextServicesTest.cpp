// The status-bar text, the smallest indentation of a selection, the column-tidy words and the
// language of a file.
#include <commands/CodeEditEditing.h>
#include <text/ColumnTidyTokens.h>
#include <text/LanguageSettings.h>

#include <gtest/gtest.h>

namespace {
using P = CodeEditBufferPosition;

// The status-bar and indentation calls run on a bare editor with no window. status() selects from
// a to b in the given mode and returns the text that statusText() makes of it, so a row needs only
// its two corners.
struct Text : CodeEditEditing {
    explicit Text(const QStringList &text) { lines.setLines(text); }
    QString status(P a, P b, int mode)
    {
        setSelection({a, b, mode});
        // A block is measured in view columns, so its two corners are also stored as view
        // positions before the text is asked for.
        if (mode == CodeEditSelection::Block) {
            anchorView[0] = bufferToViewPosition(a);
            anchorView[1] = bufferToViewPosition(b);
        }
        return statusText();
    }
};
} // namespace

TEST(CodeEditStatusText, CaretAndSelectionsAreCountedWithGroupedNumbers)
{
    QStringList lines;
    for (int i = 0; i < 1300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    lines[2] = "\tx";
    lines[3] = "abcdefghij";
    lines[4] = "0123";
    lines[7] = "0123456789";
    Text t(lines);
    t.setCaretPosition({1233, 0});
    EXPECT_EQ(t.statusText(), "Ln 1,234 Col 1");
    // Index 1 stands behind the tab, which runs from column 0 to column 4; counted from one that
    // is Col 5.
    t.setCaretPosition({2, 1});
    EXPECT_EQ(t.statusText(), "Ln 3 Col 5") << "a tab reaches its stop";
    EXPECT_EQ(t.status({3, 2}, {5, 0}, 0), "Lns 2 Chs 12") << "8 of line 3 and the 4 of line 4";
    EXPECT_EQ(t.status({3, 9}, {3, 4}, 0), "Lns 1 Chs 5");
    EXPECT_EQ(t.status({7, 8}, {3, 3}, 1), "Lns 5 Cols 5");
    EXPECT_EQ(t.status({3, 0}, {4, 2}, 0), "Lns 2 Chs 12");
}

TEST(CodeEditStatusText, MinimumIndentSkipsBlankLines)
{
    Text t({"    a", "  b", "", "\t", "      c"});
    EXPECT_EQ(t.minimumIndent({0, 0}, {2, 0}), 2);
    EXPECT_EQ(t.minimumIndent({4, 3}, {0, 0}), 2) << "anchors in either order";
    EXPECT_EQ(t.minimumIndent({2, 0}, {4, 0}), 0) << "only blank lines";
    EXPECT_EQ(t.minimumIndent({1, 0}, {1, 0}), 0) << "no lines";
    EXPECT_EQ(t.minimumIndent({4, 0}, {9, 1}), 6) << "the document ends first";
}

TEST(CodeEditTextServices, ColumnTidyKeepsQuotedRunsAndTheCommentWhole)
{
    // Blanks inside quotes survive, while a run of blanks inside a comment shrinks to one. An
    // escaped quote does not end its run, and a comment starts a new token even with no blank
    // before it.
    const std::pair<QString, QStringList> cases[] = {
        {"int   x    =  \"a b\";   // the  x", {"int", "x", "=", "\"a b\";", "// the x"}},
        {"  \t ", {}},
        {"c = '\\'' + \"q\\\" r\"", {"c", "=", "'\\''", "+", "\"q\\\" r\""}},
        {"a//b c", {"a", "//b c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnTidyTokens(c.first), c.second) << c.first.toStdString();
}

TEST(CodeEditTextServices, LanguagesFollowTheLowerCaseSuffix)
{
    // The last row has no suffix at all, so its language must come from elsewhere in the path. An
    // unknown suffix gives 0.
    const std::pair<const char *, int> cases[] = {
        {"a.java", 1}, {"A.Java", 1}, {"b.c", 2},     {"b.hpp", 2},   {"start.S", 3}, {"x.inc", 3},
        {"s.DUZ", 4},  {"p.olnProject", 4}, {"p.olnproject", 4}, {"m.js", 5}, {"d.JSON", 6}, {"r.txt", 0},
        {"/usr/include/c++/12/vector", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(languageIndexForFile(c.first), c.second) << c.first;
    EXPECT_EQ(languageName(2), "C and C++");
}
