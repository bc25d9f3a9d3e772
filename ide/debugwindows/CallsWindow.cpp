#include "CallsWindow.h"

#include "BreakpointWindow.h"
#include "CallParameterText.h"
#include "CallStackItem.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>

namespace {
QString unknownFunctionText(SymbolicDebuggerInterface *debugger, uint64_t pc)
{
    // The ARM debugger clears the Thumb bit; other debuggers show the address as it is.
    const QString address = dynamic_cast<ARMDebugger *>(debugger)
                                ? ARMDebugger::codeAddressText(pc)
                                : QStringLiteral("0x") + QString::number(pc, 16).toUpper().rightJustified(8, '0');
    return QStringLiteral("Unknown function at ") + address;
}

SymbolicDebuggerInterface *mainDebugger()
{
    return corvelWindow ? corvelWindow->debugger() : nullptr;
}
} // namespace

CallsWindow::CallsWindow(QWidget *parent) : DisplayWindow(parent, "CallsWindow", QStringLiteral("&Call Stack"))
{
    CorvelListView *list = listView();
    list->addColumn(QStringLiteral("Function"));
    list->addColumn(QStringLiteral("Parameters"));
    list->addColumn(QStringLiteral("Location"));
    list->setSorting(-1);
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, [this] {
        switchToFrame();
        goToSource();
    });
    connect(list, &Q3ListView::returnPressed, this, &CallsWindow::switchToFrame);
}

QString CallsWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Debug") ? QStringLiteral("*DockBottomRight") : QStringLiteral("DockBottomRight");
}

void CallsWindow::showMessage(const QString &text)
{
    showListMessage(listView(), text);
}

QStringList CallsWindow::callStackLines(SymbolicDebuggerInterface *debugger, bool innermostFirst)
{
    QStringList lines;
    if (!debugger)
        return lines;
    const int count = debugger->frameCount();
    for (int step = 0; step < count; ++step) {
        ElfDwarfFrame *frame = debugger->frame(innermostFirst ? step : count - 1 - step);
        DebuggerLocation location;
        debugger->frameLocation(frame, location);
        lines << (location.function.isEmpty()
                      ? unknownFunctionText(debugger, location.pc)
                      : location.function + QLatin1Char('(') + CallParameterText::of(debugger, frame) + QLatin1Char(')'));
    }
    return lines;
}

QStringList CallsWindow::frameDescriptions() const
{
    return callStackLines(mainDebugger(), false);
}

void CallsWindow::clearFrames()
{
    listView()->clear();
}

void CallsWindow::markCurrentFrame(int frameIndex)
{
    CorvelListView *list = listView();
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling()) {
        if (row->rtti() != CallStackItem::Rtti)
            continue;
        auto *item = static_cast<CallStackItem *>(row);
        const bool current = item->frameIndex() == frameIndex;
        item->setCurrentFrame(current);
        if (current)
            list->setCurrentItem(item);
    }
}

void CallsWindow::repaintRows()
{
    const BreakpointWindow *breakpoints = corvelWindow ? corvelWindow->breakpointWindow : nullptr;
    for (Q3ListViewItem *row = listView()->firstChild(); row; row = row->nextSibling())
        if (row->rtti() == CallStackItem::Rtti)
            static_cast<CallStackItem *>(row)->updateBreakpointIcon(breakpoints);
    listView()->viewport()->update();
}

void CallsWindow::switchToFrame()
{
    if (auto *row = dynamic_cast<CallStackItem *>(listView()->currentItem()); row && corvelWindow)
        corvelWindow->selectFrame(row->frameIndex());
}

void CallsWindow::goToSource()
{
    auto *row = dynamic_cast<CallStackItem *>(listView()->currentItem());
    if (row && !row->location().isEmpty() && corvelWindow)
        corvelWindow->locateTextEditor(row->location(), 0, row->line());
}

void CallsWindow::updateDisplay()
{
    clearFrames();
    SymbolicDebuggerInterface *debugger = mainDebugger();
    const int count = debugger ? debugger->frameCount() : 0;
    if (count == 0) {
        showMessage(debugger ? QStringLiteral("No calls") : QStringLiteral("Not debugging"));
        return;
    }
    CallStackItem *last = nullptr;
    for (int index = 0; index < count; ++index) {
        ElfDwarfFrame *frame = debugger->frame(index);
        DebuggerLocation location;
        debugger->frameLocation(frame, location);
        const QString function =
            location.function.isEmpty() ? unknownFunctionText(debugger, location.pc) : location.function;
        const QString place = location.sourceFile.isEmpty()
                                  ? QString()
                                  : location.sourceFile.fileName() + QLatin1Char(':') + QString::number(location.line);
        last = new CallStackItem(listView(), last, index, location.sourceFile, location.line, function,
                                 CallParameterText::of(debugger, frame), place);
    }
    markCurrentFrame(corvelWindow ? corvelWindow->selectedFrameIndex() : 0);
    repaintRows();
}
