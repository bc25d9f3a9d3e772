#include "SourceCodeBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>

#include <QComboBox>
#include <QFormLayout>

namespace {
QStringList sourceFiles(CorvelWindow *window)
{
    SymbolicDebuggerInterface *debugger = window ? window->debugger() : nullptr;
    return debugger ? debugger->sourceFileNames() : QStringList();
}
} // namespace

SourceCodeBreakpointDialog::SourceCodeBreakpointDialog(CorvelWindow *window, QWidget *parent)
    : BreakpointDialog(window, QStringLiteral("New Source Code Breakpoint"), parent, "source-breakpoint-dialog")
{
    addFilteredList(QStringLiteral("&Filename"), fileEdit, fileList, sourceFiles(window));
    lineCombo = new QComboBox(mainFrame());
    lineCombo->setEditable(true);
    form->addRow(QStringLiteral("&Line number"), lineCombo);
    addSharedRows();
    connect(fileList, qOverload<Q3ListViewItem *>(&Q3ListView::selectionChanged), this,
            &SourceCodeBreakpointDialog::selectionChanged);
}

void SourceCodeBreakpointDialog::selectionChanged(Q3ListViewItem *row)
{
    takeChoice(fileEdit, row);
    lineCombo->clear();
    SymbolicDebuggerInterface *debugger = mainWindow ? mainWindow->debugger() : nullptr;
    if (!debugger || !row)
        return;
    std::vector<int32_t> lines;
    debugger->sourceLinesWithCode(QString(), row->text(0), lines);
    for (int32_t line : lines)
        lineCombo->addItem(QString::number(line));
}
