#include "CallGraphWindow.h"
#include "OwningMainWindow.h"
#include "CallGraphListViewItem.h"
#include "CallGraphSource.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <settings/ObjectFileInformation.h>

#include <QAction>
#include <QBoxLayout>
#include <QMenu>

namespace {

constexpr int kMaxDepth = 100;

} // namespace

CallGraphWindow::CallGraphWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Stack &Usage"), QIcon(), "CallGraphWindow", parent, "$ide_stack_usage_window")
{
    const auto addCommand = [this](const QString &text, void (CallGraphWindow::*slot)()) {
        auto *action = new QAction(text, this);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, slot);
        dockToolbar()->addActionButton(action);
        return action;
    };
    definitionCommand = addCommand(QStringLiteral("Go To &Definition"), &CallGraphWindow::goToDefinition);
    collapseCommand = addCommand(QStringLiteral("Collapse"), &CallGraphWindow::collapse);
    expandCommand = addCommand(QStringLiteral("Expand"), &CallGraphWindow::expand);
    dockToolbar()->addStretch(100);
    callTree = new CorvelTreeWidget(this);
    callTree->setHeaderLabels({QStringLiteral("Call Path"), QStringLiteral("Frame Size"), QStringLiteral("Sum Frame Size")});
    callTree->setAllColumnsShowFocus(true);
    contentLayout()->addWidget(callTree, 100);
    callTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(callTree, &QTreeWidget::itemExpanded, this, &CallGraphWindow::itemExpanded);
    connect(callTree, &QTreeWidget::itemSelectionChanged, this, &CallGraphWindow::itemSelectionChanged);
    connect(callTree, &QTreeWidget::itemDoubleClicked, this, &CallGraphWindow::itemDoubleClicked);
    connect(callTree, &QWidget::customContextMenuRequested, this, &CallGraphWindow::customContextMenuRequested);
}

CallGraphWindow::~CallGraphWindow()
{
    clear();
}

void CallGraphWindow::clear()
{
    if (objectFile)
        if (auto *main = owningMainWindow(this))
            main->deleteObjectFileInterface(objectFile);
    objectFile = nullptr;
    callTree->clear();
}

void CallGraphWindow::markOutOfDate()
{
    built = false;
    if (isVisible())
        ensureBuilt();
}

void CallGraphWindow::ensureBuilt()
{
    if (built)
        return;
    rebuild();
    built = true;
}

void CallGraphWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    ensureBuilt();
}

void CallGraphWindow::rebuild()
{
    clear();
    auto *main = owningMainWindow(this);
    objectFile = main ? main->activeProjectExecutable(false) : nullptr;
    if (!objectFile)
        return;
    CallGraphObjectFile source(objectFile);
    rebuild(&source);
}

void CallGraphWindow::rebuild(CallGraphSource *source)
{
    callTree->clear();
    callTree->setUpdatesEnabled(false);
    callTree->setSortingEnabled(false);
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
    callTree->insertTopLevelItems(0, roots);
    itemBySymbol.clear();
    callTree->setUpdatesEnabled(true);
    callTree->setSortingEnabled(true);
}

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
        auto registered = itemBySymbol.find(call.callee->start());
        if (registered != itemBySymbol.end()) {
            CallGraphListViewItem *built = registered->second;
            row->setSizes(built->sumFrameSize);
            if (built->childCount() > 0) {
                row->linkedItem = built;
                row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            }
            result = std::max(result, built->sumFrameSize);
            continue;
        }
        bool cycle = false;
        for (QTreeWidgetItem *up = parent; up && !cycle; up = up->parent())
            cycle = static_cast<CallGraphListViewItem *>(up)->symbol->start() == call.callee->start();
        if (cycle)
            row->setText(0, call.callee->name() + QStringLiteral(" (cycle detected)"));
        else
            result = std::max(result, addCallees(source, row, depth + 1));
        // A cycle row carries no subtree: only complete rows stand for their function elsewhere.
        if (!cycle)
            itemBySymbol.emplace(call.callee->start(), row);
    }
    if (parent->symbol->stackUsage() != -1)
        result += uint32_t(parent->symbol->stackUsage());
    parent->setSizes(result);
    return result;
}

