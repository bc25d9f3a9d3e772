// The editor's search engine: matches against QRegularExpression on the same text, whole words,
// wrapping with its notices, and replace all as one undo step.
#include "CommandTable.h"

#include <base/core/MacroMaps.h>

#include <QRegularExpression>
#include <QSignalSpy>

namespace {

using P = CodeEditBufferPosition;

// Tests the search engine by comparing it with an independent one: the same patterns run through
// QRegularExpression line by line, and both the match positions and the replaced text must agree.
// The remaining tests cover whole words, empty matches, wrapping, replacing in a selection and
// scrolling. Some searches get their text and flags in a parameter object; findNext(), findPrev()
// and replaceNext() are called without one and take theirs from the settings, which the tests
// therefore set first.
class CodeEditFindCommandsTest : public CommandTableTest
{
protected:
    FindParameters parameters(const QString &text, int flags, const QString &replacement = QString())
    {
        FindParameters p;
        p.findText = text;
        p.flags = flags;
        p.replaceText = replacement;
        return p;
    }

    // Every match found by searching on from the end of the previous one.
    QStringList matches(const QString &text, int flags)
    {
        // A match is written as line, column and text, such as "1,13:cat", so a wrong place fails
        // as clearly as a wrong text.
        QStringList found;
        P at{0, 0};
        // The loop ends because SearchWrap is not passed and an empty match never counts, so the
        // start moves forward each time. A match may begin right where the last one ended: a|b
        // finds a and then b in "abc".
        while (edit->find(at, text, parameters(text, flags | SearchExactStart))) {
            const CodeEditSelection s = edit->selection();
            found << QStringLiteral("%1,%2:%3").arg(s.earlier().line).arg(s.earlier().column).arg(edit->selectedText());
            at = s.later();
        }
        return found;
    }
};

// The replacement with \0 to \9 filled from the peer's own captures, match by match.
QString peerReplace(const QRegularExpression &peer, const QString &line, const QString &replacement)
{
    QString result;
    int last = 0;
    for (auto it = peer.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += line.mid(last, m.capturedStart() - last);
        for (int i = 0; i < replacement.size(); ++i) {
            // One digit names the group, and ++i steps over it. A backslash before anything else,
            // or at the end, is kept as it stands. For "x=10", \2=\1 gives "10=x".
            if (replacement[i] == '\\' && i + 1 < replacement.size() && replacement[i + 1].isDigit())
                result += m.captured(replacement[++i].digitValue());
            else
                result += replacement[i];
        }
        last = m.capturedEnd();
    }
    // The rest after the last match is added here; with no match at all, last is still 0 and the
    // line comes back unchanged.
    return result + line.mid(last);
}

// The tab, the empty line and the mix of cat, cat_1 and cat.1 give the patterns below their edge
// cases.
const QString sample = QStringLiteral("int a1 = b22;\n\tconcat(cat, cat_1) cat.1\n\n"
                                      "x=10 y=200 zz=3\nAbc abc ABC");

TEST_F(CodeEditFindCommandsTest, RegularExpressionMatchesAgreeWithQRegularExpression)
{
    load(sample);
    const std::vector<std::pair<QString, QString>> cases = {
        {"[a-z]+\\d", "<\\0>"},     {"(\\w+)=(\\d+)", "\\2=\\1"}, {"c[a-z]t", "_"},
        {"\\bcat\\b", "dog"},        {"[A-Z]b", "\\0\\0"},         {"\\s+", " "},
        {"a|b", "ab"},
    };
    for (const auto &[pattern, replacement] : cases) {
        SCOPED_TRACE(pattern.toStdString());
        QStringList expected;
        QStringList replacedLines;
        const QRegularExpression peer(pattern);
        const QStringList lines = sample.split('\n');
        // The peer sees one line at a time, so no expected match crosses a line break; over the
        // whole text, \s+ would also take the breaks around the empty line.
        for (int line = 0; line < lines.size(); ++line) {
            for (auto it = peer.globalMatch(lines[line]); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                expected << QStringLiteral("%1,%2:%3").arg(line).arg(m.capturedStart()).arg(m.captured());
            }
            replacedLines << peerReplace(peer, lines[line], replacement);
        }
        load(sample);
        // QRegularExpression is greedy and case-sensitive by default, so both flags are needed for
        // the two engines to agree.
        EXPECT_EQ(matches(pattern, SearchRegularExpression | SearchMatchCase | SearchGreedy), expected);
        edit->replaceAll(parameters(pattern, SearchRegularExpression | SearchMatchCase | SearchGreedy, replacement));
        EXPECT_EQ(edit->text(), replacedLines.join('\n'));
        edit->undo();
        EXPECT_EQ(edit->text(), sample);
    }
}

TEST_F(CodeEditFindCommandsTest, LiteralWholeWordAndEmptyMatches)
{
    load("a.b axb\nconcat cat_1 cat.1 (cat)\nxxy");
    EXPECT_EQ(matches("a.b", 0), QStringList({"0,0:a.b"}));
    EXPECT_EQ(matches("a.b", SearchRegularExpression), QStringList({"0,0:a.b", "0,4:axb"}));
    // The underscore belongs to a word and the dot does not: cat_1 and concat are passed over,
    // while cat.1 and (cat) match at columns 13 and 20.
    EXPECT_EQ(matches("cat", SearchWholeWord), QStringList({"1,13:cat", "1,20:cat"}));
    EXPECT_EQ(matches("CAT", 0).size(), 4);
    EXPECT_TRUE(matches("CAT", SearchMatchCase).isEmpty());
    // An empty match never counts: minimal x* finds nothing, greedy x* the runs of x.
    EXPECT_TRUE(matches("x*", SearchRegularExpression).isEmpty());
    // The x of "axb" is a run of one at column 5, and "xxy" starts with a run of two.
    EXPECT_EQ(matches("x*", SearchRegularExpression | SearchGreedy), QStringList({"0,5:x", "2,0:xx"}));
    EXPECT_EQ(edit->highlightPattern.pattern(), "x*");
}

TEST_F(CodeEditFindCommandsTest, WrappingSearchesReportThroughTheSignals)
{
    load("cat\ndog\ncat");
    QSignalSpy notes(edit.get(), &CodeEdit::note), errors(edit.get(), &CodeEdit::error);
    const FindParameters forward = parameters("cat", SearchReport | SearchWrap);
    // The caret stands at the very end, so the forward search has to wrap to find anything.
    edit->setCaretPosition({2, 3});
    ASSERT_TRUE(edit->find(edit->caretPosition(), "cat", forward));
    EXPECT_EQ(edit->selection().earlier(), P(0, 0));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0][0].toString(), "Passed the end of file");
    ASSERT_TRUE(edit->find(edit->caretPosition(), "cat", parameters("cat", SearchReport | SearchWrap | SearchBackwards)));
    EXPECT_EQ(edit->selection().earlier(), P(2, 0));
    EXPECT_EQ(notes.last()[0].toString(), "Passed the start of file");
    // One match in the document is found again from itself.
    load("a cat");
    edit->selectRange({0, 2}, {0, 5}, true);
    ASSERT_TRUE(edit->find(edit->caretPosition(), "cat", forward));
    EXPECT_EQ(edit->selection().earlier(), P(0, 2));
    EXPECT_FALSE(edit->find(edit->caretPosition(), "bird", forward));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(), "Can't find 'bird'");
    // Without SearchReport the failure shows in the return value alone, and the error count stays
    // at 1.
    EXPECT_FALSE(edit->find({0, 0}, "bird", parameters("bird", 0)));
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(CodeEditFindCommandsTest, ReplaceAllCountsStopsAndKeepsToTheSelection)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    load("banana\nxyz");
    // The inserted "aa" is not searched again, or the replacing would never end: the three a's of
    // "banana" give "baanaanaa".
    edit->replaceAll(parameters("a", 0, "aa"));
    EXPECT_EQ(edit->text(), "baanaanaa\nxyz");
    EXPECT_EQ(messages.last()[0].toString(), "3 occurrences have been replaced.");
    EXPECT_EQ(edit->undoStack.size(), 1u);
    edit->replaceAll(parameters("x", 0, "X"));
    EXPECT_EQ(messages.last()[0].toString(), "1 occurrence has been replaced.");
    edit->replaceAll(parameters("q", 0, "Q"));
    EXPECT_EQ(messages.last()[0].toString(), "0 occurrences have been replaced.");
    const int before = messages.size();
    // An empty find text ends the command before any count is reported.
    edit->replaceAll(parameters("", 0, "Q"));
    EXPECT_EQ(messages.size(), before);

    // A match crossing the end of the selection is left alone; the range follows the replacements.
    load("ab ab\nab ab");
    edit->replaceInSelection = true;
    edit->selectRange({0, 3}, {1, 4}, true);
    edit->replaceAll(parameters("ab", 0, "xyz"));
    edit->replaceInSelection = false;
    EXPECT_EQ(edit->text(), "ab xyz\nxyz ab");
    EXPECT_EQ(edit->selection().earlier(), P(0, 3));
    EXPECT_EQ(edit->selection().later(), P(1, 5));
    edit->undo();
    EXPECT_EQ(edit->text(), "ab ab\nab ab");

    // A replacement holding a line break is undone exactly too.
    load("a-b");
    edit->replaceAll(parameters("-", 0, "\n"));
    EXPECT_EQ(edit->text(), "a\nb");
    edit->undo();
    EXPECT_EQ(edit->text(), "a-b");
}

