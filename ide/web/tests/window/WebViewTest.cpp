// The IDE's web view: which pages get the script object "corvel", a fresh object for every page,
// page objects that follow an IDE widget's visibility, hovered links in the status line, and the
// zoom of the screen.
#include "WebPageFixture.h"

#include <gui/web/CorvelNetworkAccessManager.h>
#include <gui/bars/CorvelStatusBar.h>
#include <scripthost/JavaScriptCorvelObject.h>
#include <web/CorvelWebView.h>
#include <web/CorvelWebViewDockWindow.h>
#include <web/CorvelWebWidget.h>

#include <QFontInfo>
#include <QPointer>
#include <QWebElement>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <WindowScreenshot.h>

namespace {

// Serves one page over plain HTTP on the loopback address.
class PageServer : public QTcpServer
{
public:
    // Answers from the test's own event loop, so a page is served only while the test waits, as
    // loadAndWait() does. The path of the request is not looked at: every address on this port
    // gives the same page.
    explicit PageServer(const QByteArray &html)
    {
        // No port is named, so the system picks a free one; url() asks for it with serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this, html] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, html] {
                socket->readAll();
                // The length counts bytes, which is why the page is held as a QByteArray and not
                // as a QString.
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                              + QByteArray::number(html.size()) + "\r\n\r\n" + html);
                // Qt sends what is still waiting to be written before it closes the connection.
                socket->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/page.htm").arg(serverPort())); }
};

// The script stands in the head and runs while the page is being read, so the title says "object"
// only if the script object was there before the first script.
const QByteArray reportsObject = "<html><head><script>document.title = typeof corvel;</script></head></html>";

} // namespace

TEST_F(WebPageTest, IdePagesGetTheScriptObjectPagesFromElsewhereDoNot)
{
    CorvelNetworkAccessManager::registerStaticContent(
        QRegExp("file:///webview-test/*", Qt::CaseSensitive, QRegExp::Wildcard), QString::fromLatin1(reportsObject));
    PageServer server(reportsObject);
    // One view loads all the pages in turn. The page from the server follows two that had the
    // object, so "undefined" shows that the choice is made anew for each page.
    CorvelWebView view;
    const struct {
        QUrl url;
        const char *type;
    } cases[] = {
        {page("local.htm", reportsObject), "object"},
        {QUrl("file:///webview-test/start.htm"), "object"},
        {server.url(), "undefined"},
    };
    for (const auto &c : cases) {
        // A failed load must stop the test here, as the title could still be that of the page
        // before.
        ASSERT_TRUE(loadAndWait(&view, c.url)) << c.url.toString().toStdString();
        EXPECT_EQ(view.title(), c.type) << c.url.toString().toStdString();
    }
    ASSERT_TRUE(loadAndWait(&view, [&] { view.setHtml(QString::fromLatin1(reportsObject)); }));
    EXPECT_EQ(view.title(), "object") << "a generated page without address";
}

TEST_F(WebPageTest, EveryPageHasAFreshObjectAndTheViewOwnsIt)
{
    // QSignalSpy can record the signal's pointer argument only if its type is known to the
    // meta-object system.
    qRegisterMetaType<JavaScriptCorvelObject *>();
    auto view = std::make_unique<CorvelWebView>();
    QSignalSpy created(view.get(), &CorvelWebView::javaScriptCorvelObjectCreated);
    ASSERT_TRUE(loadAndWait(view.get(), page("one.htm", "<script>var one;</script>")));
    ASSERT_GE(created.count(), 1);
    // A QPointer turns null when its object is deleted, which lets the test see the end of each
    // script object without touching it.
    QPointer<JavaScriptCorvelObject> first = view->scriptObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), view.get());
    created.clear();
    ASSERT_TRUE(loadAndWait(view.get(), page("two.htm", "<script>var two;</script>")));
    ASSERT_GE(created.count(), 1);
    EXPECT_FALSE(first) << "the first page's object is gone";
    QPointer<JavaScriptCorvelObject> second = view->scriptObject();
    // The signal may come more than once during a load, so the last one announced is compared with
    // the view's current object.
    EXPECT_EQ(created.last().at(0).value<JavaScriptCorvelObject *>(), second.data());
    // The object is a child of the view and is deleted with it.
    view.reset();
    EXPECT_FALSE(second);
}

