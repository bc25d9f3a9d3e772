// The pieces under the IDE's web views: the style text of web dialogs and windows, in-memory
// pages and rewrites of the network access, the page's link, error-page and console rules, and
// the icons that styles name.
#include <base/core/Logging.h>
#include <gui/web/CorvelNetworkAccessManager.h>
#include <gui/web/CorvelWebPage.h>
#include <gui/web/StaticContentNetworkReply.h>
#include <gui/web/WebIcon.h>
#include <gui/web/WebLinkText.h>
#include <gui/web/WebViewStyle.h>

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <gtest/gtest.h>

#include <ToolRun.h>

#include <cstdio>
#include <cstdlib>

namespace {

// In wildcard syntax "webtest:*" covers that scheme with whatever follows it, and the dot in
// "*target.htm" is a plain dot. Letter case has to match.
QRegExp wildcard(const char *pattern)
{
    return QRegExp(QLatin1String(pattern), Qt::CaseSensitive, QRegExp::Wildcard);
}

// The whole reply once it finished.
QByteArray fetch(QNetworkAccessManager &network, const QString &url)
{
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
    // The spy is attached after get() has returned, so this relies on finished() coming from the
    // event loop and not from inside get().
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The count is looked at first because wait() waits for a further signal: a reply that had
    // already finished would use up the five seconds and fail.
    EXPECT_TRUE(finished.count() || finished.wait(5000)) << url.toStdString();
    const QByteArray bytes = reply->readAll();
    // The caller owns the reply that get() returns. The bytes are copied out before it is given
    // up.
    reply->deleteLater();
    return bytes;
}

} // namespace

TEST(WebViewStyle, DeclarationsParseIntoValuesAndUnits)
{
    // One text holds the awkward forms together: blanks around names and values, an empty piece
    // from ";;", a unit in capitals, both kinds of quotes, a second colon and a quote that is not
    // closed.
    const WebViewStyle style = parseWebViewStyle(
        " width : 50% ;height:20EM;;max-width: 600px; caption: 'Memory Map' ; icon: \"Pictures/Chip.SVG\";"
        "Frame: None; min-height: auto; opacity: 0.5:extra; quote: 'open; width: 400");
    const struct {
        const char *name, *text;
        WebViewStyleValue::Unit unit;
    } cases[] = {
        {"width", "400", WebViewStyleValue::Pixels}, // the later declaration replaces the earlier one
        {"height", "20", WebViewStyleValue::Em},
        {"max-width", "600", WebViewStyleValue::Pixels},
        {"caption", "Memory Map", WebViewStyleValue::String},
        {"icon", "Pictures/Chip.SVG", WebViewStyleValue::String},
        {"Frame", "none", WebViewStyleValue::Pixels}, // names keep their case, unquoted values do not
        {"min-height", "auto", WebViewStyleValue::Auto},
        {"opacity", "0.5", WebViewStyleValue::Pixels},
        {"quote", "'open", WebViewStyleValue::Pixels}, // no closing quote: an ordinary value
    };
    for (const auto &c : cases) {
        // Looked up before the values are compared, since value() gives a default entry for a
        // missing name, and that would hide which of the two went wrong.
        ASSERT_TRUE(style.contains(c.name)) << c.name;
        EXPECT_EQ(style.value(c.name).text, c.text) << c.name;
        EXPECT_EQ(style.value(c.name).unit, c.unit) << c.name;
    }
    // The text has ten declarations, two of them for "width", so nine entries remain and ";;" has
    // added none.
    EXPECT_EQ(style.size(), int(std::size(cases)));
    EXPECT_TRUE(parseWebViewStyle(QString()).isEmpty());
    // The blanks pass the skipping of empty parts, because they are trimmed only after the split.
    // "dock-site" has no colon and so gets an empty value.
    const WebViewStyle blank = parseWebViewStyle("  ;dock-site");
    EXPECT_TRUE(blank.contains("")) << "a piece of blanks gives an empty name";
    EXPECT_EQ(blank.value("dock-site").text, "");
}

