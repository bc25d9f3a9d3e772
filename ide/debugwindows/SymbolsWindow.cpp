#include "SymbolsWindow.h"

#include "SymbolsListViewItem.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/ListViewPrinter.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentSettings.h>
#include <widget/CodeEdit.h>

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QMap>
#include <QPainter>
#include <QToolButton>

namespace {
const char *const groupingKey = "Environment/Symbol Browser/Grouping";
const char *const displayPrefix = "Environment/Symbol Browser/Display";

const struct
{
    const char *header, *option;
} fields[SymbolsListViewItem::FieldCount] = {
    {"Value", "Environment/Symbol Browser/Display Value"},
    {"Range", "Environment/Symbol Browser/Display Range"},
    {"Size", "Environment/Symbol Browser/Display Size"},
    {"Section", "Environment/Symbol Browser/Display Section"},
    {"Type", "Environment/Symbol Browser/Display Type"},
    {"Frame Size", "Environment/Symbol Browser/Display Frame Size"},
    {"Code", "Environment/Symbol Browser/Display Code"},
    {"Data", "Environment/Symbol Browser/Display Data"},
    {"Const", "Environment/Symbol Browser/Display Const"},
};
const char *const groupingNames[4] = {"Group By Section", "Group By Source File", "Group By Type",
                                      "Sort Alphabetically"};

int fieldColumns[SymbolsListViewItem::FieldCount] = {};

QIcon squareIcon(const QColor &colour, bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker(140));
    painter.setBrush(open ? colour.lighter(130) : colour);
    painter.drawRect(QRect(2, open ? 5 : 3, 11, open ? 8 : 10));
    return QIcon(pixmap);
}
} // namespace

SymbolsWindow::SymbolsWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("S&ymbol Browser"), QIcon(), "SymbolBrowserWindow", parent,
                       "SymbolBrowserWindow"),
      expandedGroupIcon(squareIcon(QColor(220, 180, 60), true)), collapsedGroupIcon(squareIcon(QColor(220, 180, 60), false))
{
    auto *bar = new QHBoxLayout;
    executableCombo = new QComboBox(this);
    executableCombo->hide();
    filter = new SearchBox(this, "symbols-filter", SearchBox::ClearButton);
    filter->setHintText(QStringLiteral("Search Symbols"));
    groupTool = new QToolButton(this);
    groupTool->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(executableCombo);
    bar->addWidget(filter, 100);
    bar->addWidget(groupTool);
    contentLayout()->addLayout(bar);
    symbolTree = new CorvelTreeWidget(this);
    symbolTree->setSortingEnabled(true);
    symbolTree->sortByColumn(0, Qt::AscendingOrder);
    contentLayout()->addWidget(symbolTree, 100);

    groupingGroup = new QActionGroup(this);
    groupingGroup->setExclusive(true);
    const QColor colours[4] = {QColor(190, 120, 0), QColor(0, 120, 190), QColor(120, 60, 170), QColor(90, 90, 90)};
    for (int mode = 0; mode < 4; ++mode) {
        QAction *action = groupingGroup->addAction(squareIcon(colours[mode], false), QLatin1String(groupingNames[mode]));
        action->setCheckable(true);
        groupingActions[mode] = action;
        groupTool->addAction(action);
        // Choosing a mode stores it; the setting's change sets the grouping up.
        connect(action, &QAction::triggered, this, [this, mode] {
            if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(groupingKey))) {
                value->setValue(QLatin1String(groupingNames[mode]));
                setUpGrouping();
                refresh();
            }
        });
    }
    findInProjectCommand = new QAction(QStringLiteral("Find in Project"), this);
    findInSolutionCommand = new QAction(QStringLiteral("Find in Solution"), this);
    goToDefinitionCommand = new QAction(QStringLiteral("Go To Definition"), this);
    connect(goToDefinitionCommand, &QAction::triggered, this, &SymbolsWindow::goToDefinition);
    exportCommand = new QAction(QStringLiteral("Export to Text Editor"), this);
    connect(exportCommand, &QAction::triggered, this, &SymbolsWindow::exportAsText);
    symbolTree->addActions({goToDefinitionCommand, findInProjectCommand, findInSolutionCommand, exportCommand});
    symbolTree->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(symbolTree, &QTreeWidget::itemExpanded, this, &SymbolsWindow::itemExpanded);
    connect(symbolTree, &QTreeWidget::itemCollapsed, this, &SymbolsWindow::itemCollapsed);
    connect(symbolTree, &QTreeWidget::itemSelectionChanged, this, &SymbolsWindow::itemSelectionChanged);
    connect(symbolTree, &QTreeWidget::itemDoubleClicked, this, &SymbolsWindow::goToDefinition);
    if (EnvironmentSettings *environment = EnvironmentSettings::current())
        connect(environment, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    setUpColumns();
    setUpGrouping();
    itemSelectionChanged();
}

