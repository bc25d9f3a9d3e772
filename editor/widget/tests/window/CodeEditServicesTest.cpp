// The commands that hand the caret's word or selection on, the converters, the function lookup
// and the caret line's breakpoint.
#include "CodeEditWidgetSupport.h"
#include "KeptBreakpoints.h"

#include <QSignalSpy>

namespace {
struct RecordingMarks : CodeEdit {
    RecordingMarks() : CodeEdit(nullptr, Qt::WindowFlags(), 0, false) {}
    // The override stores the parameters and does not call the base class, so a call leaves only
    // an entry in the list, in call order.
    void markAll(FindParameters parameters) override { marked.append(parameters); }
    QList<FindParameters> marked;
};
} // namespace

TEST_F(CodeEditWidgetTest, ConvertersQuoteCommentAndEscape)
{
    // The quote, the backslash and the line break are each escaped, and the whole is put in
    // quotes.
    EXPECT_EQ(edit->makeString("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
    EXPECT_EQ(edit->makeComment("x */ y"), "/*x ** y*/");
    // The bytes C2 B7 are the UTF-8 form of the middle dot, which comes out as a named entity like
    // the markup characters.
    EXPECT_EQ(edit->makeHTML(QString::fromUtf8("<a & 'b'> \"\xC2\xB7\"")),
              "&lt;a &amp; &apos;b&apos;&gt; &quot;&middot;&quot;");
}

TEST(CodeEditServicesTest, MarkAllSelectedTakesTheWordWholeAndTheSelectionAsItIs)
{
    RecordingMarks edit;
    edit.setLines(QStringList{"alpha beta", "  "});
    // Column 2 is inside "alpha", and the whole word is taken, not just the part after the caret.
    edit.setCaretPosition({0, 2});
    edit.markAllSelected();
    // The end column is exclusive: 6 to 9 gives "bet", which is not widened to "beta".
    edit.setSelection({{0, 6}, {0, 9}, 0});
    edit.markAllSelected();
    // The selection has to go first, or the third call could take it instead of looking at the
    // caret.
    edit.clearSelection();
    edit.setCaretPosition({1, 1});
    edit.markAllSelected();
    ASSERT_EQ(edit.marked.size(), 2) << "nothing at a blank";
    EXPECT_EQ(edit.marked[0].flags, 6);
    EXPECT_EQ(edit.marked[0].findText, "alpha");
    EXPECT_EQ(edit.marked[1].flags, 4);
    EXPECT_EQ(edit.marked[1].findText, "bet");
    for (const FindParameters &p : edit.marked) {
        EXPECT_TRUE(p.replaceText.isEmpty());
        EXPECT_EQ(p.fileTypes, "*.*");
        EXPECT_TRUE(p.folder.isEmpty());
    }
}

TEST_F(CodeEditWidgetTest, QueriesHelpAndCaseConversionsTakeTheWordAtTheCaret)
{
    edit->setLines(QStringList{"call foo(my_var_name, getX)"});
    QSignalSpy urls(edit.get(), &CodeEdit::openUrlRequested);
    // The class has both a help() command and a help signal with a string, so the overload must be
    // named.
    QSignalSpy helps(edit.get(), QOverload<const QString &>::of(&CodeEdit::help));
    edit->setCaretPosition({0, 6});
    edit->executeQuery("find %1");
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.at(0).at(0).toString(), "find foo");
    edit->help();
    EXPECT_EQ(helps.at(0).at(0).toString(), "foo");

    edit->clearSelection();
    edit->setCaretPosition({0, 12});
    edit->camelcase();
    EXPECT_EQ(edit->text(), "call foo(myVarName, getX)");
    // The first conversion shortened the line by two characters, so "getX" now starts at column 20
    // and column 21 is inside it.
    edit->setCaretPosition({0, 21});
    edit->splitcase();
    EXPECT_EQ(edit->text(), "call foo(myVarName, get_x)");
    // Each conversion is an undo step of its own, so two undos bring back the first text.
    edit->undo();
    edit->undo();
    EXPECT_EQ(edit->text(), "call foo(my_var_name, getX)");
}

TEST_F(CodeEditWidgetTest, AQuerySearchesForTheSelectedTextAsItStands)
{
    // The selection's "#", "&" and blanks are the searched text, not parts of the address.
    edit->setLines(QStringList{"#if A && B"});
    QSignalSpy urls(edit.get(), &CodeEdit::openUrlRequested);
    edit->selectAll();
    // Only the inserted text is percent-encoded; the template's own "&lang=c" stays. Left bare,
    // the "#" would start the fragment and "&&" would split the query into further parameters.
    edit->executeQuery("https://x.example/?q=%1&lang=c");
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.at(0).at(0).toString(), "https://x.example/?q=%23if%20A%20%26%26%20B&lang=c");
}