CallGraphListViewItem *CallGraphWindow::copyRow(CallGraphListViewItem *destination, CallGraphListViewItem *child)
{
    auto *copy = new CallGraphListViewItem(child->symbol, CallGraphListViewItem::Function);
    destination->addChild(copy);
    copy->setText(0, child->text(0));
    copy->callSiteAddress = child->callSiteAddress;
    copy->callSiteFile = child->callSiteFile;
    copy->callSiteLine = child->callSiteLine;
    copy->setSizes(child->sumFrameSize);
    return copy;
}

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
    item->linkedItem = nullptr;
    expandedFunctions.clear();
    expandedFunctions.insert(linked->symbol);
    for (int i = 0; i < linked->childCount(); ++i) {
        auto *child = static_cast<CallGraphListViewItem *>(linked->child(i));
        copyCallGraphChildren(copyRow(item, child), child->linkedItem ? child->linkedItem : child);
    }
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CallGraphWindow::itemExpanded(QTreeWidgetItem *item)
{
    auto *row = dynamic_cast<CallGraphListViewItem *>(item);
    if (row && row->linkedItem)
        materialise(row);
}

void CallGraphWindow::setExpandedRecursively(QTreeWidgetItem *item, bool expand)
{
    auto *row = dynamic_cast<CallGraphListViewItem *>(item);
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

void CallGraphWindow::itemSelectionChanged()
{
    CallGraphListViewItem *row = currentRow();
    definitionCommand->setEnabled(row && !row->symbol->sourceFile().isEmpty());
    const bool opens = row && (row->childCount() > 0 || row->linkedItem);
    collapseCommand->setEnabled(opens);
    expandCommand->setEnabled(opens);
}

void CallGraphWindow::itemDoubleClicked(QTreeWidgetItem *item, int)
{
    auto *row = dynamic_cast<CallGraphListViewItem *>(item);
    if (row && row->callSiteLine != -1)
        locateCallSite();
    else
        goToDefinition();
}

void CallGraphWindow::goToDefinition()
{
    CallGraphListViewItem *row = currentRow();
    auto *main = owningMainWindow(this);
    if (row && main && !row->symbol->sourceFile().isEmpty())
        main->locateTextEditor(Path(row->symbol->sourceFile()), 0, row->symbol->line());
}

void CallGraphWindow::locateDisassembly()
{
    CallGraphListViewItem *row = currentRow();
    if (auto *main = owningMainWindow(this); row && main)
        main->locateDisassembly(row->symbol->start());
}

void CallGraphWindow::locateCallSite()
{
    CallGraphListViewItem *row = currentRow();
    if (auto *main = owningMainWindow(this); row && main && row->callSiteLine != -1)
        main->locateTextEditor(row->callSiteFile, 0, row->callSiteLine);
}

void CallGraphWindow::locateDisassemblyCallSite()
{
    CallGraphListViewItem *row = currentRow();
    if (auto *main = owningMainWindow(this); row && main && row->callSiteAddress != 0)
        main->locateDisassembly(row->callSiteAddress);
}

void CallGraphWindow::fillContextMenu(QMenu *menu)
{
    CallGraphListViewItem *row = currentRow();
    if (!row)
        return;
    menu->addAction(definitionCommand);
    menu->addAction(collapseCommand);
    menu->addAction(expandCommand);
    menu->addAction(QStringLiteral("Go To Disassembly"), this, &CallGraphWindow::locateDisassembly);
    if (row->callSiteLine != -1)
        menu->addAction(QStringLiteral("Go To Call Site"), this, &CallGraphWindow::locateCallSite);
    if (row->callSiteAddress != 0)
        menu->addAction(QStringLiteral("Go To Disassembly Call Site"), this, &CallGraphWindow::locateDisassemblyCallSite);
}

void CallGraphWindow::customContextMenuRequested(const QPoint &position)
{
    QMenu menu(this);
    fillContextMenu(&menu);
    if (!menu.isEmpty())
        menu.exec(callTree->viewport()->mapToGlobal(position));
}
