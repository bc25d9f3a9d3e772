// The main window's script object "Corvel", driven from scripts of the suite's engine.
#include "MainWindowFixture.h"

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <script/ESCompletion.h>
#include <scripthost/JavaScriptCorvelObject.h>
#include <script/ESContext.h>
#include <script/ESName.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/builtins/ESStandardEngine.h>

#include <QElapsedTimer>

namespace {
// Runs script text in an engine context of its own and returns the completion value as a string,
// so tests can compare plain text. A test makes one ScriptRun per context and must hand that
// context to registerScriptObjects before a script names Corvel. Errors are not caught here: an
// HException leaves run() and reaches the test.
struct ScriptRun {
    ScriptRun()
    {
        ESStandardEngine::install();
        context.reset(ESContext::setUpGlobalObject(nullptr, nullptr));
    }
    QString run(const QString &source)
    {
        ESCompletion completion;
        context->evaluate(&completion, QStringLiteral("test.js"), source);
        return context->toString(completion.value);
    }
    std::unique_ptr<ESContext> context;
};
} // namespace

TEST_F(MainWindowTest, ScriptsReachTheCorvelObject)
{
    ScriptRun first, second;
    window->registerScriptObjects(first.context.get());
    // Taken between the two registrations, so that the later comparison shows the second one kept
    // the same object.
    QObject *page = window->javaScriptObject();
    window->registerScriptObjects(second.context.get());
    ASSERT_NE(qobject_cast<JavaScriptCorvelObject *>(page), nullptr) << "the window's factory makes the page object";
    EXPECT_EQ(page->parent(), window.get());
    EXPECT_EQ(window->javaScriptObject(), page) << "made once, at the first registration";
    EXPECT_EQ(first.run("typeof Corvel.Delay + ' ' + typeof Corvel.SetError + ' ' + Corvel.Delay.length"),
              "function function 1");
    EXPECT_EQ(first.run("delete Corvel; typeof Corvel"), "object") << "the global cannot be deleted";
    // Each context gets an object of its own.
    first.run("Corvel.mark = 1");
    EXPECT_EQ(second.run("typeof Corvel.mark"), "undefined");
    EXPECT_TRUE(first.context->nativeGlobal()->loadDirectories().contains(QTx::installDirectory()));

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(first.run("Corvel.Delay(0); Corvel.Delay(-5); 'done'"), "done");
    // The clock also covers the zero and negative delays before it. Only a lower bound is checked,
    // as a busy machine may take longer.
    first.run("Corvel.Delay(250)");
    EXPECT_GE(clock.elapsed(), 250) << "the delay blocks the script's thread";
}

TEST_F(MainWindowTest, SetErrorEndsTheScriptRunWithItsText)
{
    ScriptRun script;
    window->registerScriptObjects(script.context.get());
    // The second script raises the error inside a function, so it must end the call as well as the
    // statements after it.
    for (const auto &[source, message] :
         {std::pair<const char *, const char *>{"Corvel.SetError(42)", "42"},
          {"function f() { Corvel.SetError('no board'); } f(); 'not reached'", "no board"}}) {
        try {
            script.run(QString::fromLatin1(source));
            // Reached only when SetError lets the script finish.
            ADD_FAILURE() << source << " returned";
        } catch (const HException &error) {
            EXPECT_EQ(error.message, message) << source;
        }
    }
    EXPECT_EQ(script.run("1 + 1"), "2") << "the context runs on after the error";
}
