// The editor's commands that hand its text, caret line or the expression at the caret to the
// script runner, the debugger, the watch window and the breakpoint window of the main window.
#include "CodeEditHost.h"

#include <widget/CodeEdit.h>

void CodeEdit::runScript()
{
    CodeEditHost::current().runScript(*this, fileName, text());
}

bool CodeEdit::setRunToBreakpoint()
{
    // The caret counts lines from 0 and the host from 1, hence the added 1 here and in the calls
    // below. Without a debugger file name the answer is false and the host is not asked.
    return !debuggerFileName().isEmpty() && CodeEditHost::current().setRunToBreakpoint(*this, caretPosition().line + 1);
}

bool CodeEdit::setNextStatement()
{
    return !debuggerFileName().isEmpty() && CodeEditHost::current().setNextStatement(*this, caretPosition().line + 1);
}

void CodeEdit::addToWatch()
{
    CodeEditHost &host = CodeEditHost::current();
    // searchText() needs a variable to report into; these commands use just the text it returns.
    bool fromWord = false;
    host.addWatch(fileName, caretPosition().line + 1, searchText(fromWord));
    // The watch is added in either case, but the window comes forward only during debugging.
    if (host.isDebugging())
        host.showWatchWindow();
}

void CodeEdit::locateMemory()
{
    bool fromWord = false;
    const QString expression = searchText(fromWord);
    // Stops here because the texts built below would otherwise be a bare "&" and "sizeof()".
    if (expression.isEmpty()) {
        emit message(QStringLiteral("Locate Memory: select an expression or put the caret on a name"));
        return;
    }
    // For the name item the host gets "&item" as the address and "sizeof(item)" as the size.
    CodeEditHost::current().locateMemory(QLatin1Char('&') + expression,
                                         QStringLiteral("sizeof(") + expression + QLatin1Char(')'));
}

void CodeEdit::removeFromWatch()
{
    bool fromWord = false;
    CodeEditHost::current().removeWatch(fileName, caretPosition().line + 1, searchText(fromWord));
}

void CodeEdit::deleteWatch()
{
    removeFromWatch();
}

void CodeEdit::quickWatch()
{
    bool fromWord = false;
    CodeEditHost::current().quickWatch(*this, filePath(), caretPosition().line + 1, searchText(fromWord));
}

void CodeEdit::setExpressionBreakpoint()
{
    bool fromWord = false;
    CodeEditHost::current().addExpressionBreakpoint(fileName, caretPosition().line + 1, searchText(fromWord));
}
