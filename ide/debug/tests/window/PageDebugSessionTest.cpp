// A page of the ARM IDE during a simulator session of the example: it hears the target run and
// stop and the debug terminal's text, reads the stopped program's values through "corvel" and
// shows the source of an address; the HTML watch window shows the project's page for the session.
#include <debug/tests/window/DebugWindowFixture.h>

#include <project/StandardProjectSystem.h>
#include <scripthost/HalvaneJavaScriptCorvelObject.h>
#include <startup/WebWindowsStartup.h>
#include <web/CorvelWebView.h>
#include <web/CorvelWebViewWatchWindow.h>

#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>

using PageDebugSessionTest = DebugWindowTest;

TEST_F(PageDebugSessionTest, APageHearsTheTargetStopAndReadsItsValues)
{
    CorvelWebView view(arm.get());
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.setHtml("<html><body><p>session</p><script>var heard = [];"
                 "corvel.debugRunning.connect(function () { heard.push('running'); });"
                 "corvel.debugStopped.connect(function () { heard.push('stopped'); });"
                 "corvel.debugTerminalTextAppended.connect(function (t) { heard.push('terminal'); });</script></body></html>");
    ASSERT_TRUE(loaded.count() || loaded.wait(10000));
    ASSERT_NE(qobject_cast<HalvaneJavaScriptCorvelObject *>(view.scriptObject()), nullptr);
    const auto js = [&](const QString &code) { return view.page()->mainFrame()->evaluateJavaScript(code); };
    EXPECT_TRUE(js("corvel.evaluateDebuggerExpression('counter') == null").toBool()) << "not debugging yet";

    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "print_value(\"count\"")));
    const QStringList heard = js("heard").toStringList();
    EXPECT_TRUE(heard.contains("running") && heard.contains("stopped")) << heard.join(' ').toStdString();
    EXPECT_TRUE(heard.contains("terminal")) << "the greeting reached the debug terminal";
    EXPECT_TRUE(js("corvel.debugIsStopped()").toBool());
    EXPECT_FALSE(js("corvel.debugIsRunning()").toBool());
    EXPECT_TRUE(js("corvel.evaluateDebuggerExpression('1 +') == null").toBool()) << "a syntax error";

    // Inside the counter's function its object reads as a structure.
    for (int steps = 0; steps < 8 && here().function != "unsigned int next_count"; ++steps) {
        arm->debugStepIntoClicked();
        ASSERT_TRUE(stopped());
    }
    ASSERT_EQ(here().function, "unsigned int next_count");
    const QVariantMap counter = js("corvel.evaluateDebuggerExpression('counter')").toMap();
    EXPECT_EQ(counter.value("count").toInt(), 3) << "a structure is an object with its members";
    saveWindowScreenshot(arm.get());
}

TEST_F(PageDebugSessionTest, APageEvaluatesAtTheInnermostLineAndLocatesAnAddress)
{
    CorvelWebView view(arm.get());
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.setHtml("<html><body><p>session</p></body></html>");
    ASSERT_TRUE(loaded.count() || loaded.wait(10000));
    const auto js = [&](const QString &code) { return view.page()->mainFrame()->evaluateJavaScript(code); };
    ASSERT_TRUE(stopInCallee());
    const DebuggerLocation callee = here();

    // The callee's own locals, not the caller's, at the line the frame stopped on.
    EXPECT_EQ(js("corvel.evaluateDebuggerExpression('n')").toInt(), 10);
    EXPECT_EQ(js("corvel.evaluateDebuggerExpression('n * 3 + 1')").toInt(), 31);
    EXPECT_TRUE(js("corvel.evaluateDebuggerExpression('label') == null").toBool()) << "a local of another function";

    // An address of the caller's source is shown in its editor, given as a number or as a text.
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    const uint64_t address = arm->debugger()->sourceLineToAddresses(QString(), Path(sourceFolder() + "app/main.c"), greeting);
    ASSERT_NE(address, ~uint64_t(0));
    js(QStringLiteral("corvel.debugLocateToPC(%1)").arg(address));
    ASSERT_NE(editorOf("app/main.c"), nullptr);
    EXPECT_EQ(editorOf("app/main.c")->locatedLine(), greeting - 1);
    js(QStringLiteral("corvel.debugLocateToPC('%1')").arg(callee.pc));
    ASSERT_NE(editorOf("format/format.c"), nullptr);
    EXPECT_EQ(editorOf("format/format.c")->locatedLine(), callee.line - 1);
    EXPECT_EQ(editorOf("app/main.c")->locatedLine(), -1) << "only the last located line is marked";
}

// The session starts and stops from the debug commands; the page's scripts end with the session,
// which leaves an empty page and no text of its own.
TEST_F(PageDebugSessionTest, TheHtmlWatchWindowShowsTheProjectsPageUntilTheSessionIsStopped)
{
    QTemporaryDir pages;
    const QString watch = writeTestFile(pages, "watch.htm", "<title>Heap</title><p>heap</p>");
    StandardProjectSystem *system = arm->projectSystem();
    PropertyClass *property = system->findPropertyClass(QStringLiteral("debug_html_watch"));
    ASSERT_NE(property, nullptr);
    ProjectElement *hello = system->findProject(QStringLiteral("Hello"));
    system->setElementPropertyValue(hello, property, QStringLiteral("Common"), watch);
    // As start-up does: the commands reach their slots, the web windows exist.
    arm->makeConnections();
    createWebWindowsAtStartup(arm.get());
    ASSERT_TRUE(htmlWatchWindow);
    QWebFrame *frame = htmlWatchWindow->webView()->page()->mainFrame();
    const auto blank = [&] { return frame->toPlainText().isEmpty() && frame->findAllElements("body *").count() == 0; };
    EXPECT_TRUE(blank()) << frame->toPlainText().toStdString();

    auto *go = qobject_cast<Q3Action *>(ideActions->actionByName("Debug.Go"));
    auto *stop = qobject_cast<Q3Action *>(ideActions->actionByName("Debug.Stop"));
    ASSERT_TRUE(go && stop);
    go->activate();
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(waitUntil([&] { return htmlWatchWindow->webView()->title() == "Heap"; }));
    EXPECT_EQ(frame->toPlainText(), "heap");

    stop->activate();
    EXPECT_EQ(arm->mode, 0);
    EXPECT_TRUE(blank()) << frame->toPlainText().toStdString();
    EXPECT_TRUE(htmlWatchWindow->webView()->url().isEmpty());
    system->setElementPropertyValue(hello, property, QStringLiteral("Common"), QString());
}
