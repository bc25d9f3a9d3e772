// A page of the ARM IDE during a simulator session of the example: it hears the target run and
// stop and the debug terminal's text, and reads the stopped program's values through "corvel".
#include <debug/tests/window/DebugWindowFixture.h>

#include <scripthost/HalvaneJavaScriptCorvelObject.h>
#include <web/CorvelWebView.h>

#include <QSignalSpy>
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
    for (int steps = 0; steps < 8 && here().function != "next_count"; ++steps) {
        arm->debugStepIntoClicked();
        ASSERT_TRUE(stopped());
    }
    ASSERT_EQ(here().function, "next_count");
    const QVariantMap counter = js("corvel.evaluateDebuggerExpression('counter')").toMap();
    EXPECT_EQ(counter.value("count").toInt(), 3) << "a structure is an object with its members";
    saveWindowScreenshot(arm.get());
}