SymbolsWindow::~SymbolsWindow()
{
    clear();
}

QAction *SymbolsWindow::groupingAction(int mode) const
{
    return mode >= 0 && mode < 4 ? groupingActions[mode] : nullptr;
}

int SymbolsWindow::columnOfField(int kind)
{
    return kind >= 0 && kind < SymbolsListViewItem::FieldCount ? fieldColumns[kind] : 0;
}

int SymbolsWindow::groupingMode() const
{
    // The option stores the mode's name; a number is taken as the mode itself.
    const QString text = windowSettingText(groupingKey, QLatin1String(groupingNames[BySection]));
    for (int mode = 0; mode < 4; ++mode)
        if (text == QLatin1String(groupingNames[mode]))
            return mode;
    bool ok = false;
    const int mode = text.toInt(&ok);
    return ok ? mode : -1;
}

void SymbolsWindow::setUpColumns()
{
    QStringList labels{QStringLiteral("Name")};
    for (int kind = 0; kind < SymbolsListViewItem::FieldCount; ++kind) {
        fieldColumns[kind] = windowSettingOn(fields[kind].option) ? labels.size() : 0;
        if (fieldColumns[kind])
            labels << QLatin1String(fields[kind].header);
    }
    symbolTree->setColumnCount(0);
    symbolTree->setHeaderLabels(labels);
}

void SymbolsWindow::setUpGrouping()
{
    const int mode = groupingMode();
    if (mode < BySection || mode > Alphabetical)
        return;
    groupTool->setIcon(groupingActions[mode]->icon());
    groupingActions[mode]->setChecked(true);
    symbolTree->setRootIsDecorated(mode != Alphabetical);
}

void SymbolsWindow::settingChanged(const QString &key)
{
    if (key == QLatin1String(groupingKey))
        setUpGrouping();
    else if (key.startsWith(QLatin1String(displayPrefix)))
        setUpColumns();
}

void SymbolsWindow::itemExpanded(QTreeWidgetItem *item)
{
    if (groupingMode() == ByType)
        item->setIcon(0, expandedGroupIcon);
}

void SymbolsWindow::itemCollapsed(QTreeWidgetItem *item)
{
    if (groupingMode() == ByType)
        item->setIcon(0, collapsedGroupIcon);
}

void SymbolsWindow::find()
{
    filter->clearAndFocus();
}

void SymbolsWindow::itemSelectionChanged()
{
    auto *row = dynamic_cast<SymbolsListViewItem *>(symbolTree->currentItem());
    findInProjectCommand->setEnabled(row);
    findInSolutionCommand->setEnabled(row);
    goToDefinitionCommand->setEnabled(row && row->symbol() && !row->symbol()->sourceFile().isEmpty());
}

