/*
 * Walks a program's calls depth first into tree rows and adds up the stack they need on the way
 * back. addCallees registers each finished function's row by address, and a later call to that
 * function gets a row linked to it instead of a second subtree. Opening a linked row, by hand, by
 * Expand or by the deepest-path button, leads to materialise, which copies the subtree in. The
 * rows keep symbols obtained from the reader in objectFile, so reader and rows are given up
 * together in clearGraph. The commands follow the current row through itemSelectionChanged.
 */
#include "CallGraphWindow.h"
#include "OwningMainWindow.h"
#include "CallGraphListViewItem.h"
#include "CallGraphSource.h"
#include "CallGraphWindowTreeWidget.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/core/SizeTexts.h>
#include <gui/actions/CorvelAction.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/ObjectFileInformation.h>
#include <widget/CodeEdit.h>

#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

namespace {

// Roots have depth 0, so callees are read for functions down to depth 100. At 101 addCallees
// returns 0 at once, and the row keeps its initial sumFrameSize of 0.
constexpr int kMaxDepth = 100;

} // namespace

CallGraphWindow::CallGraphWindow(const QString &caption, const QIcon &icon, const char *windowName, QWidget *parent,
                                 const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, windowName, parent, name, flags)
{
    const auto makeCommand = [](const char *id, const char *text, const char *menuText, const char *image,
                                QObject *owner, const char *tip) {
        auto *action = new CorvelAction(QLatin1String(text), catalogueIcon(image), QLatin1String(menuText),
                                        QKeySequence(), owner, id);
        action->setStatusTip(QLatin1String(tip));
        return action;
    };
    definitionCommand = makeCommand("CallGraphWindowGoToDefinition", "Go To Definition", "Go To &Definition",
                                    "ActionGoToDefinition", this, "Displays a symbol definition");
    collapseCommand = makeCommand("CallGraphWindowCollapse", "Collapse", "Collapse", "Collapse", this,
                                  "Collapse open calls");
    expandCommand = makeCommand("CallGraphWindowExpand", "Expand", "Expand", "Expand", this, "Expand calls");
    // The symbol browser's export command under the same name.
    exportCommand = makeCommand("SymbolBrowserExportAsText", "Export to Text Editor", "Export to Text Editor",
                                "FileSaveAs", parent, "Exports the contents of the Symbol Browser to a new text editor");
    connect(definitionCommand, &Q3Action::activated, this, &CallGraphWindow::goToDefinition);
    connect(collapseCommand, &Q3Action::activated, this, &CallGraphWindow::collapse);
    connect(expandCommand, &Q3Action::activated, this, &CallGraphWindow::expand);
    connect(exportCommand, &Q3Action::activated, this, &CallGraphWindow::exportAsText);
    // As with no current row; Go To Definition stays enabled and does nothing for a row without source.
    for (CorvelAction *command : {collapseCommand, expandCommand})
        command->setEnabled(false);

    deepestPath = new QToolButton(dockToolbar());
    deepestPath->setIcon(catalogueIcon("CallGraphDeepestPath"));
    deepestPath->setCheckable(true);
    deepestPath->setAutoRaise(true);
    // Stays off until itemSelectionChanged finds a top-level row current.
    deepestPath->setEnabled(false);
    deepestPath->setToolTip(QStringLiteral("Show Deepest Call Path."));
    connect(deepestPath, &QToolButton::toggled, this, &CallGraphWindow::showLargest);

    WidgetStrip *strip = dockToolbar();
    for (CorvelAction *command : {definitionCommand, collapseCommand, expandCommand})
        command->addTo(strip);
    strip->addSeparator();
    strip->addWidget(deepestPath);
    strip->addStretch(100);
    exportCommand->addTo(strip);

    // Created after the commands and the button, because the slots connected below use them.
    callTree = new CallGraphWindowTreeWidget(this);
    callTree->header()->setSectionsMovable(false);
    callTree->setAllColumnsShowFocus(true);
    callTree->setEmptyMessage(QStringLiteral("No symbols"), 0xF21, -1);
    callTree->setHeaderLabels({QStringLiteral("Call Path"), QStringLiteral("Frame Size"), QStringLiteral("Sum Frame Size")});
    callTree->setStretchColumn(0);
    callTree->setOverlayFlag(true);
    contentLayout()->addWidget(callTree, 10);
    callTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(callTree, &QWidget::customContextMenuRequested, this, &CallGraphWindow::customContextMenuRequested);
    connect(callTree, &QTreeWidget::itemExpanded, this, &CallGraphWindow::itemExpanded);
    connect(callTree, &QTreeWidget::itemSelectionChanged, this, &CallGraphWindow::itemSelectionChanged);
    // Opening or closing a row by its indicator changes which of Collapse and Expand applies.
    connect(callTree, &QTreeWidget::itemCollapsed, this, &CallGraphWindow::itemSelectionChanged);
    connect(callTree, &QTreeWidget::itemDoubleClicked, this, &CallGraphWindow::itemDoubleClicked);
    setTreeWidget(callTree);
}