TEST(StaticContentNetworkReply, AnnouncesItsPageLaterAndReadsEveryByteOnce)
{
    StaticContentNetworkReply reply;
    // Each accented letter takes two bytes in UTF-8, so these 10 characters are 12 bytes, and a
    // length counted in characters would fail the header check below.
    reply.setHtml(QStringLiteral("<p>\u00e9t\u00e9</p>"));
    // The spies are connected after setHtml() on purpose: they stand for a receiver that gets the
    // reply first and connects afterwards.
    QSignalSpy ready(&reply, &QNetworkReply::readyRead), finished(&reply, &QNetworkReply::finished);
    EXPECT_EQ(ready.count(), 0) << "nothing is announced before the receiver connects";
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(reply.header(QNetworkRequest::ContentTypeHeader).toString(), "text/html");
    const QByteArray expected = QStringLiteral("<p>\u00e9t\u00e9</p>").toUtf8();
    EXPECT_EQ(reply.header(QNetworkRequest::ContentLengthHeader).toInt(), expected.size());
    char head[3];
    // Bytes taken by the peek may sit in the device's buffer and no longer in the reply's own
    // content. bytesAvailable() has to add up both places to stay at 12.
    EXPECT_EQ(reply.peek(head, 3), 3);
    EXPECT_EQ(reply.bytesAvailable(), expected.size()) << "peeked bytes are still to be read";
    QByteArray read;
    char byte;
    // Reading byte by byte crosses from the peeked bytes to the rest of the content, where a lost
    // or doubled byte would show. The loop ends on the first result other than 1.
    for (qint64 n; (n = reply.read(&byte, 1)) == 1;)
        read += byte;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(reply.bytesAvailable(), 0);
    EXPECT_EQ(reply.read(&byte, 1), -1);
}

TEST(CorvelNetworkAccessManager, InMemoryPagesComeFirstThenOneRewrite)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.htm");
    ASSERT_TRUE(writeWholeFile(target, "<p>from the file</p>"));
    // "webtest:page" matches this pattern and the next one, so the order of the two calls decides
    // which page is served.
    CorvelNetworkAccessManager::registerStaticContent(wildcard("webtest:*"), "<p>first</p>");
    CorvelNetworkAccessManager::registerStaticContent(wildcard("webtest:page*"), "<p>second</p>");
    CorvelNetworkAccessManager::registerStaticContent(wildcard("webtest-empty:*"), QStringLiteral(""));
    // The same pattern as the first page, now as a rewrite to a file. If rewrites were looked at
    // first, the fetch of "webtest:page" would not give the page.
    CorvelNetworkAccessManager::registerUrlRedirect(wildcard("webtest:*"), QUrl("file:///nowhere.htm"));
    CorvelNetworkAccessManager::registerUrlRedirect(wildcard("webtest-file:*"),
                                                   QUrl::fromLocalFile(target));
    // The target of the rule above matches this rule in turn. A manager that rewrote repeatedly
    // would go from the file back to "webtest-file:" and not deliver the file's text.
    CorvelNetworkAccessManager::registerUrlRedirect(wildcard("file:*target.htm"), QUrl("webtest-file:again"));

    // Made after the registrations and still bound by them: they go through static functions and
    // belong to no single manager.
    CorvelNetworkAccessManager network;
    EXPECT_EQ(fetch(network, "webtest:page"), "<p>first</p>") << "the first registration of two that match";
    EXPECT_EQ(fetch(network, "webtest-empty:x"), "") << "an empty page is still a page";
    EXPECT_EQ(fetch(network, "webtest-file:x"), "<p>from the file</p>") << "rewritten once, not again";
    QString text;
    EXPECT_TRUE(CorvelNetworkAccessManager::staticContent(QUrl("webtest-empty:y"), &text));
    // A false result means that no registered page matches, even though a rewrite exists for this
    // address.
    EXPECT_FALSE(CorvelNetworkAccessManager::staticContent(QUrl("webtest-file:x"), &text));
}

TEST(WebContent, StaticContentWinsOverRedirects)
{
    CorvelNetworkAccessManager::registerStaticContent(wildcard("corvel:*"), "<p>welcome</p>");
    // "corvel:start" fits both this rule and the page above, while "help:intro" fits only a
    // rewrite. The checks below tell the two cases apart.
    CorvelNetworkAccessManager::registerUrlRedirect(wildcard("corvel:start*"), QUrl("https://example.org/"));
    CorvelNetworkAccessManager::registerUrlRedirect(wildcard("help:*"), QUrl("file:///help/index.html"));
    QString content;
    EXPECT_TRUE(CorvelNetworkAccessManager::staticContent(QUrl("corvel:start"), &content));
    EXPECT_EQ(content, "<p>welcome</p>");
    EXPECT_FALSE(CorvelNetworkAccessManager::staticContent(QUrl("help:intro"), &content));
    // Only the address is mapped here and nothing is loaded, so the target file need not exist. An
    // address without a rule comes back as it was.
    EXPECT_EQ(CorvelNetworkAccessManager::rewrittenUrl(QUrl("help:intro")), QUrl("file:///help/index.html"));
    EXPECT_EQ(CorvelNetworkAccessManager::rewrittenUrl(QUrl("other:x")), QUrl("other:x"));
}