void SymbolsWindow::goToDefinition()
{
    auto *row = dynamic_cast<SymbolsListViewItem *>(symbolTree->currentItem());
    if (!row || !row->symbol() || row->symbol()->sourceFile().isEmpty() || !corvelWindow)
        return;
    CodeEdit *editor = corvelWindow->showSourceLocation(executableCombo->currentText(), Path(row->symbol()->sourceFile()));
    if (!editor)
        return;
    corvelWindow->focusEdit(editor);
    editor->setCaretLine(row->symbol()->line() - 1);
}

void SymbolsWindow::locateDisassembly()
{
    auto *row = dynamic_cast<SymbolsListViewItem *>(symbolTree->currentItem());
    if (row && row->symbol() && corvelWindow)
        corvelWindow->locateDisassembly(row->symbol()->start());
}

void SymbolsWindow::clear()
{
    symbolTree->clear();
    groupRows.clear();
    if (objectFile && corvelWindow)
        corvelWindow->deleteObjectFileInterface(objectFile);
    objectFile = nullptr;
    executableCombo->clear();
    executableCombo->hide();
}

SymbolsListViewItem *SymbolsWindow::groupRow(const QString &name)
{
    for (SymbolsListViewItem *group : groupRows)
        if (group->text(0) == name)
            return group;
    auto *group = new SymbolsListViewItem(symbolTree, name);
    group->setIcon(0, groupingMode() == ByType ? collapsedGroupIcon : groupingActions[groupingMode()]->icon());
    groupRows << group;
    return group;
}

SymbolsListViewItem *SymbolsWindow::addSymbol(SymbolInformation *symbol)
{
    const int mode = groupingMode();
    if (mode == Alphabetical || mode < BySection || mode > Alphabetical)
        return new SymbolsListViewItem(symbolTree, symbol);
    QString name = mode == BySection        ? symbol->section()
                   : mode == BySourceFile ? Path(symbol->sourceFile()).fileName()
                                          : symbol->typeText();
    if (name.isEmpty())
        name = QStringLiteral("(Unknown)");
    return new SymbolsListViewItem(groupRow(name), symbol);
}

void SymbolsWindow::updateGroupTotals()
{
    for (SymbolsListViewItem *group : groupRows) {
        if (group->text(0) == QLatin1String("(Unknown)"))
            continue;
        group->code = group->data = group->constant = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            auto *child = dynamic_cast<SymbolsListViewItem *>(group->child(i));
            const SymbolInformation *symbol = child ? child->symbol() : nullptr;
            if (!symbol)
                continue;
            if (SymbolsListViewItem::isCode(*symbol))
                group->code += symbol->size();
            else if (SymbolsListViewItem::isConst(*symbol))
                group->constant += symbol->size();
            else if (SymbolsListViewItem::isData(*symbol))
                group->data += symbol->size();
        }
        group->showSizes();
    }
}

void SymbolsWindow::refresh()
{
    clear();
    StandardProjectSystem *projects = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    ProjectElement *project = projects ? projects->findProjectNamed(corvelWindow->activeProjectName()) : nullptr;
    if (!projects || !project)
        return;
    const QString configuration = corvelWindow->buildConfiguration();
    if (!projects->isExecutableProject(project, configuration))
        return;
    const Path executable(projects->outputFilePath(project, configuration, true));
    objectFile = corvelWindow->createObjectFileInterface(executable, false);
    if (!objectFile)
        return;
    executableCombo->addItem(executable.toString());
    symbolTree->setSortingEnabled(false);
    objectFile->firstSymbol();
    while (SymbolInformation *symbol = objectFile->nextSymbol())
        if (!symbol->isSectionEntry())
            addSymbol(symbol);
    updateGroupTotals();
    symbolTree->setSortingEnabled(true);
}

void SymbolsWindow::exportAsText()
{
    if (!corvelWindow || executableCombo->currentText().isEmpty() || symbolTree->topLevelItemCount() == 0)
        return;
    ListViewPrinter printer;
    printer.setTreeWidget(symbolTree);
    corvelWindow->openTextInEditor(QStringLiteral("Symbols"), printer.allText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}
