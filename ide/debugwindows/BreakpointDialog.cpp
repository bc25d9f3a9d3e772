#include "BreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/q3/Q3Header.h>

#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExp>
#include <QSignalBlocker>

BreakpointDialog::BreakpointDialog(CorvelWindow *window, const QString &header, QWidget *parent, const char *name)
    : CorvelDialog(parent, name, true, name, 60), mainWindow(window)
{
    setWindowTitle(QStringLiteral("Debugger"));
    setHeader(header);
    column = new QVBoxLayout(mainFrame());
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(15);
    actionCombo = new QComboBox(mainFrame());
    hardwareCheck = new QCheckBox(mainFrame());
    hardwareCombo = new QComboBox(mainFrame());
    if (SymbolicDebuggerInterface *current = debugger())
        actionCombo->addItems(current->actionChoices());
    actionCombo->setEnabled(false);
    hardwareCombo->setEnabled(false);
    connect(actionCombo, qOverload<const QString &>(&QComboBox::activated), this, &BreakpointDialog::actionChanged);
    connect(hardwareCheck, &QCheckBox::toggled, this, &BreakpointDialog::toggled);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
}

SymbolicDebuggerInterface *BreakpointDialog::debugger() const
{
    return mainWindow ? mainWindow->debugger() : nullptr;
}

QHBoxLayout *BreakpointDialog::addRow(int spacing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    column->addLayout(row);
    return row;
}

void BreakpointDialog::addLabelled(QBoxLayout *row, const QString &label, QWidget *buddy)
{
    auto *text = new QLabel(label, buddy->parentWidget());
    text->setBuddy(buddy);
    row->addWidget(text);
    row->addWidget(buddy);
}

void BreakpointDialog::addSharedRows()
{
    QHBoxLayout *action = addRow(15);
    addLabelled(action, QStringLiteral("&When breakpoint is hit:"), actionCombo);
    action->addStretch();
    QHBoxLayout *hardware = addRow(15);
    hardwareCheck->setText(QStringLiteral("&Use hardware breakpoint:"));
    hardware->addWidget(hardwareCheck);
    hardware->addWidget(hardwareCombo, 100);
    actionChanged(actionCombo->currentText());
}

void BreakpointDialog::actionChanged(const QString &action)
{
    hardwareCombo->clear();
    if (SymbolicDebuggerInterface *current = debugger())
        hardwareCombo->addItems(current->hardwareBreakpointChoices(action));
}

void BreakpointDialog::toggled(bool on)
{
    hardwareCombo->setEnabled(on);
    actionCombo->setEnabled(on);
}

void BreakpointDialog::addFilteredList(QBoxLayout *row, const QString &label, QLineEdit *&edit,
                                       CorvelListView *&names, bool framed)
{
    edit = filterEdit = new CorvelLineEdit(mainFrame(), "breakpoint-dialog-edit");
    addLabelled(row, label, edit);
    names = filterList = new CorvelListView(mainFrame(), "breakpoint-dialog-list", {},
                                            framed ? CorvelListView::BoxFrame : 0);
    names->addColumn(QString());
    names->setResizeMode(Q3ListView::LastColumn);
    names->header()->hide();
    // The debugger's order.
    names->setSorting(-1);
    column->addWidget(names, 100);
    connect(edit, &QLineEdit::textChanged, this, &BreakpointDialog::filter);
    filter();
}

void BreakpointDialog::filter()
{
    const QString pattern = filterEdit->text().trimmed();
    const QRegExp wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    filterList->clear();
    Q3ListViewItem *last = nullptr;
    for (const QString &entry : entries())
        if (pattern.isEmpty() || wildcard.indexIn(entry) == 0)
            last = new CorvelListViewItem(filterList, last, entry);
}

void BreakpointDialog::takeChoice(QLineEdit *edit, Q3ListViewItem *row)
{
    const QSignalBlocker quiet(edit);
    edit->setText(row ? row->text(0) : QString());
}
