#include "ExpressionBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>

#include <QComboBox>
#include <QBoxLayout>

ExpressionBreakpointDialog::ExpressionBreakpointDialog(CorvelWindow *window, bool functions, QWidget *parent)
    : BreakpointDialog(window, functions ? QStringLiteral("Break at function") : QStringLiteral("Break on data breakpoint"),
                       parent, functions ? "Function Breakpoint Dialog" : "Expression Breakpoint Dialog"),
      functionsOnly(functions)
{
    addFilteredList(addRow(5), QStringLiteral("&Expression"), expressionEdit, symbolList, false);
    symbolList->setColumnText(0, QStringLiteral("symbol"));
    triggerCombo = new QComboBox(mainFrame());
    triggerCombo->addItem(QStringLiteral("Default"));
    if (SymbolicDebuggerInterface *current = debugger())
        triggerCombo->addItems(current->accessChoices());
    QHBoxLayout *trigger = addRow(15);
    addLabelled(trigger, QStringLiteral("&Breakpoint trigger type:"), triggerCombo);
    trigger->addStretch();
    addSharedRows();
    connect(symbolList, qOverload<Q3ListViewItem *>(&Q3ListView::selectionChanged), this,
            &ExpressionBreakpointDialog::selectionChanged);
}

QStringList ExpressionBreakpointDialog::entries() const
{
    SymbolicDebuggerInterface *symbols = debugger();
    return symbols ? symbols->symbolNames(QString(), functionsOnly) : QStringList();
}

void ExpressionBreakpointDialog::selectionChanged(Q3ListViewItem *row)
{
    takeChoice(expressionEdit, row);
}
