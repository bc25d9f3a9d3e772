// The listing passes of the locals and globals views.
#include "GlobalsVariableView.h"
#include "LocalsVariableView.h"
#include "VariableViewItem.h"

#include <mainwindow/CorvelWindow.h>

#include <base/link/ParserException.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>

namespace {
// Every row stale, the debugger's listing, then the rows it did not name removed.
void listingPass(VariableView *view, ElfDwarfFrame *frame,
                 void (SymbolicDebuggerInterface::*listing)(ElfDwarfFrame *, VariableListBuilder *))
{
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling())
        if (row->rtti() == VariableViewItem::Rtti)
            static_cast<VariableViewItem *>(row)->markStaleRecursive();
    view->setCurrentParent(nullptr);
    view->clearPendingQueries();
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    if (frame && debugger) {
        view->suspendSorting();
        try {
            (debugger->*listing)(frame, view);
        } catch (const ParserException &) {
            // The rows listed so far stay.
        }
        view->resumeSorting();
    }
    view->finishListing();
}
} // namespace

void LocalsVariableView::rebuild(ElfDwarfFrame *frame)
{
    listingPass(this, frame, &SymbolicDebuggerInterface::listLocals);
}

void GlobalsVariableView::rebuild(ElfDwarfFrame *frame)
{
    listingPass(this, frame, &SymbolicDebuggerInterface::listGlobals);
}
