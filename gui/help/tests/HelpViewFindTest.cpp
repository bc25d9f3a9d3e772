// Finding in a help page through the view's find bar: every occurrence marked, the next and the
// previous one selected round the page, match case, and nothing found while the bar is hidden.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/help/HTMLView.h>
#include <gui/help/HelpView.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QToolButton>
#include <WindowScreenshot.h>

namespace {

struct HelpFind : ::testing::Test {
    HelpView view;
    void SetUp() override
    {
        // The plain text reads "Register map", "The reg field of REG" and "registers end", one
        // line each. Ignoring case, "reg" starts at positions 0, 17, 30 and 34.
        view.showHtml("<p>Register map</p><p>The reg field of REG</p><p>registers end</p>", "Page", "/tmp/page.html");
        showAndWait(view, QSize(400, 300));
    }
    CorvelLineEdit *field() const { return view.findBar()->searchBox()->lineEdit(); }
    int marks() const { return view.htmlView()->extraSelections().size(); }
    // The selected occurrence's start, -1 without one.
    int selection() const
    {
        const QTextCursor c = view.htmlView()->textCursor();
        return c.hasSelection() ? c.selectionStart() : -1;
    }
    // This search minds case, so "REG" and "reg field" each name one place. A text that isn't
    // there gives -1, the same value selection() gives for no selection.
    int at(const char *text) const { return view.htmlView()->document()->toPlainText().indexOf(QLatin1String(text)); }
};

} // namespace

TEST_F(HelpFind, FindOpensTheBarAndTypingMarksEveryOccurrence)
{
    ASSERT_FALSE(view.findBar()->isVisible());
    const int pageHeight = view.htmlView()->height();
    field()->setText("old");
    view.find();
    EXPECT_TRUE(view.findBar()->isVisible());
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->selectedText(), "old") << "the old text is selected to be typed over";
    QApplication::processEvents();  // the layout gives the bar its room
    EXPECT_LT(view.htmlView()->height(), pageHeight) << "the bar takes its room below the page";
    EXPECT_GE(view.findBar()->geometry().top(), view.htmlView()->geometry().bottom());

    // The selected "old" is replaced by the first key, so the search text becomes "reg" alone.
    QTest::keyClicks(field(), "reg");
    EXPECT_EQ(marks(), 4);
    EXPECT_EQ(selection(), 0) << "the first from the cursor";
    saveWindowScreenshot(&view);

    // The first occurrence is already selected, so the steps run from 0 to 17, 30, 34, back to 0,
    // and then backwards to 34. Each step depends on where the one before it ended.
    const struct {
        void (HelpView::*step)();
        int selection;
    } steps[] = {
        {&HelpView::findNextString, at("reg field")},
        {&HelpView::findNextString, at("REG")},
        {&HelpView::findNextString, at("registers")},
        {&HelpView::findNextString, 0},  // round the end
        {&HelpView::findPreviousString, at("registers")},  // and back round the start
    };
    for (const auto &s : steps) {
        (view.*s.step)();
        EXPECT_EQ(selection(), s.selection);
    }

    // "Register" and "REG" drop out, leaving the occurrences at 17 and 34. The steps above ended
    // on 34, which still matches.
    view.findBar()->matchCaseButton()->setChecked(true);
    EXPECT_EQ(marks(), 2) << "match case";
    EXPECT_EQ(selection(), at("registers")) << "the selected occurrence stays while it still matches";
}

TEST_F(HelpFind, AnEmptyTextOrAHiddenBarFindsNothing)
{
    view.find();
    QTest::keyClicks(field(), "map");
    ASSERT_EQ(marks(), 1);
    // Clearing the field removes the selection as well as the marks.
    field()->clear();
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(selection(), -1);

    QTest::keyClicks(field(), "end");
    ASSERT_EQ(marks(), 1);
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(view.findBar()->isVisible());
    EXPECT_EQ(marks(), 0) << "closing the bar clears the marks";
    // Stepping while the bar is hidden selects nothing, although a search had matched just before.
    view.findNextString();
    EXPECT_EQ(selection(), -1);
    // The layout gives the space back when events are processed, so the geometry is checked after
    // that.
    QApplication::processEvents();
    EXPECT_EQ(view.htmlView()->geometry().bottom(), view.contentsRect().bottom()) << "the page has its room back";
}
