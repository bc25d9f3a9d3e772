// Switching the debugger to a thread of the threads window, and the debugger's questions that the
// threads script answers for the current thread.
#include "ThreadsWindow.h"

#include "ThreadsWindowListViewItem.h"
#include "ThreadsWindowScriptObjectClass.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/lists/CorvelListView.h>
#include <script/ESContext.h>
#include <script/ESException.h>

bool ThreadsWindow::showThreadContext(ThreadsWindowListViewItem *row, SymbolicDebuggerInterface *debugger)
{
    if (!row->savedContext && row->threadId != 0) {
        runCall(QStringLiteral("getregs(%1)\n").arg(row->threadId), [row](ESContext *context, const ESCompletion &result) {
            // A register that is neither a number nor a byte array leaves the thread without a context.
            if (result.status == ESCompletion::Normal && ESContext::isObject(result.value))
                try {
                    row->savedContext = ThreadsWindowScriptObjectClass::registerArray(context, result.value.object);
                } catch (const ESException &) {
                }
        });
        // A thread without registers keeps the context in use.
        if (!row->savedContext)
            return false;
    }
    if (row->savedContext) {
        debugger->setThreadRegisters(*row->savedContext);
        current = row;
    } else {
        debugger->clearThreadRegisters();
        current = nullptr;
    }
    return true;
}

void ThreadsWindow::switchToThread()
{
    auto *row = dynamic_cast<ThreadsWindowListViewItem *>(listView()->currentItem());
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    if (!row || !debugger)
        return;
    if (row->debuggerThread) {
        // A debugger with its own threads selects the thread and gives its frames.
        debugger->setCurrentThread(row->debuggerThread);
        current = row;
    } else if (!showThreadContext(row, debugger)) {
        return;
    }
    updatesEnabled = false;
    corvelWindow->refreshDebugState();
    // The refresh marked this window out of date too; its rows stay as they are.
    updateIfInvalid();
    updatesEnabled = true;
    listView()->triggerUpdate();
}

void ThreadsWindow::selectThreadByText(const QString &text)
{
    Q3ListViewItem *queue = listView()->firstChild();
    for (Q3ListViewItem *row = queue ? queue->firstChild() : nullptr; row; row = row->nextSibling()) {
        if (row->text(0) == text) {
            listView()->setCurrentItem(row);
            switchToThread();
            return;
        }
    }
}

uint32_t ThreadsWindow::threadLocalStorage()
{
    if (script.isEmpty() || !corvelWindow || !corvelWindow->currentFrame())
        return 0;
    const QString id = current && current->threadId != 0 ? QString::number(current->threadId) : QStringLiteral("null");
    uint32_t value = 0;
    runCall(QStringLiteral("gettls(%1)\n").arg(id), [&value](ESContext *context, const ESCompletion &result) {
        if (result.status == ESCompletion::Normal && ESContext::isNumber(result.value))
            value = uint32_t(context->toInt32(result.value));
    });
    return value;
}

QString ThreadsWindow::nameOf(uint64_t address)
{
    QString name;
    // Asked for every traced task switch: without a script there is nothing to report.
    if (script.isEmpty())
        return name;
    runCall(QStringLiteral("getname(0x%1)\n").arg(address, 0, 16), [&name](ESContext *context, const ESCompletion &result) {
        if (result.status == ESCompletion::Normal && result.value.isString())
            name = context->toString(result.value, 10);
    });
    return name;
}
