#pragma once
// The symbol browser: the symbols of the active project's executable, or of the files loaded into
// the debugger, in a tree grouped by section, source file or kind, or sorted by name, with the
// columns the display settings show, a filter, and commands on the chosen symbol.
#include "VisibleRefresh.h"

#include <gui/lists/ListViewPrinter.h>
#include <gui/shell/CorvelDockWindow.h>

#include <QList>
#include <QMap>

#include <memory>
#include <vector>

class CorvelAction;
class CorvelComboBox;
class CorvelPopupMenu;
class CorvelToolButton;
class CorvelTreeWidget;
class EnvironmentPropertyValue;
class ObjectFileInterface;
class PropertyClass;
class PropertyValueList;
class Q3ActionGroup;
class QTreeWidgetItem;
class SearchBox;
class SymbolInformation;
class SymbolsListViewItem;

class SymbolsWindow : public CorvelDockWindow, public ListViewPrinter
{
    Q_OBJECT

public:
    // The values of "Environment/Symbol Browser/Grouping".
    enum Grouping { BySection, BySourceFile, ByType, Alphabetical };

    SymbolsWindow(const QString &caption, const QIcon &icon, const char *windowName, QWidget *parent,
                  const char *name, Qt::WindowFlags flags = {});
    ~SymbolsWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    CorvelTreeWidget *tree() const { return symbolTree; }
    CorvelComboBox *executables() const { return executableCombo; }
    SearchBox *filterBox() const { return filter; }
    CorvelAction *groupingAction(int mode) const;
    CorvelToolButton *groupButton() const { return groupTool; }
    CorvelToolButton *columnsButton() const { return columnsTool; }
    CorvelPopupMenu *columnsMenu() const { return columnsPopup; }
    // The nine column actions in column order, then "All" and "None".
    CorvelAction *columnAction(int field) const;
    CorvelAction *goToDefinitionAction() const { return goToDefinitionCommand; }
    CorvelAction *goToDisassemblyAction() const { return goToDisassemblyCommand; }
    CorvelAction *exportAction() const { return exportCommand; }
    CorvelAction *findInProjectAction() const { return findInProjectCommand; }
    CorvelAction *findInSolutionAction() const { return findInSolutionCommand; }
    bool isBuilt() const { return contents.isCurrent(); }

    // The column that shows the field kind, 0 when it is hidden; the rows read the one window's table.
    static int columnOfField(int kind);

    // Marks the tree stale: a visible window rebuilds at once, a hidden one when next shown.
    void refresh();
    void ensureBuilt();
    // The solution closed: no tree, no executables.
    void clearAll();
    // Files a symbol under the group the grouping gives it, or at the top level; null when it is left out.
    SymbolsListViewItem *addSymbol(SymbolInformation *symbol);
    SymbolsListViewItem *groupItem(const QString &name, const QIcon &icon);
    // The group row of the name, or null.
    SymbolsListViewItem *findGroup(const QString &name) const { return groupMap.value(name); }
    // The collected top-level rows go into the tree at once, sorted by name.
    void insertCollectedRows();
    // Each group row but "(Unknown)" shows the code, data and const sums of its symbols.
    void updateGroupTotals();
    // The values the properties dialog shows for a symbol row; empty for a row without a symbol.
    std::unique_ptr<PropertyValueList> symbolPropertyValues(const SymbolsListViewItem *row) const;
    // The context menu of the current row, as a right click shows it; null without a symbol row.
    CorvelPopupMenu *createContextMenu();

public slots:
    void update();
    void find();
    // With an executable shown, the tree's rows as text in a new editor titled after "Symbols".
    void exportAsText();
    void groupByType();
    void groupBySection();
    void groupBySourceFile();
    void groupByNone();
    void cycleGroupByType();
    void settingChanged(const QString &key);
    void columnDisplayChanged();
    void findInSolution();
    void findInProject();
    void setUpColumns();
    void setUpGrouping();
    void popUpColumnsMenu();
    void setExpressionBreakpoint();
    void addToWatch();
    void locateMemory();
    void locateDisassembly();
    void noColumns();
    void allColumns();
    void itemSelectionChanged();
    void goToDefinition();
    void customContextMenuRequested(const QPoint &position);
    void properties();
    void executableSelected(int index);
    void itemExpanded(QTreeWidgetItem *item);
    void itemCollapsed(QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createActions(QWidget *mainWindow);
    void createPropertyClasses();
    PropertyClass *propertyClass(const char *name, const char *shortText) const;
    int groupingMode() const;
    void setGrouping(int mode);
    void setAllColumns(bool on);
    void findInFiles(int context);
    SymbolsListViewItem *currentRow() const;
    SymbolInformation *currentSymbol() const;
    void releaseExecutables();

    EnvironmentPropertyValue *columnSettings[9] = {};
    CorvelTreeWidget *symbolTree;
    CorvelComboBox *executableCombo;
    CorvelToolButton *groupTool;
    CorvelToolButton *columnsTool;
    CorvelPopupMenu *columnsPopup;
    Q3ActionGroup *groupingGroup;
    CorvelAction *groupingActions[4] = {};
    SearchBox *filter;
    CorvelAction *columnActions[11] = {};
    CorvelAction *goToDefinitionCommand, *goToDisassemblyCommand, *exportCommand;
    CorvelAction *findInSolutionCommand, *findInProjectCommand;
    bool changingColumns = false;
    QString filterText;
    std::vector<std::unique_ptr<PropertyClass>> propertyClasses;
    VisibleRefresh contents{this,
                            [this] {
                                setUpGrouping();
                                setUpColumns();
                                update();
                            },
                            false};
    QList<ObjectFileInterface *> readers;
    QMap<QString, SymbolsListViewItem *> groupMap;
    QList<QTreeWidgetItem *> collectedRows;
    QIcon sectionIcon, unknownIcon, expandedGroupIcon, collapsedGroupIcon;
};
