/*
 * Runs script lines one after another in a single context, made at the first line and kept, so
 * that variables set by one line are there for the next. The context's keep-running flag is raised
 * for the evaluation and lowered after it; isRunning reports it, the menu goes by it and stop
 * clears it. A request to delete the context during a line is put off until that line has ended,
 * and then the next prompt is started.
 */
#include "JavaScriptConsole.h"

#include <base/core/HException.h>
#include <gui/actions/GuiSettings.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <mainwindow/CorvelWindow.h>
#include <script/ESCompletion.h>
#include <script/ESContext.h>
#include <script/ESErrorClass.h>
#include <script/ESFatalError.h>
#include <script/ESName.h>
#include <script/builtins/ESStandardEngine.h>
#include <script/console/MyESContext2.h>


QPointer<JavaScriptConsole> javaScriptConsole;

JavaScriptConsole::JavaScriptConsole(QWidget *parent)
    : ConsoleWidget(parent, environmentSetting(QStringLiteral("Environment/JavaScript/Console History")), nullptr)
{
    connect(this, &ConsoleWidget::inputReady, this, &JavaScriptConsole::process);
    startInput(QStringLiteral(">"));
}

JavaScriptConsole::~JavaScriptConsole() = default;

bool JavaScriptConsole::isRunning() const
{
    return context && context->isKeepRunning();
}

void JavaScriptConsole::deleteContext()
{
    // This flag is asked rather than isRunning, which stop makes false while evaluate is still on
    // the stack; a reset at that point would destroy the context under the running line.
    if (evaluating) {
        deleteAfterLine = true;
        return;
    }
    context.reset();
}

void JavaScriptConsole::stop()
{
    // Only lowers the flag and returns; the line's own call of process does the rest once evaluate
    // comes back.
    if (context)
        context->setKeepRunning(false);
}

void JavaScriptConsole::process(const QString &line)
{
    // Done once per context. After deleteContext the next line comes through here again and starts
    // without the variables of earlier lines.
    if (!context) {
        context = std::make_unique<MyESContext2>();
        ESStandardEngine::install();
        ESContext::setUpGlobalObject(nullptr, context.get());
        if (corvelWindow)
            corvelWindow->registerScriptObjects(context.get());
    }
    // The line before, or a stop, has left the flag false, so it is raised for each line.
    context->setKeepRunning(true);
    evaluating = true;
    try {
        ESCompletion completion;
        context->evaluate(&completion, QString(), line);
        // Kept inside the try because turning a value into text can itself run script code, such
        // as a toString method, and fail.
        writeOutcome(completion);
    } catch (const HException &error) {
        appendText(QString::fromStdString(error.message) + QLatin1Char('\n'));
    } catch (const ESFatalError &error) {
        appendText(error.text + QLatin1Char('\n'));
    }
    context->setKeepRunning(false);
    evaluating = false;
    // The last use of the context is behind us here. The request is cleared as well, or the next
    // context would be dropped after its first line.
    if (deleteAfterLine) {
        deleteAfterLine = false;
        context.reset();
    }
    startInput(QStringLiteral(">"));
}

void JavaScriptConsole::writeOutcome(const ESCompletion &completion)
{
    const ESValue &value = completion.value;
    if (completion.status != ESCompletion::Thrown) {
        // A result of undefined prints nothing, not even an empty line.
        if (!value.isUndefined())
            appendText(context->toString(value, 10) + QLatin1Char('\n'));
        return;
    }
    // A script may throw any value: throw 5 prints "Uncaught exception: 5". Only an object that
    // descends from the error prototype has its message, file name and line number read, and the
    // isObject test must come first because the lambda below uses value.object.
    if (!value.isObject() || !context->isPrototypeOf(context->errorClass->prototypeObject(), value)) {
        appendText(QStringLiteral("Uncaught exception: ") + context->toString(value, 10) + QLatin1Char('\n'));
        return;
    }
    const auto property = [&](const char *name) {
        return context->get(value.object, esInternName(QString::fromLatin1(name)));
    };
    appendText(context->toString(property("message"), 10) + QLatin1Char('\n')
               + context->toString(property("fileName"), 10) + QLatin1Char(':')
               + QString::number(context->toUint32(property("lineNumber"))) + QLatin1Char('\n'));
}

CorvelPopupMenu *JavaScriptConsole::contextMenu()
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    populateContextMenu(menu);
    if (isRunning()) {
        menu->addSeparator();
        menu->insertItem(QStringLiteral("Stop"), this, SLOT(stop()), QKeySequence());
    } else {
        addHistorySection(menu);
    }
    return menu;
}

void JavaScriptConsole::contextMenuEvent(QContextMenuEvent *event)
{
    runContextMenu(contextMenu(), event);
}
