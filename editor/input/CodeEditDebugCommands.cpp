// The editor's commands that hand its text or the expression at the caret to the script runner,
// the watch window and the breakpoint window of the main window.
#include "CodeEditHost.h"

#include <widget/CodeEdit.h>

void CodeEdit::runScript()
{
    CodeEditHost::current().runScript(*this, fileName, text());
}

void CodeEdit::addToWatch()
{
    CodeEditHost &host = CodeEditHost::current();
    bool fromWord = false;
    host.addWatch(fileName, caretPosition().line + 1, searchText(fromWord));
    if (host.isDebugging())
        host.showWatchWindow();
}

void CodeEdit::removeFromWatch()
{
    bool fromWord = false;
    CodeEditHost::current().removeWatch(fileName, caretPosition().line + 1, searchText(fromWord));
}

void CodeEdit::setExpressionBreakpoint()
{
    bool fromWord = false;
    CodeEditHost::current().addExpressionBreakpoint(fileName, caretPosition().line + 1, searchText(fromWord));
}