QString CallGraphWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Browse") ? QStringLiteral("*DockRightMiddle") : QStringLiteral("DockRightMiddle");
}

CorvelTreeWidget *CallGraphWindow::tree() const
{
    return callTree;
}

CallGraphWindow::~CallGraphWindow()
{
    clearGraph();
}

void CallGraphWindow::clearGraph()
{
    if (objectFile)
        if (auto *main = owningMainWindow(this))
            main->deleteObjectFileInterface(objectFile);
    // Nulled because rebuild and the destructor come here again, and the same reader must not be
    // deleted twice.
    objectFile = nullptr;
    emptyTree();
}

void CallGraphWindow::emptyTree()
{
    {
        // The selection goes with rows already being deleted: the commands follow afterwards.
        const QSignalBlocker quiet(callTree);
        callTree->clear();
    }
    itemSelectionChanged();
}

void CallGraphWindow::markOutOfDate()
{
    contents.invalidate();
}

void CallGraphWindow::ensureBuilt()
{
    contents.updateIfStale();
}

void CallGraphWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    ensureBuilt();
}

void CallGraphWindow::rebuild()
{
    clearGraph();
    auto *main = owningMainWindow(this);
    objectFile = main ? main->activeProjectExecutable(false) : nullptr;
    if (!objectFile)
        return;
    // The source is needed only while the tree is built. The reader behind it stays open, as the
    // rows go on using its symbols for names, files and addresses.
    CallGraphObjectFile source(objectFile);
    rebuild(&source);
}

void CallGraphWindow::rebuild(CallGraphSource *source)
{
    emptyTree();
    callTree->setUpdatesEnabled(false);
    // With sorting on, rows would be placed by the sort as they arrive. Switching it on again at
    // the end sorts the finished tree once.
    callTree->setSortingEnabled(false);
    // A false answer only changes the text of the empty tree; the loop below still runs until the
    // source returns a null root.
    if (!source->beginCallGraph(windowSettingList("Environment/Stack Usage/Ignore Symbols")))
        callTree->setEmptyMessage(source->callGraphError(), 0xF21, -1);
    itemBySymbol.clear();
    QList<QTreeWidgetItem *> roots;
    while (SymbolInformation *symbol = source->nextCallGraphRoot()) {
        auto *root = new CallGraphListViewItem(symbol, CallGraphListViewItem::Root);
        addCallees(source, root, 0);
        if (root->sumFrameSize == 0)
            delete root;
        else
            roots << root;
    }
    // The subtrees are complete by now, so the tree sees one insertion instead of one for each
    // row.
    callTree->insertTopLevelItems(0, roots);
    // The map's pointers are good only as long as the rows are, and the next emptyTree deletes
    // those.
    itemBySymbol.clear();
    callTree->setUpdatesEnabled(true);
    callTree->setSortingEnabled(true);
}