TEST_F(CodeEditFindCommandsTest, FindNextAndPreviousCentreAMatchOffScreen)
{
    // The first history entry is the text findNext() and findPrev() look for.
    ScopedSetting find("Text Editor/Find/History", joinStringList({"needle"}));
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << (i == 150 || i == 20 ? QStringLiteral("needle") : QStringLiteral("hay"));
    edit->setLines(lines);
    const int half = edit->visibleLineCount() / 2;
    // With a tolerance of one line below, a very small view could not tell a centred match from
    // one at its edge.
    ASSERT_GT(half, 2);
    edit->setTopLine(0);
    edit->setCaretPosition({30, 0});
    edit->findNext();
    ASSERT_EQ(edit->caretLine, 150);
    EXPECT_NEAR(150 - edit->topLine(), half, 1);
    edit->setTopLine(250);
    edit->setCaretPosition({280, 0});
    edit->findPrev();
    ASSERT_EQ(edit->caretLine, 150);
    EXPECT_NEAR(150 - edit->topLine(), half, 1);
}

TEST_F(CodeEditFindCommandsTest, ReplaceNextUsesTheCapturesOfTheSelectedMatch)
{
    ScopedSetting find("Text Editor/Find/History", joinStringList({"(\\w)=(\\d)"}));
    ScopedSetting replace("Text Editor/Replace/History", joinStringList({"\\2=\\1"}));
    ScopedSetting regExp("Text Editor/Find/Use RegExp", "true");
    load("a=1 b=2");
    edit->findNext();
    EXPECT_EQ(edit->selectedText(), "a=1");
    // One call replaces the selected match and then selects the next. The result "1=a" has no
    // digit after the equals sign, so it is not a match itself.
    edit->replaceNext();
    EXPECT_EQ(edit->text(), "1=a b=2");
    EXPECT_EQ(edit->selectedText(), "b=2");
    edit->replaceNext();
    EXPECT_EQ(edit->text(), "1=a 2=b");
    edit->readOnly = CodeEdit::SilentReadOnly;
    edit->selectRange({0, 0}, {0, 3}, true);
    edit->replaceNext();
    EXPECT_EQ(edit->text(), "1=a 2=b");
    edit->readOnly = CodeEdit::Writable;
}

} // namespace
