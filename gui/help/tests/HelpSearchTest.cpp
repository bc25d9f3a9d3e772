// The help search: query words cut from the text, looked up in the word index and merged per page,
// best first; the keyword entry point opening the best page; the IDE-wide search over the titles.
#include "HelpContentsFixture.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/help/ContentsListView.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpSearchList.h>
#include <gui/help/HelpSearchText.h>
#include <gui/help/HelpSystem.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/ContentsListViewItem.h>
#include <settings/EnvironmentSettings.h>

#include <QSignalSpy>
#include <QTest>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

TEST(HelpSearchText, WordsAreRunsOfWordCharacters)
{
    // A hyphen, percent sign, slash or backslash belongs to a word, while a dot, comma,
    // parenthesis, plus or equals sign ends one. The byte 0xe9 also ends a word and is dropped, so
    // "caf" comes out without it. Text made of separators alone gives an empty list.
    const struct {
        QByteArray text;
        QList<QByteArray> words;
    } cases[] = {
        {"a.b", {"a", "b"}},
        {"--verbose", {"--verbose"}},
        {"HAL_Init()", {"HAL_Init"}},
        {"  ,;:() ", {}},
        {"r0+r1=x", {"r0", "r1", "x"}},
        {"100% a/b@c\\d!e#f$g&h", {"100%", "a/b@c\\d!e#f$g&h"}},
        {"caf\xe9 ok", {"caf", "ok"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tokenizeSearchText(c.text), c.words) << c.text.toStdString();
    EXPECT_FALSE(isSearchWordChar('.'));
    EXPECT_FALSE(isSearchWordChar(0xe9));
}

// Members are built in this order and destroyed in reverse: the help system is handed the main
// window's address, so the window is declared before it and outlives it.
struct HelpSearch : ::testing::Test {
    QTemporaryDir root, release, docs;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    HelpMainWindowStandIn mainWindow;
    HelpSystem help{&mainWindow};
    HelpContentsWindow *contents = help.contentsWindow();

    void SetUp() override
    {
        const QDir dir(docs.path());
        writeHelpFile(dir, "clocks.htm", "<html><body>clock clock clock timer</body></html>");
        writeHelpFile(dir, "timers.htm", "<html><body>timer timer timer timer timer</body></html>");
        writeHelpFile(dir, "dma.htm", "<html><body>dma clock</body></html>");
        // The pages are written before this call because the compiler is given just the XML's path
        // and the word counts come from the page bodies. The root's none.htm is not written at
        // all.
        help.addContentsFile(compileHelpContents(dir, R"(<contents title="Guide" url="none.htm">
            <topic title="3.2 CLOCK Tree" url="clocks.htm"/>
            <topic title="Timers" url="timers.htm"/>
            <topic title="DMA" url="dma.htm"/>
          </contents>)"));
        help.initialize();
    }

    QStringList rows() const
    {
        QStringList texts;
        // Column 2 is the total in hexadecimal, which reads the same as decimal for the totals
        // below ten used here.
        for (Q3ListViewItem *row = contents->resultList()->firstChild(); row; row = row->nextSibling())
            texts << row->text(0) + "|" + row->text(2);
        return texts;
    }
    void query(const QString &text)
    {
        // Calling doSearch() directly saves waiting for the pause that follows a change of the
        // text.
        contents->searchBox()->lineEdit()->setText(text);
        contents->doSearch();
    }
};

TEST_F(HelpSearch, PagesOfAnyQueryWordComeBestFirstWithTheirTotals)
{
    query("Clock TIMER");
    // timers.htm has "timer" five times; clocks.htm adds three "clock" and one "timer" to 4;
    // dma.htm has a single "clock".
    EXPECT_EQ(rows(), QStringList({"Timers|5", "3.2 CLOCK Tree|4", "DMA|1"}))
        << "upper-case words find the index's, and a page's counts add up";
    EXPECT_EQ(contents->viewStack()->currentWidget(), contents->resultList());
    EXPECT_EQ(contents->resultList()->selectedItem(), contents->resultList()->firstChild());
    EXPECT_EQ(contents->resultList()->firstChild()->text(1), docs.path() + "/timers.htm");

    query("clock clock");
    // Each of the two words adds the page's three occurrences, 3 + 3 = 6.
    EXPECT_EQ(rows().first(), "3.2 CLOCK Tree|6") << "a word given twice counts twice";

    query("nowhere");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(contents->viewStack()->currentWidget(), contents->resultList());
    EXPECT_EQ(contents->resultList()->overlayText(), "No results");

    // Unlike an unknown word, which leaves an empty result list on show, a query of separators
    // yields no words to look up.
    query(" ,.() ");
    EXPECT_EQ(contents->viewStack()->currentWidget(), contents->contentsView()) << "no words: the tree again";
}

TEST_F(HelpSearch, TypingSearchesAfterAPauseAndAKeywordOpensTheBestPage)
{
    QSignalSpy links(contents, &HelpContentsWindow::linkClicked);
    contents->searchBox()->lineEdit()->setText("dma");
    EXPECT_TRUE(rows().isEmpty()) << "not on every key";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rows().isEmpty(); }, 5000));
    EXPECT_EQ(rows(), QStringList({"DMA|1"}));

    // The keyword is trimmed before it reaches the search box, and the search runs within the
    // call. "timer" occurs five times in timers.htm and once in clocks.htm, so the former is the
    // page opened.
    help.showHelpOnKeyword("  timer\n ");
    EXPECT_EQ(mainWindow.calls, QStringList{"show $ide_help_window"});
    EXPECT_EQ(contents->searchBox()->lineEdit()->text(), "timer");
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.at(0).at(0).toString(), docs.path() + "/timers.htm");
}

TEST_F(HelpSearch, TheIdeWideSearchOffersMatchingTitlesWithoutTheirNumbers)
{
    HistoryManager found(QString(), 0);
    // Titles are matched without regard to case. The DMA page has "clock" in its body but not in
    // its title, so there is one hit, and the leading "3.2" is cut from it.
    contents->search("clock", &found);
    ASSERT_EQ(found.entries().size(), 1);
    const Bookmark hit = found.entries().first();
    EXPECT_EQ(hit.title(), "CLOCK Tree");
    EXPECT_EQ(hit.url(), docs.path() + "/clocks.htm");
    EXPECT_EQ(hit.kind(), 1);
    EXPECT_EQ(hit.channel(), "Contents");
    EXPECT_EQ(hit.line(), -1);
}

} // namespace