// Adds a row below parent for each call and returns the stack the parent's function needs: its own
// frame plus the largest sum among its callees, not their total, since only one of the calls is
// active at a time. With an own frame of 32 and callees needing 100 and 60 the result is 132. An
// own size of -1 counts as unknown and adds nothing, which leaves 100.
uint32_t CallGraphWindow::addCallees(CallGraphSource *source, CallGraphListViewItem *parent, int depth)
{
    if (depth > kMaxDepth)
        return 0;
    uint32_t result = 0;
    for (const CallGraphCall &call : source->callees(parent->symbol, depth)) {
        auto *row = new CallGraphListViewItem(call.callee, CallGraphListViewItem::Function);
        parent->addChild(row);
        row->callSiteAddress = uint32_t(call.address);
        row->callSiteFile = call.file;
        row->callSiteLine = call.line;
        auto registered = itemBySymbol.find(call.callee->address());
        // The function has a finished row already: its sum is taken over and its subtree is not
        // walked again. Without this, a function reached by many paths would have its whole
        // subtree built once for each of them.
        if (registered != itemBySymbol.end()) {
            CallGraphListViewItem *built = registered->second;
            setRowSizes(row, uint32_t(built->sumFrameSize));
            if (built->childCount() > 0) {
                row->linkedItem = built;
                // The row has no children yet, so the indicator has to be forced. Without it the
                // user would have nothing to open, and itemExpanded would not get to copy the
                // subtree.
                row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            }
            result = std::max(result, uint32_t(built->sumFrameSize));
            continue;
        }
        // A function is registered only after its own recursion returns, so a call back into one
        // still being built gets past the lookup above and must be caught here. If main calls a, a
        // calls b and b calls a, the last row matches the first a on the way up; it is marked and
        // adds nothing to the sum. The walk starts at parent because row would match itself.
        bool cycle = false;
        for (QTreeWidgetItem *up = parent; up && !cycle; up = up->parent())
            cycle = static_cast<CallGraphListViewItem *>(up)->symbol->address() == call.callee->address();
        if (cycle)
            row->setText(0, call.callee->name() + QStringLiteral(" (cycle detected)"));
        else
            result = std::max(result, addCallees(source, row, depth + 1));
        // A cycle row carries no subtree: only complete rows stand for their function elsewhere.
        if (!cycle)
            itemBySymbol.emplace(call.callee->address(), row);
    }
    if (parent->symbol->stackUsage() != -1)
        result += uint32_t(parent->symbol->stackUsage());
    // Only now is the largest callee known, so a row gets its sizes after all rows below it.
    setRowSizes(parent, result);
    return result;
}

void CallGraphWindow::setRowSizes(CallGraphListViewItem *row, uint32_t sum)
{
    row->sumFrameSize = sum;
    if (const int own = row->symbol->stackUsage(); own != -1)
        row->setText(1, formatGroupedNumber(own) + QLatin1Char(' '));
    row->setText(2, formatGroupedNumber(sum) + QLatin1Char(' '));
}

// Appends a copy of child without its children. linkedItem stays null on the copy, because the
// caller goes on to fill it from the linked row directly. The text of column 0 is copied rather
// than taken from the symbol, so that a cycle row keeps its note.
CallGraphListViewItem *CallGraphWindow::copyRow(CallGraphListViewItem *destination, CallGraphListViewItem *child)
{
    auto *copy = new CallGraphListViewItem(child->symbol, CallGraphListViewItem::Function);
    destination->addChild(copy);
    copy->setText(0, child->text(0));
    copy->callSiteAddress = child->callSiteAddress;
    copy->callSiteFile = child->callSiteFile;
    copy->callSiteLine = child->callSiteLine;
    // The copy shows what its row shows: a cycle row has no sizes to show.
    copy->sumFrameSize = child->sumFrameSize;
    copy->setText(1, child->text(1));
    copy->setText(2, child->text(2));
    return copy;
}

// Copies the rows below source, following links, but the children of each function only once in
// one materialise. If the opened function calls g and h, and both call k, then k's children are
// copied below g's k, while h's k stays a row with sizes and no children. Without the set, shared
// functions would be copied again for every path and the tree could grow very large.
void CallGraphWindow::copyCallGraphChildren(CallGraphListViewItem *destination, CallGraphListViewItem *source)
{
    if (!expandedFunctions.insert(source->symbol).second)
        return;
    for (int i = 0; i < source->childCount(); ++i) {
        auto *child = static_cast<CallGraphListViewItem *>(source->child(i));
        copyCallGraphChildren(copyRow(destination, child), child->linkedItem ? child->linkedItem : child);
    }
}

