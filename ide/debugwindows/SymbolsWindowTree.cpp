// How the symbol browser fills its tree: the executables to list, the filter and the grouping.
#include "SymbolsWindow.h"

#include "SymbolsListViewItem.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/GuiSettings.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelTreeWidget.h>

#include <algorithm>

namespace {
// The group captions of grouping by kind; other kinds have no group.
QString kindGroupName(int kind)
{
    switch (kind) {
    case 4096: return QStringLiteral("Source Files");
    case SymbolInformation::DataObject: return QStringLiteral("Variables");
    case SymbolInformation::Section: return QStringLiteral("Sections");
    case SymbolInformation::Other: return QStringLiteral("Labels");
    case SymbolInformation::Indirect: return QStringLiteral("Equates");
    case SymbolInformation::Function: return QStringLiteral("Functions");
    // An empty caption makes addSymbol leave the symbol out when grouping by kind.
    default: return QString();
    }
}
} // namespace

void SymbolsWindow::update()
{
    // The rows refer to symbols that come from the readers, so the tree is emptied before the
    // readers are released. The group map goes too, as its pointers lead to rows that have just
    // been deleted.
    symbolTree->clear();
    const QString previous = executableCombo->currentText();
    executableCombo->clear();
    releaseExecutables();
    groupMap.clear();
    // With a debug session or a busy target the list comes from the debugger's loaded files,
    // otherwise from the active project alone.
    if (corvelWindow && (corvelWindow->targetBusy() || corvelWindow->debugSessionState() != 0)) {
        SymbolicDebuggerInterface *debugger = corvelWindow->debugger();
        QStringList files = debugger ? debugger->loadedFiles() : QStringList();
        files.sort();
        // A file that cannot be opened keeps its entry, so that entries and readers stay paired.
        for (const QString &file : files) {
            executableCombo->addItem(file);
            readers << corvelWindow->createObjectFileInterface(Path(file), false);
        }
    } else if (corvelWindow) {
        if (ObjectFileInterface *reader = corvelWindow->activeProjectExecutable(false)) {
            executableCombo->addItem(reader->filePath().toString());
            readers << reader;
        }
    }
    // A loaded file that could not be opened still counts, since its null reader is in the list.
    if (readers.isEmpty()) {
        executableCombo->hide();
        return;
    }
    executableCombo->setVisible(executableCombo->count() >= 2);
    // The executable shown before is chosen again by its exact text. If it is gone, the last entry
    // is taken: with three files, index 2.
    const int again = previous.isEmpty() ? -1 : executableCombo->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive);
    executableCombo->setCurrentIndex(again >= 0 ? again : executableCombo->count() - 1);
    // The tree shows the executable the box shows.
    executableSelected(executableCombo->currentIndex());
}

void SymbolsWindow::executableSelected(int index)
{
    // An index out of range, such as -1 for an empty box, gives null just as an unopened file
    // does. The tree is cleared before that test, so no rows of another executable stay behind.
    ObjectFileInterface *reader = readers.value(index);
    // The filter is read once per fill, trimmed and in lower case, because addSymbol compares it
    // with lower-case names.
    filterText = filter->lineEdit()->text().trimmed().toLower();
    symbolTree->clear();
    groupMap.clear();
    if (!reader)
        return;
    BusyCursor busy;
    symbolTree->setUpdatesEnabled(false);
    // Sorting stays off until insertCollectedRows, so the tree is sorted once and not as rows
    // arrive.
    symbolTree->setSortingEnabled(false);
    collectedRows.clear();
    reader->firstSymbol();
    while (SymbolInformation *symbol = reader->nextSymbol())
        addSymbol(symbol);
    // Totals must come before insertCollectedRows, which empties the list they are worked out
    // from. With a filter there are no groups to total.
    if (groupingMode() == BySourceFile && filterText.isEmpty())
        updateGroupTotals();
    insertCollectedRows();
    symbolTree->setUpdatesEnabled(true);
    // The rows are new, so the commands' states are worked out again.
    itemSelectionChanged();
}

