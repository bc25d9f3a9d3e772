/*
 * Offers the debugger's source files in a filtered list and, once one is picked, fills an editable
 * box with the numbers of its lines that hold code. The base dialog supplies the shared rows and
 * the debugger; without a debugger both lists stay empty.
 */
#include "SourceCodeBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>

#include <QComboBox>
#include <QBoxLayout>

SourceCodeBreakpointDialog::SourceCodeBreakpointDialog(CorvelWindow *window, QWidget *parent)
    : BreakpointDialog(window, QStringLiteral("Break at source line"), parent, "Source Code Breakpoint Dialog")
{
    QHBoxLayout *place = addRow(5);
    addFilteredList(place, QStringLiteral("&Filename"), fileEdit, fileList, true);
    lineCombo = new QComboBox(mainFrame());
    lineCombo->setEditable(true);
    addLabelled(place, QStringLiteral("&Line number"), lineCombo);
    addSharedRows();
    // Has to follow addFilteredList, which sets fileList.
    connect(fileList, qOverload<Q3ListViewItem *>(&Q3ListView::selectionChanged), this,
            &SourceCodeBreakpointDialog::selectionChanged);
}

QStringList SourceCodeBreakpointDialog::entries() const
{
    SymbolicDebuggerInterface *source = debugger();
    return source ? source->sourceFileNames() : QStringList();
}

void SourceCodeBreakpointDialog::selectionChanged(Q3ListViewItem *row)
{
    takeChoice(fileEdit, row);
    // Cleared before the test, so that lines of the previously chosen file do not remain when
    // there is no row or debugger.
    lineCombo->clear();
    SymbolicDebuggerInterface *source = debugger();
    if (!source || !row)
        return;
    std::vector<int32_t> lines;
    source->sourceLinesWithCode(QString(), row->text(0), lines);
    for (int32_t line : lines)
        lineCombo->addItem(QString::number(line));
}