namespace {
// Records what the desktop's browser was asked to open.
class DesktopBrowser : public QObject
{
    Q_OBJECT
public:
    // The handler is registered for the whole process, so the destructor has to take it back, or
    // later tests would still find "https" claimed.
    DesktopBrowser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~DesktopBrowser() override { QDesktopServices::unsetUrlHandler("https"); }
    QList<QUrl> opened;
public slots:
    // Called by the name given to setUrlHandler(), so it has to remain a slot with a single QUrl
    // parameter.
    void open(const QUrl &url) { opened << url; }
};

void loadAndWait(QWebFrame *frame, const std::function<void()> &load)
{
    // The spy has to exist before load() runs: a load that finishes inside the call is caught by
    // count(), a later one by wait().
    QSignalSpy loaded(frame, &QWebFrame::loadFinished);
    load();
    EXPECT_TRUE(loaded.count() || loaded.wait(5000));
}
} // namespace

TEST(CorvelWebPage, SecureLinksOpenInTheDesktopBrowserOthersInThePage)
{
    DesktopBrowser browser;
    CorvelWebPage page;
    QWebFrame *frame = page.mainFrame();
    const QUrl base("file:///usr/share/doc/");
    loadAndWait(frame, [&] {
        frame->setHtml("<a id=s href='https://example.org/news'>s</a> <a id=h href='http://127.0.0.1:9/'>h</a>",
                       base);
    });
    frame->evaluateJavaScript("document.getElementById('s').click()");
    // Lets anything the click has queued run first; otherwise the check that the page stayed could
    // pass merely because nothing had happened yet.
    QApplication::processEvents();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://example.org/news")});
    EXPECT_EQ(frame->url(), base) << "the page stays where it was";

    // Created after the first page has loaded, so it counts only what the second click starts.
    // Waiting for the start is enough, and no server has to answer at the loopback address.
    QSignalSpy started(&page, &QWebPage::loadStarted);
    frame->evaluateJavaScript("document.getElementById('h').click()");
    EXPECT_TRUE(started.count() || started.wait(5000));
    // requestedUrl() gives the address that was asked for, whether or not anything answers there.
    EXPECT_EQ(frame->requestedUrl(), QUrl("http://127.0.0.1:9/")) << "plain http loads inside the view";
    EXPECT_EQ(browser.opened.size(), 1);
}

TEST(CorvelWebPage, CommandLinksReachTheIdeOnlyFromTheSuitesPages)
{
    CorvelWebPage page;
    // With this policy the page emits linkClicked() for a click instead of following the link, so
    // the signal count shows which links were let through.
    page.setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    QSignalSpy delegated(&page, &QWebPage::linkClicked);
    const QString links = "<a id=c href='sw://manage-packages'>c</a> <a id=p href='http://127.0.0.1:9/news'>p</a>";
    const struct {
        const char *base;
        int delegated;
    } cases[] = {
        {"file:///home/user/downloads/", 1}, // the plain link only
        {"help:packages", 2},                // a page the suite generated
    };
    for (const auto &c : cases) {
        // One page and one spy serve both cases, so the signals of the previous round have to go
        // before the next load.
        delegated.clear();
        loadAndWait(page.mainFrame(), [&] { page.mainFrame()->setHtml(links, QUrl(c.base)); });
        for (const char *id : {"c", "p"})
            page.mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
        QApplication::processEvents();
        // Has to stop the test on a mismatch, because last() below needs a signal to read. The
        // plain link is clicked second and so is last in both cases; with a count of 1 this also
        // shows that the command link was the one held back.
        ASSERT_EQ(delegated.count(), c.delegated) << c.base;
        EXPECT_EQ(delegated.last().at(0).toUrl(), QUrl("http://127.0.0.1:9/news"));
    }
}