TEST_F(WebPageTest, WidgetObjectsFollowTheVisibilityOfTheirWidget)
{
    // A child widget counts as visible only when its window is shown, so this comes before the
    // dock is shown and the page asks.
    showWindow();
    CorvelWebViewDockWindow dock(QStringLiteral("Watched"), QString(), QIcon(), "WatchedWindow", window.get(),
                                 "$watched");
    auto *other = new QWidget(window.get());
    other->setObjectName("webtest-other");
    dock.show();
    ASSERT_TRUE(loadAndWait(dock.webView(), page("watch.htm", R"(<script>
        var made = [corvel.createWidgetObject('self', ':window:'), corvel.createWidgetObject('other', 'webtest-other'),
                    corvel.createWidgetObject('none', 'webtest-missing')];
        self.visibilityChanged.connect(function (shown) { document.title = 'window ' + shown; });
        document.title = made.join(' ') + ' ' + self.isVisible() + ' ' + (typeof none);
        </script>)")));
    // The first three words are the results of createWidgetObject(): the dock itself through
    // ":window:", the widget found by its object name, and a name that no widget has. Then follow
    // the dock's visibility and the type of "none", which was never created.
    EXPECT_EQ(dock.webView()->title(), "true true false true undefined");
    saveWindowScreenshot(window.get());
    dock.hide();
    // Polled, since the page sets the title from its own signal handler and the change need not
    // show at once.
    EXPECT_TRUE(titleBecomes(dock.webView(), "window false"));
    dock.show();
    EXPECT_TRUE(titleBecomes(dock.webView(), "window true"));
}

TEST_F(WebPageTest, HoveredLinksShowInTheStatusLine)
{
    CorvelWebView view;
    view.linkHovered("file:///opt/quenmark/html/intro.htm", "Intro", "Introduction");
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), "file:///opt/quenmark/html/intro.htm");
    // Empty arguments are what QtWebKit sends when the mouse leaves a link.
    view.linkHovered(QString(), QString(), QString());
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), "file:///opt/quenmark/html/intro.htm")
        << "leaving the link changes nothing";
}

TEST_F(WebPageTest, WebWidgetsShareTheCommonStyleSheetAndKeepTheirOwn)
{
    CorvelWebWidget first, second;
    CorvelWebWidget::setCommonStyleSheet("table { border: 1px }");
    first.setExtraStyleSheet("p { margin: 0 }");
    EXPECT_EQ(CorvelWebWidget::commonStyleSheet(), "table { border: 1px }");
    EXPECT_EQ(first.extraStyleSheet(), "p { margin: 0 }");
    EXPECT_TRUE(second.extraStyleSheet().isNull());
    // The common sheet is static and would otherwise carry over into later tests.
    CorvelWebWidget::setCommonStyleSheet(QString());
}

TEST_F(WebPageTest, ABodyIsShownInTheWidgetsFontWithBothStyleSheets)
{
    CorvelWebWidget widget;
    widget.setFont(QFont("DejaVu Sans", 11));
    CorvelWebWidget::setCommonStyleSheet("h3 { color: #123456; }");
    widget.setExtraStyleSheet("p { margin: 0; }");
    ASSERT_TRUE(loadAndWait(&widget, [&] { widget.setBodyHtml("<h3 id=\"head\">Packages</h3><p>two</p>"); }));
    // The page already holds its sheets by now: the checks below still find the common one after
    // this reset.
    CorvelWebWidget::setCommonStyleSheet(QString());
    QWebFrame *frame = widget.page()->mainFrame();
    EXPECT_EQ(frame->findFirstElement("#head").toPlainText(), "Packages");
    // The font rules come first, then the common sheet, then the widget's own, so with equal
    // selectors the widget's own rule wins.
    EXPECT_EQ(frame->findFirstElement("style").toPlainText(),
              "body { font-family: DejaVu Sans; font-size: 11pt; }table { font-size: 11pt; }h3 { color: #123456; }"
              "p { margin: 0; }");
    // The colour #123456 read as decimal pairs: 0x12 is 18, 0x34 is 52, 0x56 is 86.
    EXPECT_EQ(frame->findFirstElement("#head").styleProperty("color", QWebElement::ComputedStyle), "rgb(18, 52, 86)");
    EXPECT_TRUE(frame->url().isEmpty() || frame->url() == QUrl("about:blank"));
}

TEST_F(WebPageTest, AFontAliasIsGivenToThePageAsTheFamilyItResolvedTo)
{
    CorvelWebWidget widget;
    widget.setFont(QFont("Sans Serif", 10));
    const QString family = QFontInfo(widget.font()).family();
    // A precondition: if the alias were a real family, the comparison below could not tell the two
    // apart.
    ASSERT_NE(family, "Sans Serif") << "the system resolves the alias";
    ASSERT_TRUE(loadAndWait(&widget, [&] { widget.setBodyHtml("<p id=\"text\">sans</p>"); }));
    QString used =
        widget.page()->mainFrame()->findFirstElement("#text").styleProperty("font-family", QWebElement::ComputedStyle);
    // The computed value may put quotes around a family name, while QFontInfo gives the bare name.
    EXPECT_EQ(used.remove('\'').remove('"'), family);
}

TEST_F(WebPageTest, TheZoomStartsFromTheScreensResolution)
{
    CorvelWebView view;
    // A screen of 96 dots per inch gives 1.0, one of 144 gives 1.5.
    EXPECT_DOUBLE_EQ(view.baseZoomFactor(), QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0);
    EXPECT_NEAR(view.zoomFactor(), view.baseZoomFactor(), 1e-6);
}

TEST_F(WebPageTest, InMemoryPagesUnderAnHttpPatternShowTheirContent)
{
    // No server runs in this test, so the title and the text can come only from the registered
    // content.
    CorvelNetworkAccessManager::registerStaticContent(
        QRegExp("http://memory.webview-test/*", Qt::CaseSensitive, QRegExp::Wildcard),
        "<html><head><title>from memory</title></head><body><p id=\"text\">kept in memory</p></body></html>");
    CorvelWebView view;
    ASSERT_TRUE(loadAndWait(&view, QUrl("http://memory.webview-test/page.htm")));
    EXPECT_EQ(view.title(), "from memory");
    EXPECT_EQ(view.page()->mainFrame()->findFirstElement("#text").toPlainText(), "kept in memory");
}