void SymbolsWindow::insertCollectedRows()
{
    // The tree takes ownership of the rows here; the list is then cleared so that the next fill
    // does not add them twice.
    symbolTree->addTopLevelItems(collectedRows);
    collectedRows.clear();
    symbolTree->setSortingEnabled(true);
    symbolTree->sortByColumn(0, Qt::AscendingOrder);
    symbolTree->resizeColumnsToContents(0);
}

SymbolsListViewItem *SymbolsWindow::groupItem(const QString &name, const QIcon &icon)
{
    // The first call for a name makes the row and fixes its icon; later calls return the same row.
    if (SymbolsListViewItem *group = groupMap.value(name))
        return group;
    auto *group = new SymbolsListViewItem(name);
    group->setIcon(0, icon);
    groupMap.insert(name, group);
    collectedRows << group;
    return group;
}

// Rows returned from here are not yet in the tree: they wait in collectedRows, or under a row
// there, until insertCollectedRows.
SymbolsListViewItem *SymbolsWindow::addSymbol(SymbolInformation *symbol)
{
    const auto topLevel = [this](SymbolsListViewItem *row) {
        collectedRows << row;
        return row;
    };
    // A filter overrides the grouping and gives a flat list. Part of a name is enough: "main"
    // keeps both "main" and "DomainInit".
    if (!filterText.isEmpty()) {
        if (!symbol->name().toLower().contains(filterText))
            return nullptr;
        return topLevel(new SymbolsListViewItem(symbol));
    }
    switch (groupingMode()) {
    case BySection: {
        if (symbol->kind() == SymbolInformation::Section) {
            // The section symbol is its own group row, unless its symbols came first.
            if (groupMap.contains(symbol->name()))
                return nullptr;
            auto *row = topLevel(new SymbolsListViewItem(symbol));
            // Entered under its name so that later symbols of the section are filed below this
            // row.
            groupMap.insert(symbol->name(), row);
            return row;
        }
        const QString section = symbol->sectionName().isEmpty() ? QStringLiteral("(No section)") : symbol->sectionName();
        return new SymbolsListViewItem(groupItem(section, sectionIcon), symbol);
    }
    case BySourceFile: {
        if (symbol->fileName().isEmpty())
            return new SymbolsListViewItem(groupItem(QStringLiteral("(Unknown)"), unknownIcon), symbol);
        // Files of one name in different folders share a group.
        const QString file = Path(symbol->fileName()).fileName();
        auto found = std::find_if(collectedRows.begin(), collectedRows.end(),
                                  [&](QTreeWidgetItem *row) { return row->text(0) == file; });
        QTreeWidgetItem *group = found != collectedRows.end() ? *found : topLevel(new SymbolsListViewItem(file));
        return new SymbolsListViewItem(group, symbol);
    }
    case ByType: {
        const QString kind = kindGroupName(symbol->kind());
        if (kind.isEmpty())
            return nullptr;
        return new SymbolsListViewItem(groupItem(kind, collapsedGroupIcon), symbol);
    }
    case Alphabetical:
        return topLevel(new SymbolsListViewItem(symbol));
    default:
        return nullptr;
    }
}

void SymbolsWindow::updateGroupTotals()
{
    for (QTreeWidgetItem *item : collectedRows) {
        auto *group = dynamic_cast<SymbolsListViewItem *>(item);
        if (!group || group->childCount() == 0 || group->text(0) == QLatin1String("(Unknown)"))
            continue;
        // The sums start from zero on each run, so a repeated call does not add to the old ones.
        // Children with 120 and 80 bytes of code give 200.
        group->code = group->data = group->constant = 0;
        for (int i = 0; i < group->childCount(); ++i)
            if (auto *child = dynamic_cast<SymbolsListViewItem *>(group->child(i)); child && child->symbol()) {
                group->code += child->code;
                group->data += child->data;
                group->constant += child->constant;
            }
        group->showSizes();
    }
}
