// Finding in a help page through the view's find bar: the next and the previous occurrence
// selected round the page, match case, and nothing found while the bar is empty or hidden.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <web/HTMLView.h>
#include <web/HelpView.h>

#include <QSignalSpy>
#include <QToolButton>
#include <QWebFrame>
#include <WindowScreenshot.h>

namespace {

// The page has "reg" four times when case is ignored, in the order a "Register", b "reg", c "REG",
// d "registers". With match case only b and d are left. The tests count on this order.
struct HelpFind : ::testing::Test {
    HelpView view;
    void SetUp() override
    {
        // The spy is made before the page is set, because the load may finish inside showHtml().
        // For the same reason the count is looked at before waiting.
        QSignalSpy loaded(view.htmlView(), &QWebView::loadFinished);
        view.showHtml("<p id=a>Register map</p><p>The <b id=b>reg</b> field of <b id=c>REG</b></p>"
                      "<p id=d>registers end</p>",
                      "Page", "/tmp/page.html");
        ASSERT_TRUE(loaded.count() || loaded.wait(10000));
        showAndWait(view, QSize(400, 300));
    }
    CorvelLineEdit *field() const { return view.findBar()->searchBox()->lineEdit(); }
    // The id of the element holding the selected occurrence, empty without one.
    QString selection() const
    {
        // The selection's anchor is a text node, which has no id, so the id is read from its
        // parent element.
        return view.htmlView()
            ->page()
            ->mainFrame()
            ->evaluateJavaScript("(function(){var s=window.getSelection();"
                                 "return s.isCollapsed?'':s.anchorNode.parentNode.id;})()")
            .toString();
    }
};

} // namespace

TEST_F(HelpFind, FindOpensTheBarAndTypingSelectsRoundThePage)
{
    ASSERT_FALSE(view.findBar()->isVisible());
    const int pageHeight = view.htmlView()->height();
    // Text is put in while the bar is still hidden, so that find() has something old to select.
    field()->setText("old");
    view.find();
    EXPECT_TRUE(view.findBar()->isVisible());
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->selectedText(), "old") << "the old text is selected to be typed over";
    QApplication::processEvents();  // the layout gives the bar its room
    EXPECT_LT(view.htmlView()->height(), pageHeight) << "the bar takes its room below the page";
    EXPECT_GE(view.findBar()->geometry().top(), view.htmlView()->geometry().bottom());

    // The first key replaces the selected "old". The text then grows through "r", "re" and "reg",
    // and each of them first matches in a. A search going on from the last match could have moved
    // to b.
    QTest::keyClicks(field(), "reg");
    EXPECT_EQ(selection(), "a") << "each text change searches from the top";
    EXPECT_EQ(view.htmlView()->selectedText(), "Reg");
    saveWindowScreenshot(&view);

    const struct {
        void (HelpView::*step)();
        const char *selection;
    } steps[] = {
        {&HelpView::findNextString, "b"},
        {&HelpView::findNextString, "c"},
        {&HelpView::findNextString, "d"},
        {&HelpView::findNextString, "a"},  // round the end
        {&HelpView::findPreviousString, "d"},  // and back round the start
    };
    for (const auto &s : steps) {
        (view.*s.step)();
        EXPECT_EQ(selection(), s.selection);
    }

    // The last step left d selected. Searching from the top with match case skips "Register" and
    // gives b, and the next two steps go to d and, past the end, to b again without stopping at
    // "REG".
    view.findBar()->matchCaseButton()->setChecked(true);
    EXPECT_EQ(selection(), "b") << "match case searches anew";
    view.findNextString();
    EXPECT_EQ(selection(), "d");
    view.findNextString();
    EXPECT_EQ(selection(), "b");
}

TEST_F(HelpFind, AnEmptyTextOrAHiddenBarFindsNothing)
{
    view.find();
    QTest::keyClicks(field(), "map");
    ASSERT_EQ(selection(), "a");
    field()->clear();
    EXPECT_EQ(selection(), "");

    // The first letter alone matches in "Register", but "en" and "end" occur only in d.
    QTest::keyClicks(field(), "end");
    ASSERT_EQ(selection(), "d");
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(view.findBar()->isVisible());
    EXPECT_TRUE(view.htmlView()->hasFocus()) << "the focus is back on the page";
    EXPECT_EQ(selection(), "") << "closing the bar clears the search";
    view.findNextString();
    EXPECT_EQ(selection(), "");
    // The layout gives the hidden bar's room back only when its pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(view.htmlView()->geometry().bottom(), view.contentsRect().bottom()) << "the page has its room back";
}
