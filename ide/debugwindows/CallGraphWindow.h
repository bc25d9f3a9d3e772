#pragma once
// "Stack Usage": the static call tree of the active project's program, one top-level row per root
// function, each row with its own frame size and the stack its deepest call path needs. A function
// whose subtree was built once stands for it elsewhere until that row is opened.
#include <gui/shell/CorvelDockWindow.h>

#include <map>
#include <memory>
#include <set>

class CallGraphListViewItem;
class CallGraphSource;
class CorvelTreeWidget;
class ObjectFileInterface;
class QAction;
class QMenu;
class QPoint;
class QTreeWidgetItem;
class SymbolInformation;

class CallGraphWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit CallGraphWindow(QWidget *parent);
    ~CallGraphWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    CorvelTreeWidget *tree() const { return callTree; }

    // Releases the reader and empties the tree.
    void clear();
    // Marks the tree out of date; a visible window rebuilds at once, a hidden one when next shown.
    void invalidate() { markOutOfDate(); }
    void markOutOfDate();
    void ensureBuilt();
    // From the active project's executable, or from the source a test hands in.
    void rebuild();
    void rebuild(CallGraphSource *source);
    uint32_t addCallees(CallGraphSource *source, CallGraphListViewItem *item, int depth);
    void setExpandedRecursively(QTreeWidgetItem *item, bool expand);
    bool isBuilt() const { return built; }

    // The entries of the current row's context menu; none without a current row.
    void fillContextMenu(QMenu *menu);

public slots:
    void customContextMenuRequested(const QPoint &position);
    void itemExpanded(QTreeWidgetItem *item);
    void itemSelectionChanged();
    void itemDoubleClicked(QTreeWidgetItem *item, int column);
    void collapse();
    void expand();
    void goToDefinition();
    void locateDisassembly();
    void locateCallSite();
    void locateDisassemblyCallSite();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void materialise(CallGraphListViewItem *item);
    void copyCallGraphChildren(CallGraphListViewItem *destination, CallGraphListViewItem *source);
    CallGraphListViewItem *copyRow(CallGraphListViewItem *destination, CallGraphListViewItem *child);

    CallGraphListViewItem *currentRow() const;

    CorvelTreeWidget *callTree;
    QAction *definitionCommand, *collapseCommand, *expandCommand;
    ObjectFileInterface *objectFile = nullptr;
    // Functions by start address, during a rebuild only.
    std::map<uint64_t, CallGraphListViewItem *> itemBySymbol;
    std::set<SymbolInformation *> expandedFunctions;
    bool built = false;
};
