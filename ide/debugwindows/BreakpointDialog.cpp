#include "BreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

BreakpointDialog::BreakpointDialog(CorvelWindow *window, const QString &caption, QWidget *parent, const char *name)
    : CorvelDialog(parent, name, true, name, 60), mainWindow(window)
{
    setWindowTitle(caption);
    setHeader(QString());
    form = new QFormLayout(mainFrame());
    actionCombo = new QComboBox(mainFrame());
    hardwareCheck = new QCheckBox(mainFrame());
    hardwareCombo = new QComboBox(mainFrame());
    actionCombo->setEnabled(false);
    hardwareCombo->setEnabled(false);
    connect(actionCombo, qOverload<const QString &>(&QComboBox::activated), this, &BreakpointDialog::actionChanged);
    connect(hardwareCheck, &QCheckBox::toggled, this, &BreakpointDialog::toggled);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
}

void BreakpointDialog::addSharedRows()
{
    form->addRow(QStringLiteral("&When breakpoint is hit:"), actionCombo);
    form->addRow(QStringLiteral("&Use hardware breakpoint:"), hardwareCheck);
    form->addRow(QString(), hardwareCombo);
}

void BreakpointDialog::actionChanged(const QString &)
{
    hardwareCombo->clear();
    if (SymbolicDebuggerInterface *debugger = mainWindow ? mainWindow->debugger() : nullptr)
        if (dynamic_cast<ARMDebugger *>(debugger))
            hardwareCombo->addItems(ARMDebugger::breakpointThreadChoices());
}

void BreakpointDialog::toggled(bool on)
{
    hardwareCombo->setEnabled(on);
    actionCombo->setEnabled(on);
}

void BreakpointDialog::addFilteredList(const QString &label, QLineEdit *&edit, CorvelListView *&names,
                                       const QStringList &entries)
{
    edit = new QLineEdit(mainFrame());
    names = new CorvelListView(mainFrame(), "breakpoint-dialog-list");
    names->addColumn(QString());
    Q3ListViewItem *last = nullptr;
    for (const QString &entry : entries)
        last = new CorvelListViewItem(names, last, entry);
    form->addRow(label, edit);
    form->addRow(names);
    CorvelListView *list = names;
    connect(edit, &QLineEdit::textChanged, this, [list](const QString &text) {
        for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
            row->setVisible(row->text(0).contains(text, Qt::CaseInsensitive));
    });
}

void BreakpointDialog::takeChoice(QLineEdit *edit, Q3ListViewItem *row)
{
    const QSignalBlocker quiet(edit);
    edit->setText(row ? row->text(0) : QString());
}
