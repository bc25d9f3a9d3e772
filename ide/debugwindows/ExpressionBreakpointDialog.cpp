#include "ExpressionBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>

#include <QComboBox>
#include <QFormLayout>

namespace {
QStringList symbols(CorvelWindow *window, bool functions)
{
    SymbolicDebuggerInterface *debugger = window ? window->debugger() : nullptr;
    return debugger ? debugger->symbolNames(QString(), functions) : QStringList();
}
} // namespace

ExpressionBreakpointDialog::ExpressionBreakpointDialog(CorvelWindow *window, bool functions, QWidget *parent)
    : BreakpointDialog(window,
                       functions ? QStringLiteral("New Function Breakpoint") : QStringLiteral("New Data Breakpoint"),
                       parent, "expression-breakpoint-dialog")
{
    addFilteredList(QStringLiteral("&Expression"), expressionEdit, symbolList, symbols(window, functions));
    triggerCombo = new QComboBox(mainFrame());
    form->addRow(QStringLiteral("&Breakpoint trigger type:"), triggerCombo);
    addSharedRows();
    connect(symbolList, qOverload<Q3ListViewItem *>(&Q3ListView::selectionChanged), this,
            &ExpressionBreakpointDialog::selectionChanged);
}

void ExpressionBreakpointDialog::selectionChanged(Q3ListViewItem *row)
{
    takeChoice(expressionEdit, row);
}