// The log destination is fixed by the first write, so the page logs in a process of its own.
TEST(CorvelWebPage, ConsoleMessagesReachTheLogWhenProgressIsLogged)
{
    // In this style the child process starts the test program anew and does not go on from a copy
    // of the current one, so no earlier test has written to the log there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child and answers through its exit code: 0 when the message sent with
    // mask bit 4 set is in the log and the one sent with it cleared is not. _Exit() runs no
    // destructors, which is why the temporary directory is removed by hand.
    EXPECT_EXIT(
        {
            QTemporaryDir dir;
            const QByteArray logFile = dir.filePath("log.txt").toLocal8Bit();
            setLogFile(logFile.constData());
            const int mask = logMask;
            CorvelWebPage page;
            setLogMask(mask & ~4);
            page.mainFrame()->evaluateJavaScript("console.log('quiet')");
            setLogMask(mask | 4);
            page.mainFrame()->evaluateJavaScript("console.log('h\u00e9ap walked')");
            logFlush();
            QFile log(QString::fromLocal8Bit(logFile));
            const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
            fprintf(stderr, "log: %s\n", qPrintable(text));
            const bool logged = text.contains(QStringLiteral("JavaScript: h\u00e9ap walked\n")) && !text.contains("quiet");
            dir.remove();
            std::_Exit(logged ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CorvelWebPage, ErrorDocumentFromAFileOrHtmlOrTheEnginesOwn)
{
    QTemporaryDir dir;
    const QString errorFile = dir.filePath("error.htm");
    ASSERT_TRUE(writeWholeFile(errorFile, "<p>Page not found</p>"));
    const QUrl missing = QUrl::fromLocalFile(dir.filePath("missing.htm"));

    CorvelWebPage page;
    // With neither a file nor HTML set the page does not offer the extension, so failed loads stay
    // with the engine.
    EXPECT_FALSE(page.supportsExtension(QWebPage::ErrorPageExtension));
    const struct {
        QUrl url;
        QString html, shown;
    } cases[] = {
        {QUrl(), "<p>Gone</p>", "Gone"},
        {QUrl::fromLocalFile(errorFile), "<p>Gone</p>", "Page not found"}, // the file wins
    };
    for (const auto &c : cases) {
        // The page is reused, so both settings are replaced in each round. An empty URL in the
        // first case means that no file is set.
        page.setErrorPageUrl(c.url);
        page.setErrorPageHtml(c.html);
        EXPECT_TRUE(page.supportsExtension(QWebPage::ErrorPageExtension));
        loadAndWait(page.mainFrame(), [&] { page.mainFrame()->load(missing); });
        EXPECT_EQ(page.mainFrame()->toPlainText().trimmed(), c.shown);
    }

    // An error file that cannot be read leaves the page to the engine, even with HTML set.
    page.setErrorPageUrl(QUrl::fromLocalFile(dir.filePath("unreadable.htm")));
    // extension() is called directly because its return value, which says who provides the error
    // page, cannot be seen from a load.
    QWebPage::ErrorPageExtensionOption option;
    option.url = missing;
    QWebPage::ErrorPageExtensionReturn output;
    EXPECT_FALSE(page.extension(QWebPage::ErrorPageExtension, &option, &output));
    EXPECT_FALSE(page.extension(QWebPage::ErrorPageExtension, nullptr, nullptr));
    // Clearing the URL brings the HTML into use again, still "<p>Gone</p>" from the last case of
    // the loop.
    page.setErrorPageUrl(QUrl());
    ASSERT_TRUE(page.extension(QWebPage::ErrorPageExtension, &option, &output));
    EXPECT_EQ(output.baseUrl, missing) << "relative links of the HTML resolve against the failed page";
}

TEST(WebLinkText, LocalPagesGoAsTheirPathWithTheAnchorOtherLinksAsTheirAddress)
{
    // The second case shows the decoding: "%20" becomes a blank in a local path. The others cover
    // an anchor behind a path and addresses that pass through whole.
    const struct {
        const char *link, *text;
    } cases[] = {
        {"file:///opt/quenmark/html/guide.htm#timers", "/opt/quenmark/html/guide.htm#timers"},
        {"file:///opt/quenmark/html/My%20Guide.htm", "/opt/quenmark/html/My Guide.htm"},
        {"http://example.org/page.htm#part", "http://example.org/page.htm#part"},
        {"sw://manage-packages", "sw://manage-packages"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(webLinkText(QUrl(c.link)), c.text) << c.link;
}

TEST(WebIcon, SvgFilesImageFilesAndIconNames)
{
    QTemporaryDir dir;
    // The suffix is in capitals to show that the choice of the loader ignores case.
    const QString svg = dir.filePath("Chip.SVG");
    ASSERT_TRUE(writeWholeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                    "<rect width='16' height='16' fill='#ff0000'/></svg>"));
    QImage green(16, 16, QImage::Format_ARGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(dir.filePath("board.png")));

    const QImage fromSvg = loadWebIcon(svg).pixmap(16, 16).toImage();
    // Stops the test on a null image, which has no pixel to read. The pixel at (8, 8) lies in the
    // middle, away from edges that scaling or smoothing could tint.
    ASSERT_FALSE(fromSvg.isNull());
    EXPECT_EQ(QColor(fromSvg.pixel(8, 8)), QColor(Qt::red)) << "drawn from the SVG text";
    const QImage fromPng = loadWebIcon(dir.filePath("board.png")).pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(fromPng.pixel(8, 8)), QColor(Qt::green));
    // Without a dot the name has no suffix, so it is looked up in the icon set, and an unknown
    // name gives a null icon.
    EXPECT_TRUE(loadWebIcon("NoSuchIconName").isNull());
    // Checked through the pixmap, since a QIcon made from a file name is not null even when the
    // file does not exist.
    EXPECT_TRUE(loadWebIcon(dir.filePath("missing.svg")).pixmap(16, 16).isNull()) << "a file that is not there";
}

#include "WebContentTest.moc"
