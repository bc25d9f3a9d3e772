// The help view's header: the page's place in the help contents as links over its title, shown
// only for pages of the contents; and the links a page hands on.
#include "WebPageActions.h"

#include <gui/help/ContentsListView.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpHeader.h>
#include <gui/help/HelpSystem.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/EnvironmentSettings.h>
#include <web/HTMLView.h>
#include <web/HelpBrowser.h>
#include <web/HelpView.h>

#include <QApplication>
#include <QMouseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <WindowScreenshot.h>

namespace {

// A failed ASSERT leaves this helper only, not the test that called it. The file is flushed and
// closed when it goes out of scope.
void writePage(const QString &path, const QByteArray &html)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(html);
}

// Sends the move straight to the widget with no button held, so hovering does not depend on where
// the real pointer is.
void moveOver(QWidget *widget, const QPoint &position)
{
    QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The contents tree is Guide (guide.htm), then Peripherals (no address), Timers (timers.htm) and
// Prescaler (timers.htm#prescaler), each inside the one before. The file loose.htm exists but has
// no entry. The view is declared late so that it is destroyed before the help system, the window
// and the settings.
struct HelpViewHeader : ::testing::Test {
    QTemporaryDir root, release, docs;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    QWidget mainWindow;
    HelpSystem help{&mainWindow};
    HelpView view;
    ContentsListViewItem *book, *guide, *timers;
    QString page(const char *name) const { return docs.filePath(name); }

    void SetUp() override
    {
        for (const char *name : {"guide.htm", "timers.htm", "loose.htm"})
            writePage(page(name), QByteArray("<html><head><title>Own ") + name + "</title></head><body>x</body></html>");
        ContentsListView *tree = help.contentsWindow()->contentsView();
        guide = new ContentsListViewItem(tree, "Guide", page("guide.htm"));
        // An empty address makes this entry a mere heading, the case of a trail link that does
        // nothing.
        book = new ContentsListViewItem(guide, "Peripherals", QString());
        timers = new ContentsListViewItem(book, "Timers", page("timers.htm"));
        new ContentsListViewItem(timers, "Prescaler", page("timers.htm") + "#prescaler");
        showAndWait(view, QSize(500, 300));
    }
    // The view is told to show the page inside the callback, so that the wait already covers the
    // load when it starts.
    bool show(const QString &address, const QString &title)
    {
        return loadAndWait(view.htmlView(), [&] { view.showUrl(address, title); });
    }
    // The trail is a flat list of titles and addresses in turn, so zone i has its title at 2 * i:
    // three zones read entries 0, 2 and 4.
    QStringList zoneTitles() const
    {
        QStringList titles;
        for (int i = 0; i < view.header()->zones().size(); ++i)
            titles << view.header()->trail().at(2 * i);
        return titles;
    }
};

TEST_F(HelpViewHeader, APageOfTheContentsShowsItsAncestorsAsLinksOverItsTitle)
{
    ASSERT_TRUE(loadAndWait(view.htmlView(), [&] {
        // The check runs inside the callback, straight after the request, when the page has not
        // yet loaded and its title is unknown.
        view.showUrl(page("timers.htm") + "#prescaler", QString());
        EXPECT_FALSE(view.header()->isVisible()) << "no title before the page's own arrives";
    }));
    ASSERT_TRUE(view.header()->isVisible());
    EXPECT_EQ(view.header()->title(), "Own timers.htm") << "without a title given, the page's own";
    EXPECT_EQ(zoneTitles(), QStringList({"Guide", "Peripherals", "Timers"}));
    // Timers is the last zone, yet the trail ends with the address of Prescaler: the page itself
    // is in the trail but gets no link of its own here.
    EXPECT_EQ(view.header()->trail().last(), page("timers.htm") + "#prescaler");
    EXPECT_GE(view.htmlView()->geometry().top(), view.header()->geometry().bottom()) << "the page starts below it";
    saveWindowScreenshot(&view);

    // The trail's links: a heading without an address cannot be hovered or clicked.
    QSignalSpy clicked(&view, &HelpView::linkClicked), highlighted(&view, &HelpView::highlighted);
    HelpHeader *header = view.header();
    // Zone 1 is Peripherals, the heading without an address.
    moveOver(header, header->zones().at(1).center());
    EXPECT_EQ(header->hoveredZone(), -1);
    QTest::mousePress(header, Qt::LeftButton, {}, header->zones().at(1).center());
    EXPECT_EQ(clicked.count(), 0);
    moveOver(header, header->zones().at(0).center());
    EXPECT_EQ(header->hoveredZone(), 0);
    // The spy has been listening since before the move over Peripherals, so a count of 1 also
    // shows that the heading raised nothing.
    ASSERT_EQ(highlighted.count(), 1);
    EXPECT_EQ(highlighted.at(0).at(0).toString(), page("guide.htm"));
    QTest::mousePress(header, Qt::LeftButton, {}, header->zones().at(0).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), page("guide.htm"));

    // A top-level page is its own single link; a page outside the contents has no header.
    ASSERT_TRUE(show(page("guide.htm"), "Guide"));
    EXPECT_EQ(zoneTitles(), QStringList{"Guide"});
    EXPECT_EQ(view.header()->title(), "Guide");
    ASSERT_TRUE(show(page("loose.htm"), "Loose"));
    EXPECT_FALSE(view.header()->isVisible());
}