TEST_F(CodeEditWidgetTest, CamelAndSplitCaseFollowTheirRules)
{
    // An underscore goes when a letter or digit follows, and a letter is raised: "x_1" gives "x1".
    // Of two in a row one stays, and one at the end stays too.
    const std::pair<const char *, const char *> camel[] = {
        {"my_var_name", "myVarName"}, {"a__b", "a_B"}, {"x_1", "x1"}, {"tail_", "tail_"}};
    // A capital is split off after a small letter; the run of capitals in "ABCDef" is left whole.
    const std::pair<const char *, const char *> split[] = {
        {"myVarName", "my_var_name"}, {"ABCDef", "ABCDef"}, {"getX", "get_x"}};
    for (const auto &c : camel) {
        edit->setLines(QStringList{c.first});
        edit->setSelection({{0, 0}, {0, int(strlen(c.first))}, 0});
        edit->camelCaseSelection();
        EXPECT_EQ(edit->text(), c.second) << c.first;
    }
    for (const auto &c : split) {
        edit->setLines(QStringList{c.first});
        edit->setSelection({{0, 0}, {0, int(strlen(c.first))}, 0});
        edit->splitCaseSelection();
        EXPECT_EQ(edit->text(), c.second) << c.first;
    }
}

TEST_F(CodeEditWidgetTest, BreakpointCommandsOfTheCaretLine)
{
    // The host must exist before the first toggle: with no breakpoints window the editor keeps no
    // state, as the next test shows.
    KeptBreakpoints host;
    setNumberedLines(5);
    edit->setCaretPosition({2, 0});
    bool flag = false;
    // States run 0 for none, 1 for enabled and 2 for disabled. This command goes from 0 to 1 and
    // from 1 to 2, whereas toggleBreakpoint goes from 0 to 1 and from 2 to 0.
    edit->toggleBreakpointEnable();
    EXPECT_EQ(host.states, (QMap<int, int>{{3, 1}})) << "a line without one gets an enabled one, by 1-based line";
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 1);
    edit->toggleBreakpointEnable();
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 2);
    edit->toggleBreakpoint();
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 0) << "a disabled one is removed";
    edit->toggleBreakpoint();
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 1);
    edit->deleteBreakpoint();
    EXPECT_EQ(edit->breakpointState(2, nullptr, flag), 0);
    EXPECT_TRUE(host.states.isEmpty());

    // Other windows set a line's state through the editor, by its 0-based line.
    edit->setLineBreakpointState(4, 2);
    EXPECT_EQ(host.states, (QMap<int, int>{{5, 2}}));
    EXPECT_EQ(edit->breakpointState(4, edit->lines.line(4), flag), 2);
}

TEST_F(CodeEditWidgetTest, BreakpointsWithoutABreakpointsWindowAreNotKept)
{
    setNumberedLines(5);
    edit->setCaretPosition({2, 0});
    edit->toggleBreakpoint();
    // Starting from true shows that the query itself clears the flag.
    bool flag = true;
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 0);
    EXPECT_FALSE(flag);
}

TEST_F(CodeEditWidgetTest, ANewLineAsksTheBreakpointsWindowAgainForEveryLine)
{
    KeptBreakpoints host;
    setNumberedLines(5);
    // The state is set on the host behind the editor's back; the query below makes the editor
    // fetch it.
    host.states = {{3, 1}};
    bool flag = false;
    ASSERT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 1);
    // The window keeps line 3; the cached state must not move down with the text.
    edit->setCaretPosition({0, 0});
    edit->insertTextAtCaret("\n");
    EXPECT_EQ(edit->breakpointState(3, edit->lines.line(3), flag), 0);
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 1);
}
