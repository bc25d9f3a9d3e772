/*
 * Runs IDE scripts in one script context that is made for the outermost run and dropped when that
 * run ends; nested runs evaluate in the same context. Each run counts itself in, evaluates its
 * source and counts itself out through a guard. A fatal error or a thrown value is shown in a
 * message box, and a normal result can be returned as texts.
 */
#include "CorvelScriptSystem.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/Path.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/q3/Q3Action.h>
#include <project/diagnostics/Bookmark.h>
#include <script/ESCompletion.h>
#include <script/ESErrorClass.h>
#include <script/ESFatalError.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/builtins/ESStandardEngine.h>
#include <script/hosts/MyESContext.h>



namespace {
enum { MaxNestedRuns = 4 };

void setActionEnabled(const char *name, bool enabled)
{
    // An action that is missing or of another type is passed over, so scripts also run without the
    // IDE's actions.
    if (auto *action = qobject_cast<Q3Action *>(ideActions ? ideActions->actionByName(QLatin1String(name)) : nullptr))
        action->setEnabled(enabled);
}

// While a script runs it can be stopped, and no other can be started from the editor.
void showRunning(bool running)
{
    setActionEnabled("JavaScriptStopScript", running);
    setActionEnabled("ScriptRun", !running);
}

QString propertyText(ESContext *context, ESObjectRecord *object, const char *name)
{
    // A missing property comes back as the text "undefined", which is why reportThrown compares
    // with that word.
    return context->toString(context->get(object, esInternName(QString::fromLatin1(name))), 10);
}

// Leaves the run however its body ends.
struct RunGuard {
    CorvelScriptSystem *system;
    ~RunGuard() { system->endScript(); }
};
} // namespace

CorvelScriptSystem::CorvelScriptSystem() = default;

CorvelScriptSystem::~CorvelScriptSystem() = default;

// Only the outermost run makes a context, so processEvents has no effect in a nested one.
void CorvelScriptSystem::beginScript(bool processEvents)
{
    if (runningScripts++ == 0) {
        // Cleared only here, so a nested run starting leaves a stop set during the outer run in
        // place.
        stop = false;
        ESStandardEngine::install();
        context = std::make_unique<MyESContext>(processEvents, this);
        ESContext::setUpGlobalObject(nullptr, context.get());
        if (ESNativeGlobal *global = context->nativeGlobal())
            global->addLoadDirectory(QTx::installDirectory() + QStringLiteral("/bin"));
        if (corvelWindow)
            corvelWindow->registerScriptObjects(context.get());
        showRunning(true);
    } else if (runningScripts > MaxNestedRuns) {
        // The fifth run at once is refused. It has already been counted, so endScript must follow
        // this throw as well.
        throw HException("script recursion limit reached");
    }
}

void CorvelScriptSystem::endScript()
{
    if (--runningScripts == 0) {
        // Objects that a nested script left in the context stay available to the outer script, as
        // only the last run out drops it.
        context.reset();
        showRunning(false);
    }
}

bool CorvelScriptSystem::runScript(const QString &source, bool processEvents, const QString &fileName,
                                   const QString &caption, const QString &kind)
{
    return runAndReport(source, processEvents, fileName, caption, kind, nullptr);
}

QStringList CorvelScriptSystem::runScriptForResults(const QString &source, bool processEvents,
                                                    const QString &fileName, const QString &caption,
                                                    const QString &kind)
{
    // Stays empty when the run fails, the same as for a script whose value is undefined.
    QStringList results;
    runAndReport(source, processEvents, fileName, caption, kind, &results);
    return results;
}

bool CorvelScriptSystem::runAndReport(const QString &source, bool processEvents, const QString &fileName,
                                      const QString &caption, const QString &kind, QStringList *results)
{
    // Made before beginScript so that a run refused there is still counted out. That exception is
    // not caught below and reaches the caller.
    RunGuard guard{this};
    beginScript(processEvents);
    ESCompletion completion;
    try {
        // Only fatal errors arrive as C++ exceptions here; a value the script throws comes back in
        // the completion.
        context->evaluate(&completion, fileName, source);
    } catch (const ESFatalError &error) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Script Fatal Error"), error.text,
                              CorvelDialog::Ok);
        return false;
    }
    if (completion.status == ESCompletion::Thrown) {
        // The guard still holds the run open, so the context needed to read the thrown value is
        // alive.
        reportThrown(context.get(), completion.value, fileName, caption, kind);
        return false;
    }
    const ESValue &value = completion.value;
    // An object gives name and value in turn for its enumerable properties: {a: 1, b: 2} becomes
    // "a", "1", "b", "2". A plain value such as 42 gives the single text "42".
    if (results && value.isObject()) {
        for (const ESProperty &property : value.object->properties)
            if (property.name && !(property.attributes & ESAttribute::DontEnum))
                *results << property.name->text << context->toString(property.value, 10);
    } else if (results && !value.isUndefined()) {
        *results << context->toString(value, 10);
    }
    return true;
}

void CorvelScriptSystem::reportThrown(ESContext *context, const ESValue &thrown, const QString &fileName,
                                      const QString &caption, const QString &kind)
{
    // A script may throw any value. One that is not an error object, as in throw "x", has no
    // message or position to read and is shown as its text alone.
    if (!thrown.isObject() || !context->isPrototypeOf(context->errorClass->prototypeObject(), thrown)) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Script runtime error"),
                              QStringLiteral("Uncaught exception: ") + context->toString(thrown, 10),
                              CorvelDialog::Ok);
        return;
    }
    ESObjectRecord *error = thrown.object;
    // A missing line number converts to 0, which the test for line >= 1 below treats as no
    // position.
    const uint32_t line = context->toUint32(context->get(error, esInternName(QStringLiteral("lineNumber"))));
    const QString file = propertyText(context, error, "fileName");
    const QString sourceLine = propertyText(context, error, "sourceLine");
    const QString message = propertyText(context, error, "message");

    QString body;
    const bool located = file != QLatin1String("undefined") && line >= 1;
    if (located)
        body = QStringLiteral("At line %1 of %2").arg(line).arg(Path::normalised(file));
    const auto appendParagraph = [&body](const QString &text) {
        // The body is still empty when the error has no position; the first paragraph then starts
        // without blank lines.
        if (!body.isEmpty())
            body += QStringLiteral("\n\n");
        body += text;
    };
    if (!sourceLine.isEmpty() && sourceLine != QLatin1String("undefined"))
        appendParagraph(QStringLiteral("Source line in error: ") + sourceLine);
    // The hint needs all three: no script file, a kind to name in it, and exactly this message,
    // which calling an undefined function produces.
    if (fileName.isEmpty() && !kind.isEmpty() && message == QLatin1String("not a function object"))
        appendParagraph(QStringLiteral("Note that no %1 Script File has been specified. If the script being executed "
                                       "calls\n%1 Script File functions then this is the cause of the error.")
                            .arg(kind));

    const QString header = (caption.isEmpty() ? QString() : caption + QLatin1Char(' '))
                           + QStringLiteral("Script runtime error - ") + message;
    // Go To is offered, ahead of OK, only when there is a position to go to; otherwise OK stands
    // alone.
    const int answer = CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), header, body,
                                             located ? int(CorvelDialog::GoTo) : int(CorvelDialog::Ok),
                                             located ? int(CorvelDialog::Ok) : 0);
    if (located && answer == CorvelDialog::GoTo && corvelWindow)
        corvelWindow->locateBookmark(Bookmark(file, int(line), -1, message, 4));
}