TEST_F(HelpViewHeader, GeneratedPagesShowTheirTitleAndTheBasesPlace)
{
    ASSERT_TRUE(loadAndWait(view.htmlView(), [&] {
        view.showHtml("<html><head><title>Made</title></head><body>made</body></html>", QString(), page("timers.htm"));
    }));
    ASSERT_TRUE(view.header()->isVisible());
    EXPECT_EQ(view.header()->title(), "Made");
    // The base is the Timers entry itself, so the links stop at its parent. In the test above
    // Timers was a link because the page was Prescaler, one level deeper.
    EXPECT_EQ(zoneTitles(), QStringList({"Guide", "Peripherals"}));
    view.showHtml("<p>packages</p>", "Packages", "dynamic://packages");
    // No wait is needed here: with a title given, the header does not depend on the page's own
    // title arriving.
    EXPECT_TRUE(view.header()->isVisible());
    // Joining the titles accepts both a header without zones and one whose zones have empty
    // titles.
    EXPECT_EQ(zoneTitles().join(QString()), QString()) << "not in the contents: the title alone";
    view.showHtml("<p>untitled</p>", QString(), QString());
    EXPECT_FALSE(view.header()->isVisible());

    // The links the user clicks in a page: a local page as its path with the anchor, any other whole.
    const struct {
        QString base, link, handedOn;
    } links[] = {
        {page("guide.htm"), "timers.htm#prescaler", page("timers.htm") + "#prescaler"},
        {"file://" + page("guide.htm"), "#top", page("guide.htm") + "#top"},
        {page("guide.htm"), "http://example.org/a.htm", "http://example.org/a.htm"},
        {"dynamic://packages", "sw://install-package/cmsis", "sw://install-package/cmsis"},
    };
    QSignalSpy clicked(&view, &HelpView::linkClicked);
    for (const auto &l : links) {
        // Each row waits for its page to load, since the click needs the link element to be in the
        // new document.
        ASSERT_TRUE(loadAndWait(view.htmlView(), [&] {
            view.showHtml("<a id=x href='" + l.link + "'>a link</a>", "Page", l.base);
        }));
        ASSERT_TRUE(clickElement(view.htmlView(), "#x"));
        ASSERT_FALSE(clicked.isEmpty());
        // The signal is taken out of the spy, so with one signal per click the next row's check
        // for a non-empty spy cannot be met by an old click.
        EXPECT_EQ(clicked.takeLast().at(0).toString(), l.handedOn) << l.link.toStdString();
    }
}

TEST_F(HelpViewHeader, TheBrowserDocksAtTheEditorsLeftInEveryPerspective)
{
    HelpBrowser browser(&mainWindow);
    EXPECT_EQ(browser.view()->parentWidget(), &browser);
    // Focus given to the browser window goes on to the view.
    EXPECT_EQ(browser.focusProxy(), browser.view());
    for (const char *perspective : {"Standard", "Help", "Debug"})
        EXPECT_EQ(browser.defaultDockSite(perspective), "DockEditLeft");
    EXPECT_EQ(browser.windowIconText(), "Browser");
    // Equal cache keys mean that both are copies of one icon, a stricter test than icons that look
    // alike.
    EXPECT_EQ(browser.windowIcon().cacheKey(), catalogueIcon("Browser").cacheKey()) << "the browser icon";
    EXPECT_EQ(browser.objectName(), "HelpBrowser");
    EXPECT_EQ(browser.view()->windowIconText(), "Browser");
}

} // namespace
