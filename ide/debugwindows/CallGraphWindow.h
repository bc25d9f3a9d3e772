#pragma once
// "Stack Usage": the static call tree of the active project's program, one top-level row per root
// function, each row with its own frame size and the stack its deepest call path needs. A function
// whose subtree was built once stands for it elsewhere until that row is opened.
#include <gui/lists/ListViewPrinter.h>
#include "VisibleRefresh.h"

#include <gui/shell/CorvelDockWindow.h>

#include <map>
#include <memory>
#include <set>

class CallGraphListViewItem;
class CallGraphSource;
class CallGraphWindowTreeWidget;
class Path;
class CorvelAction;
class CorvelTreeWidget;
class ObjectFileInterface;
class QAction;
class QMenu;
class QPoint;
class QToolButton;
class QTreeWidgetItem;
class SymbolInformation;

class CallGraphWindow : public CorvelDockWindow, public ListViewPrinter
{
    Q_OBJECT

public:
    CallGraphWindow(const QString &caption, const QIcon &icon, const char *windowName, QWidget *parent,
                    const char *name, Qt::WindowFlags flags = {});
    ~CallGraphWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    CorvelTreeWidget *tree() const;
    CorvelAction *goToDefinitionAction() const { return definitionCommand; }
    CorvelAction *collapseAction() const { return collapseCommand; }
    CorvelAction *expandAction() const { return expandCommand; }
    CorvelAction *exportAction() const { return exportCommand; }
    QToolButton *deepestPathButton() const { return deepestPath; }

    // Releases the reader and empties the tree.
    void clearGraph();
    // Marks the tree out of date; a visible window rebuilds at once, a hidden one when next shown.
    void markOutOfDate();
    void ensureBuilt();
    // From the active project's executable, or from the source a test hands in.
    void rebuild();
    void rebuild(CallGraphSource *source);
    uint32_t addCallees(CallGraphSource *source, CallGraphListViewItem *item, int depth);
    // Column 1 the row's own frame size when known (left as it is otherwise), column 2 the sum;
    // both grouped, with a blank after.
    static void setRowSizes(CallGraphListViewItem *row, uint32_t sum);
    void setExpandedRecursively(QTreeWidgetItem *item, bool expand);
    bool isBuilt() const { return contents.isCurrent(); }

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
    // On: only the current top-level row, and below it at each level only the callee with the
    // largest sum frame size, opened; off: every row again, the current one closed.
    void showLargest(bool on);
    // With rows, the tree as text in a new editor titled after "Symbols".
    void exportAsText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void emptyTree();
    void materialise(CallGraphListViewItem *item);
    void copyCallGraphChildren(CallGraphListViewItem *destination, CallGraphListViewItem *source);
    CallGraphListViewItem *copyRow(CallGraphListViewItem *destination, CallGraphListViewItem *child);

    CallGraphListViewItem *currentRow() const;
    // The call site of the row: its source line, or its address where it has no line.
    void showCallSite(CallGraphListViewItem *row);
    void showSourceLine(const Path &file, int line);

    CallGraphWindowTreeWidget *callTree;
    CorvelAction *definitionCommand, *collapseCommand, *expandCommand, *exportCommand;
    QToolButton *deepestPath;
    ObjectFileInterface *objectFile = nullptr;
    // Functions by start address, during a rebuild only.
    std::map<uint64_t, CallGraphListViewItem *> itemBySymbol;
    std::set<SymbolInformation *> expandedFunctions;
    VisibleRefresh contents{this, [this] { rebuild(); }, false};
};
