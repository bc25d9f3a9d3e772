/*
 * Answers each line submitted in the console with a debugger evaluation or a calculator result,
 * chosen anew for each line by the console's debugger mode. Both ways format the value through a
 * text view in the console's radix and return plain text, which is appended below the input. An
 * HException thrown on the way has its message printed instead, and a guard object starts the next
 * input line after either outcome.
 */
#include "DebugImmediateWindow.h"

#include "DebugImmediateConsole.h"

#include <base/link/ExpressionParser.h>
#include <base/link/ParserException.h>
#include <base/link/SimpleExpressionParser.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugger/variables/TextVariableView.h>
#include <debugwindows/DebuggerDisplaySettings.h>
#include <gui/actions/GuiSettings.h>
#include <mainwindow/CorvelWindow.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QBoxLayout>

QPointer<DebugImmediateWindow> debugImmediateWindow;

namespace {
// The prompt comes back however the line ends.
struct PromptAgain
{
    DebugImmediateConsole *console;
    ~PromptAgain() { console->startInput(QStringLiteral(">")); }
};
} // namespace

DebugImmediateWindow::DebugImmediateWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                           QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags), immediate(new DebugImmediateConsole(this))
{
    contentLayout()->addWidget(immediate);
    setFocusProxy(immediate);
    connect(immediate, &ConsoleWidget::inputReady, this, &DebugImmediateWindow::inputReady);
    immediate->startInput(QStringLiteral(">"));
}

void DebugImmediateWindow::appendText(const QString &text)
{
    immediate->appendText(text);
}

void DebugImmediateWindow::inputReady(const QString &text)
{
    // Declared outside the try block, so its destructor runs after the handler has appended its
    // message; inside the block the prompt would come before the error text.
    PromptAgain prompt{immediate};
    try {
        immediate->appendText(DebugImmediateConsole::debuggerMode() ? debuggerText(text) : calculatorText(text));
    } catch (const HException &error) {
        // Nothing may pass into the key handler that submitted the line.
        immediate->appendText(QString::fromStdString(error.message));
    }
}

QString DebugImmediateWindow::debuggerText(const QString &text) const
{
    // Debugger mode was true for this line, which implies that corvelWindow is set, so it is used
    // without a test.
    SymbolicDebuggerInterface *debugger = corvelWindow->debugger();
    // The line is not handed to the calculator instead: the answer is empty and only the prompt
    // follows.
    if (!debugger)
        return QString();
    const EnvironmentPropertyValue *limit = environmentSetting(QStringLiteral("Environment/Debugger/Maximum Array Elements Displayed"));
    const EnvironmentPropertyValue *strings = environmentSetting(QStringLiteral("Environment/Debugger/Display Char Ptr As String"));
    // The view gets one more than the limit, so 33 when the setting is missing.
    TextVariableView view(immediate->valueRadix(), (limit ? limit->intValue() : 32) + 1, false, false, true,
                          strings ? strings->boolValue() : true,
                          displayFloatFormat(), true);
    EvaluationContext scope;
    // Read for each line, so the same name can give another value once a different frame is
    // selected.
    scope.frame = corvelWindow->currentFrame();
    return debugger->listExpression(scope, text, text, &view) ? view.text() : QString();
}

QString DebugImmediateWindow::calculatorText(const QString &text) const
{
    ExpressionValue value = evaluateText(SimpleExpressionParser::instance(), text);
    // Size and sign together decide what is printed: 255 as one byte gives -1 in radix 10, but 255
    // in radix 11, where the kind stays as the parser set it. As two bytes, 65537 is cut to 1.
    value.setByteSize(immediate->valueSize());
    if (immediate->valueRadix() == 10)
        value.setKind(ExpressionValue::Signed);
    TextVariableView view(immediate->valueRadix(), 0, false, false, true, false, QString(), true);
    view.addValue(QString(), QString(), value, QString(), QString());
    return view.text();
}
