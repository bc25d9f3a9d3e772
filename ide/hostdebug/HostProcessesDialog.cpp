/*
 * Lists the numbered directories of /proc as processes and lets the user pick one. refresh fills
 * the table and shows every row, applyFilter hides the rows whose name does not match, and both
 * finish by setting the Attach button's state. A choice leaves through attachClicked or
 * tableDoubleClicked, which store the ID before accepting the dialog.
 */
#include "HostProcessesDialog.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/qtx/QTxWidgets.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

#include <optional>

namespace {
QTableWidgetItem *textItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The name on the "Name:" line of a process's status file, which a process may have emptied;
// nothing when there is no such line.
std::optional<QString> processName(const QString &directory)
{
    QFile status(directory + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream lines(&status);
    QString line;
    // The prefix is six characters with its tab, so "Name:\tbash" gives "bash". A line with
    // nothing after the tab gives an empty name, which still counts as a process.
    while (lines.readLineInto(&line))
        if (line.startsWith(QLatin1String("Name:\t")))
            return line.mid(6);
    return std::nullopt;
}

// The leading stretch pushes the widgets to the right edge. The row has no parent until the caller
// adds it to a layout.
QHBoxLayout *rowAfterStretch(QWidget *first, QWidget *second = nullptr)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(first);
    if (second)
        row->addWidget(second);
    return row;
}
} // namespace

HostProcessesDialog::HostProcessesDialog(QWidget *parent) : QDialog(parent)
{
    setMinimumSize(QTx::sizeForHeight(350, 2));
    auto *layout = new QVBoxLayout(this);

    filterBox = new SearchBox(this, "package-manager-filter", SearchBox::NoButton);
    filterBox->setObjectName(QStringLiteral("package-manager-filter"));
    filterBox->setFixedWidth(220);
    filterBox->setHintText(QStringLiteral("Filter Processes"));
    filterBox->lineEdit()->setHintShownWhileFocused(true);
    connect(filterBox->lineEdit(), &QLineEdit::textChanged, this, &HostProcessesDialog::applyFilter);
    layout->addLayout(rowAfterStretch(filterBox));

    auto *group = new QGroupBox(QStringLiteral("Processes"), this);
    auto *groupLayout = new QVBoxLayout(group);
    processTable = new QTableWidget(0, 2, group);
    processTable->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Process")});
    processTable->verticalHeader()->hide();
    processTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    processTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    processTable->setSelectionMode(QAbstractItemView::SingleSelection);
    processTable->horizontalHeader()->setStretchLastSection(true);
    processTable->setSortingEnabled(true);
    processTable->sortByColumn(1, Qt::AscendingOrder);
    connect(processTable, &QTableWidget::cellDoubleClicked, this, &HostProcessesDialog::tableDoubleClicked);
    connect(processTable, &QTableWidget::itemSelectionChanged, this, &HostProcessesDialog::updateAttachButton);
    groupLayout->addWidget(processTable);
    auto *refreshButton = new QPushButton(QStringLiteral("Refresh"), group);
    connect(refreshButton, &QPushButton::clicked, this, &HostProcessesDialog::refreshClicked);
    groupLayout->addLayout(rowAfterStretch(refreshButton));
    layout->addWidget(group);

    attachButton = new QPushButton(QStringLiteral("Attach"), this);
    attachButton->setDefault(true);
    connect(attachButton, &QPushButton::clicked, this, &HostProcessesDialog::attachClicked);
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(rowAfterStretch(attachButton, cancelButton));

    // Comes after the Attach button is made, because refresh selects a row and updates that
    // button.
    refresh();
    activateWindow();
}

void HostProcessesDialog::refresh()
{
    processTable->clearContents();
    // Only what this user may read is listed: the status files of other users' processes that
    // cannot be opened are passed over, and nothing asks for more rights.
    QList<QPair<QString, QString>> processes;
    const QDir proc(QStringLiteral("/proc"));
    for (const QFileInfo &entry : proc.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QString name = entry.fileName();
        // all_of is true for an empty range, hence the separate test for an empty name. Entries
        // such as "self" or "sys" are passed over here.
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        // A process may end between the directory listing and this read; it then yields no name
        // and is left out.
        if (const std::optional<QString> process = processName(entry.absoluteFilePath()))
            processes.append(qMakePair(name, *process));
    }
    // Rows go in unsorted and are sorted once, by the column the user chose.
    processTable->setSortingEnabled(false);
    processTable->setRowCount(processes.size());
    // Sorting has to be off while the cells go in: a sorted table may move a row as soon as its
    // first cell is set, and the second cell would land in another process's row.
    for (int row = 0; row < processes.size(); ++row) {
        processTable->setItem(row, 0, textItem(processes[row].first));
        processTable->setItem(row, 1, textItem(processes[row].second));
        // An earlier filter may have hidden this row number for another process.
        processTable->setRowHidden(row, false);
    }
    // Switching sorting on sorts the rows at once, so the row 0 selected next is the first in the
    // order shown.
    processTable->setSortingEnabled(true);
    if (!processes.isEmpty())
        processTable->selectRow(0);
    updateAttachButton();
}

// refresh shows all rows again while the filter text stays the same and sends no change signal, so
// the filter is applied by hand.
void HostProcessesDialog::refreshClicked()
{
    refresh();
    applyFilter(filterBox->lineEdit()->text());
}

void HostProcessesDialog::setFilterText(const QString &text)
{
    filterBox->lineEdit()->setText(text);
}

// A row hidden by the filter can still be selected, so the selection alone does not tell what the
// user sees. Whichever cell is found, the ID cell of its row is returned.
QTableWidgetItem *HostProcessesDialog::visibleSelection() const
{
    for (QTableWidgetItem *item : processTable->selectedItems())
        if (!processTable->isRowHidden(item->row()))
            return processTable->item(item->row(), 0);
    return nullptr;
}

void HostProcessesDialog::applyFilter(const QString &text)
{
    int firstShown = -1;
    for (int row = 0; row < processTable->rowCount(); ++row) {
        const QTableWidgetItem *name = processTable->item(row, 1);
        // An empty filter is contained in every name and so shows all rows. The ID column is not
        // searched.
        const bool shown = name && name->text().contains(text, Qt::CaseInsensitive);
        processTable->setRowHidden(row, !shown);
        if (shown && firstShown < 0)
            firstShown = row;
    }
    // A selection that is still shown is kept. Otherwise the first match takes over: with "bash"
    // selected, the filter "ssh" hides it and selects "sshd". Without a match the hidden row may
    // stay selected, and the button is disabled.
    if (!visibleSelection() && firstShown >= 0)
        processTable->selectRow(firstShown);
    // Hiding a row does not signal a selection change, so the button is updated here.
    updateAttachButton();
}

void HostProcessesDialog::updateAttachButton()
{
    attachButton->setEnabled(visibleSelection() != nullptr);
}

void HostProcessesDialog::attachClicked()
{
    if (QTableWidgetItem *selected = visibleSelection()) {
        chosenId = selected->text();
        accept();
    }
}

// Uses the row that was clicked rather than the selection.
void HostProcessesDialog::tableDoubleClicked(int row, int)
{
    if (QTableWidgetItem *id = processTable->item(row, 0)) {
        chosenId = id->text();
        accept();
    }
}
