#pragma once
// The symbol browser: the symbols of the active project's executable in a tree, grouped by
// section, source file or type, or sorted by name, with the columns the display options show.
#include <gui/shell/CorvelDockWindow.h>

#include <QList>

class CorvelTreeWidget;
class QAction;
class QActionGroup;
class QComboBox;
class QTreeWidgetItem;
class QToolButton;
class ObjectFileInterface;
class SearchBox;
class SymbolInformation;
class SymbolsListViewItem;

class SymbolsWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    enum Grouping { BySection, BySourceFile, ByType, Alphabetical };

    explicit SymbolsWindow(QWidget *parent);
    ~SymbolsWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockLeft"); }
    CorvelTreeWidget *tree() const { return symbolTree; }
    QComboBox *executables() const { return executableCombo; }
    QAction *groupingAction(int mode) const;
    QToolButton *groupButton() const { return groupTool; }
    QAction *goToDefinitionAction() const { return goToDefinitionCommand; }
    const QList<SymbolsListViewItem *> &groups() const { return groupRows; }

    // The column that shows the field kind, 0 when it is hidden; the rows read the one window's table.
    static int columnOfField(int kind);

    // Empties the tree and the hidden executables box and releases the reader with the rows.
    void clear();
    void setUpColumns();
    void setUpGrouping();
    void updateGroupTotals();
    // Adds a symbol's row under the group the grouping mode gives it.
    SymbolsListViewItem *addSymbol(SymbolInformation *symbol);

public slots:
    // Rebuilds the tree from the active project's executable.
    void refresh();
    void settingChanged(const QString &key);
    void itemExpanded(QTreeWidgetItem *item);
    void itemCollapsed(QTreeWidgetItem *item);
    void find();
    void itemSelectionChanged();
    void goToDefinition();
    void locateDisassembly();
    // With an executable shown, the tree's rows as text in a new editor titled after "Symbols".
    void exportAsText();

private:
    int groupingMode() const;
    SymbolsListViewItem *groupRow(const QString &name);

    CorvelTreeWidget *symbolTree;
    QComboBox *executableCombo;
    SearchBox *filter;
    QToolButton *groupTool;
    QActionGroup *groupingGroup;
    QAction *groupingActions[4] = {};
    QAction *findInProjectCommand, *findInSolutionCommand, *goToDefinitionCommand, *exportCommand;
    QList<SymbolsListViewItem *> groupRows;
    // The reader whose symbols the rows show, released when the tree is emptied.
    ObjectFileInterface *objectFile = nullptr;
    QIcon expandedGroupIcon, collapsedGroupIcon;
};