void CallGraphWindow::materialise(CallGraphListViewItem *item)
{
    CallGraphListViewItem *linked = item->linkedItem;
    // Cleared first, because a set link is what makes itemExpanded and setExpandedRecursively
    // copy; a row must receive its children only once.
    item->linkedItem = nullptr;
    expandedFunctions.clear();
    // The opened function counts as expanded from the start, so a row for it further down gets no
    // children of its own.
    expandedFunctions.insert(linked->symbol);
    for (int i = 0; i < linked->childCount(); ++i) {
        auto *child = static_cast<CallGraphListViewItem *>(linked->child(i));
        copyCallGraphChildren(copyRow(item, child), child->linkedItem ? child->linkedItem : child);
    }
    // Real children now decide whether the indicator shows, in place of the one addCallees forced.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Linked subtrees are copied here on first opening, so the memory is spent only on rows somebody
// looks into.
void CallGraphWindow::itemExpanded(QTreeWidgetItem *item)
{
    auto *row = dynamic_cast<CallGraphListViewItem *>(item);
    if (row && row->linkedItem)
        materialise(row);
    itemSelectionChanged();
}

void CallGraphWindow::setExpandedRecursively(QTreeWidgetItem *item, bool expand)
{
    auto *row = dynamic_cast<CallGraphListViewItem *>(item);
    // The copy has to be made before the loop below, which then opens the new children as well.
    // When collapsing, a link is left alone, since nothing has been built beneath it.
    if (expand && row && row->linkedItem)
        materialise(row);
    if (item->treeWidget())
        item->setExpanded(expand);
    for (int i = 0; i < item->childCount(); ++i)
        setExpandedRecursively(item->child(i), expand);
}

void CallGraphWindow::collapse()
{
    if (QTreeWidgetItem *item = callTree->currentItem())
        setExpandedRecursively(item, false);
    itemSelectionChanged();
}

void CallGraphWindow::expand()
{
    if (QTreeWidgetItem *item = callTree->currentItem())
        setExpandedRecursively(item, true);
    itemSelectionChanged();
}

CallGraphListViewItem *CallGraphWindow::currentRow() const
{
    return dynamic_cast<CallGraphListViewItem *>(callTree->currentItem());
}

// Works from the current row, which may be none; then everything it controls is disabled. A row
// without children counts as closed, so Expand is enabled for it. The slots that open or close
// rows call this too, because doing so leaves the selection as it was.
void CallGraphWindow::itemSelectionChanged()
{
    CallGraphListViewItem *row = currentRow();
    collapseCommand->setEnabled(row && row->isExpanded());
    expandCommand->setEnabled(row && !row->isExpanded());
    deepestPath->setEnabled(row && !row->parent());
}

void CallGraphWindow::showLargest(bool on)
{
    // Climbs to the root, so that a current row anywhere in a tree stands for the whole of it.
    QTreeWidgetItem *current = callTree->currentItem();
    while (current && current->parent())
        current = current->parent();
    if (!on) {
        // The iterator also visits hidden rows and rows below closed ones, so everything hidden
        // earlier comes back, even if another root is current by now.
        for (QTreeWidgetItemIterator it(callTree); *it; ++it)
            (*it)->setHidden(false);
        if (current)
            current->setExpanded(false);
        return;
    }
    if (!current)
        return;
    for (int i = 0; i < callTree->topLevelItemCount(); ++i)
        callTree->topLevelItem(i)->setHidden(callTree->topLevelItem(i) != current);
    // Opening the kept callee copies in a shared subtree, so the path goes on through it.
    for (QTreeWidgetItem *level = current; level->childCount() > 0;) {
        // Of equal sums the first in tree order wins: with 40, 96 and 96 the second row is kept.
        // Each round goes one level down, and the walk ends at a row without children.
        CallGraphListViewItem *largest = nullptr;
        for (int i = 0; i < level->childCount(); ++i) {
            level->child(i)->setHidden(true);
            auto *child = dynamic_cast<CallGraphListViewItem *>(level->child(i));
            if (child && (!largest || child->sumFrameSize > largest->sumFrameSize))
                largest = child;
        }
        if (!largest)
            break;
        largest->setHidden(false);
        largest->setExpanded(true);
        level = largest;
    }
    // The root is opened last, when the levels below it are already reduced to the one path.
    current->setExpanded(true);
}

void CallGraphWindow::exportAsText()
{
    ListViewPrinter::exportAsText(QStringLiteral("Symbols"));
}

// A root is recognised by call-site fields still at their defaults, address 0 and line -1. Other
// rows go to showCallSite, which ignores the null row of a failed cast.
void CallGraphWindow::itemDoubleClicked(QTreeWidgetItem *item, int)
{
    auto *row = dynamic_cast<CallGraphListViewItem *>(item);
    // A root was called from nowhere the graph knows: its own definition is what there is to show.
    if (row && row->callSiteAddress == 0 && row->callSiteLine == -1)
        showSourceLine(Path(row->symbol->fileName()), row->symbol->line());
    else
        showCallSite(row);
}

void CallGraphWindow::goToDefinition()
{
    if (CallGraphListViewItem *row = currentRow())
        showSourceLine(Path(row->symbol->fileName()), row->symbol->line());
}

void CallGraphWindow::showSourceLine(const Path &file, int line)
{
    auto *main = owningMainWindow(this);
    if (!main || file.isEmpty())
        return;
    // The debug information's name of the file, found through the source search map.
    if (CodeEdit *editor = main->showSourceLocation(QString(), file)) {
        main->activateEditor(editor);
        editor->gotoLine(line, -1);
    }
}

void CallGraphWindow::locateDisassembly()
{
    CallGraphListViewItem *row = currentRow();
    if (auto *main = owningMainWindow(this); row && main)
        main->locateDisassembly(row->symbol->address());
}

void CallGraphWindow::locateCallSite()
{
    showCallSite(currentRow());
}

void CallGraphWindow::showCallSite(CallGraphListViewItem *row)
{
    auto *main = owningMainWindow(this);
    if (!row || !main)
        return;
    // A call known by address alone still leads somewhere: to its instruction instead of its
    // source line.
    if (row->callSiteLine == -1)
        main->locateDisassembly(row->callSiteAddress);
    else
        showSourceLine(row->callSiteFile, row->callSiteLine);
}

void CallGraphWindow::locateDisassemblyCallSite()
{
    CallGraphListViewItem *row = currentRow();
    // Address 0 stands for no call site, as in a root's row.
    if (auto *main = owningMainWindow(this); row && main && row->callSiteAddress != 0)
        main->locateDisassembly(row->callSiteAddress);
}

void CallGraphWindow::fillContextMenu(QMenu *menu)
{
    CallGraphListViewItem *row = currentRow();
    if (!row)
        return;
    for (CorvelAction *command : {definitionCommand, collapseCommand, expandCommand})
        command->addTo(menu);
    menu->addAction(QStringLiteral("Go To Disassembly"), this, &CallGraphWindow::locateDisassembly);
    // The entries follow what the row knows. A root, with line -1 and address 0, gets neither of
    // the two call-site entries; a call without line information gets only the disassembly one.
    if (row->callSiteLine != -1)
        menu->addAction(QStringLiteral("Go To Call Site"), this, &CallGraphWindow::locateCallSite);
    if (row->callSiteAddress != 0)
        menu->addAction(QStringLiteral("Go To Disassembly Call Site"), this, &CallGraphWindow::locateDisassemblyCallSite);
}

void CallGraphWindow::customContextMenuRequested(const QPoint &position)
{
    CorvelPopupMenu menu(this, nullptr);
    fillContextMenu(&menu);
    // Without a current row nothing was added, and an empty menu must not pop up.
    if (menu.isEmpty())
        return;
    clearShortcuts(&menu);
    // The position is relative to the viewport, not to the tree with its header. The second
    // argument makes the menu open with its first entry at the pointer.
    menu.exec(callTree->viewport()->mapToGlobal(position), menu.actions().value(0));
}
