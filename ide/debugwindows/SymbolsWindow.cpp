// The symbol browser's construction, its column and grouping settings and its show and refresh cycle.
#include "SymbolsWindow.h"

#include "SymbolsListViewItem.h"
#include "SymbolsWindowTreeWidget.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <gui/actions/CorvelAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ActionGroup.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QBoxLayout>
#include <QHeaderView>
#include <QPainter>

namespace {
// Holds the text of the chosen grouping action, written by setGrouping and matched again by
// groupingMode.
const char *const groupingKey = "Environment/Symbol Browser/Grouping";
// The common start of the nine column settings in columnTexts, by which settingChanged recognises
// them; the setting of a new column has to begin with it too.
const char *const displayPrefix = "Environment/Symbol Browser/Display";

// The optional columns in column order: header, setting, action name, texts and status tip.
const struct ColumnText
{
    // The table is indexed by SymbolsListViewItem::Field, so an entry moved here without its
    // enumerator would give a field the header and setting of another.
    const char *header, *setting, *name, *text, *menuText, *tip;
} columnTexts[SymbolsListViewItem::FieldCount] = {
    {"Value", "Environment/Symbol Browser/Display Value", "SymbolBrowserValueColumn", "Value", "&Value",
     "Displays the symbol value field."},
    {"Range", "Environment/Symbol Browser/Display Range", "SymbolBrowserRangeColumn", "Range", "&Range",
     "Displays the range of values of the data item addressed by the symbol"},
    {"Size", "Environment/Symbol Browser/Display Size", "SymbolBrowserSizeColumn", "Size", "Si&ze",
     "Displays the symbol size field."},
    {"Section", "Environment/Symbol Browser/Display Section", "SymbolBrowserSectionColumn", "Section", "&Section",
     "Displays the symbol section field."},
    {"Type", "Environment/Symbol Browser/Display Type", "SymbolBrowserDataTypeColumn", "Type", "&Type",
     "Displays the symbol data type field."},
    {"Frame Size", "Environment/Symbol Browser/Display Frame Size", "SymbolBrowserStackColumn", "Frame Size",
     "&Frame Size", "Displays the stack use of functions."},
    {"Code", "Environment/Symbol Browser/Display Code", "SymbolBrowserCodeSizeColumn", "Code Size", "&Code Size",
     "Displays the code size."},
    {"Data", "Environment/Symbol Browser/Display Data", "SymbolBrowserDataSizeColumn", "Data Size", "&Data Size",
     "Displays the data size."},
    {"Const", "Environment/Symbol Browser/Display Const", "SymbolBrowserConstSizeColumn", "Const Size",
     "&Const Size", "Displays the const size."},
};

// The grouping actions in the order of the setting's values.
const struct GroupingText
{
    // The position in the table is the grouping mode, and text doubles as the stored value of the
    // setting: if the wording changes, an old stored text no longer matches in groupingMode.
    const char *name, *text, *menuText, *tip;
    void (SymbolsWindow::*slot)();
} groupingTexts[4] = {
    {"SymbolBrowserGroupBySection", "Group By Section", "Group By &Section",
     "Displays symbols grouped by the section they are defined in", &SymbolsWindow::groupBySection},
    {"SymbolBrowserGroupByFile", "Group By Source File", "Group By Source &File",
     "Displays symbols grouped by the file they are defined in", &SymbolsWindow::groupBySourceFile},
    {"SymbolBrowserGroupByType", "Group By Type", "Group By &Type", "Displays symbols grouped by their type",
     &SymbolsWindow::groupByType},
    {"SymbolBrowserSortAlphabetically", "Sort Alphabetically", "Sort &Alphabetically",
     "Displays symbols sorted on their name", &SymbolsWindow::groupByNone},
};

// The tree column of each field, or 0 for a hidden one, since column 0 is the name. With just Size
// and Code shown, Size has 1, Code has 2 and the other seven have 0. Filled by setUpColumns and
// read by the rows through columnOfField.
int fieldColumns[SymbolsListViewItem::FieldCount] = {};

QIcon squareIcon(const QColor &colour, bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker(140));
    painter.setBrush(open ? colour.lighter(130) : colour);
    // Both forms stand on the same bottom edge: closed is 10 high from y 3 and open 8 high from y
    // 5, so each ends at 13.
    painter.drawRect(QRect(2, open ? 5 : 3, 11, open ? 8 : 10));
    return QIcon(pixmap);
}

// The drawn icon is used only when the catalogue answers with a null one.
QIcon iconOr(const char *name, const QIcon &drawn)
{
    const QIcon icon = catalogueIcon(name);
    return icon.isNull() ? drawn : icon;
}

CorvelAction *makeAction(const char *name, const char *text, const char *menuText, const QIcon &icon,
                         QObject *parent, bool toggle, const char *tip)
{
    auto *action = new CorvelAction(QLatin1String(text), icon, QLatin1String(menuText), QKeySequence(), parent, name,
                                    toggle);
    if (tip)
        action->setStatusTip(QLatin1String(tip));
    return action;
}
} // namespace

// The order of the steps matters: the actions must exist before the toolbar and menus take them,
// and the tree and filter before their signals are connected.
SymbolsWindow::SymbolsWindow(const QString &caption, const QIcon &icon, const char *windowName, QWidget *parent,
                             const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, windowName, parent, name, flags)
{
    // These pointers are kept for the window's lifetime of use and tested for null wherever they
    // are read, as there may be no environment settings.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field)
            columnSettings[field] = settings->builtinValue(QLatin1String(columnTexts[field].setting));
    createActions(parent);

    WidgetStrip *strip = dockToolbar();
    executableCombo = new CorvelComboBox(strip, "executables-combo-box:flat");
    strip->addWidget(executableCombo);
    groupTool = new CorvelToolButton(strip, "group");
    groupTool->setAutoRaise(true);
    groupTool->setToolTip(QStringLiteral("Cycle through the ways the symbols can be grouped"));
    strip->addWidget(groupTool);
    goToDefinitionCommand->addTo(strip);
    strip->addSeparator();

    auto *groupingMenu = new CorvelPopupMenu(this, "symbol-browser-grouping-menu");
    // The order in which cycleGroupByType steps, with the ungrouped view set apart behind a
    // separator.
    for (int mode : {BySourceFile, ByType, BySection})
        groupingActions[mode]->addTo(groupingMenu);
    groupingMenu->addSeparator();
    groupingActions[Alphabetical]->addTo(groupingMenu);
    groupTool->setMenu(groupingMenu);
    // A menu without delay has an arrow of its own: the arrow opens the menu at once, while a
    // click on the button (or Space) still cycles the grouping.
    groupTool->setPopupMode(QToolButton::MenuButtonPopup);

    columnsTool = new CorvelToolButton(strip, "columns");
    columnsTool->setAutoRaise(true);
    columnsTool->setIcon(iconOr("SymbolBrowserColumns", squareIcon(QColor(110, 110, 110), true)));
    columnsTool->setToolTip(QStringLiteral("Select which fields are displayed"));
    strip->addWidget(columnsTool);
    columnsPopup = new CorvelPopupMenu(this, "symbol-browser-columns-menu");
    // Eleven actions: the nine fields, then All at 9 and None at 10, with the separator going in
    // when field reaches FieldCount.
    for (int field = 0; field < 11; ++field) {
        if (field == SymbolsListViewItem::FieldCount)
            columnsPopup->addSeparator();
        columnActions[field]->addTo(columnsPopup);
    }
    columnsTool->setMenu(columnsPopup);
    // The press itself opens the menu at once (popUpColumnsMenu); a mode that opened it too would
    // open it a second time as soon as the user has picked a field.
    columnsTool->setPopupMode(QToolButton::DelayedPopup);

    strip->addStretch(100);
    exportCommand->addTo(strip);
    strip->addSeparator();
    filter = new SearchBox(strip, "symbol-browser-filter:flat", SearchBox::ClearButton);
    filter->setHintText(QStringLiteral("Search Symbols"));
    filter->setMinimumWidth(150);
    strip->addWidget(filter);

    symbolTree = new SymbolsWindowTreeWidget(this);
    symbolTree->header()->setSectionsMovable(false);
    symbolTree->setAllColumnsShowFocus(true);
    symbolTree->setEmptyMessage(QStringLiteral("No symbols"), 0xF21, -1);
    symbolTree->setOverlayFlag(true);
    contentLayout()->addWidget(symbolTree, 10);
    symbolTree->setContextMenuPolicy(Qt::CustomContextMenu);
    setTreeWidget(symbolTree);
    filter->setKeyTarget(symbolTree, true);

    connect(executableCombo, qOverload<int>(&QComboBox::activated), this, &SymbolsWindow::executableSelected);
    connect(groupTool, &QToolButton::clicked, this, &SymbolsWindow::cycleGroupByType);
    connect(columnsTool, &QToolButton::pressed, this, &SymbolsWindow::popUpColumnsMenu);
    connect(symbolTree, &QTreeWidget::itemDoubleClicked, this, &SymbolsWindow::goToDefinition);
    connect(symbolTree, &QWidget::customContextMenuRequested, this, &SymbolsWindow::customContextMenuRequested);
    connect(symbolTree, &QTreeWidget::itemSelectionChanged, this, &SymbolsWindow::itemSelectionChanged);
    connect(symbolTree, &QTreeWidget::itemExpanded, this, &SymbolsWindow::itemExpanded);
    connect(symbolTree, &QTreeWidget::itemCollapsed, this, &SymbolsWindow::itemCollapsed);
    connect(filter->lineEdit(), &QLineEdit::textChanged, this, &SymbolsWindow::update);

    createPropertyClasses();
    // Switching an action on emits toggled, and columnDisplayChanged would then write the state of
    // all nine actions to the settings. With Value and Code both stored as on, setting Value's
    // action would store Code as off before its own turn came. The flag keeps that slot quiet
    // until every action mirrors its setting.
    changingColumns = true;
    for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field)
        columnActions[field]->setOn(columnSettings[field] && columnSettings[field]->boolValue());
    changingColumns = false;
    setFocusProxy(symbolTree);
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed and the lambda does not run on a dead window.
    if (EnvironmentSettings *environment = EnvironmentSettings::current())
        connect(environment, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    // The array belongs to the file and not to the window, so numbers left by an earlier window
    // are dropped here. Until setUpColumns runs, columnOfField answers 0 for each field.
    std::fill(std::begin(fieldColumns), std::end(fieldColumns), 0);

    sectionIcon = squareIcon(QColor(190, 120, 0), false);
    // Borrows the export command's icon, so createActions must have run by now.
    unknownIcon = exportCommand->iconSet();
    expandedGroupIcon = squareIcon(QColor(220, 180, 60), true);
    collapsedGroupIcon = squareIcon(QColor(220, 180, 60), false);
    itemSelectionChanged();
}

// Go To Disassembly and the export command take the constructor's parent as their parent; the
// others belong to this window or to its grouping group.
void SymbolsWindow::createActions(QWidget *mainWindow)
{
    goToDefinitionCommand = makeAction("SymbolBrowserGoToDefinition", "Go To Definition", "Go To &Definition",
                                       catalogueIcon("ActionGoToDefinition"), this, false,
                                       "Displays a symbol definition");
    connect(goToDefinitionCommand, &Q3Action::activated, this, &SymbolsWindow::goToDefinition);
    goToDisassemblyCommand =
        makeAction("DebugLocateDisassembly", "Go To Disassembly", "Go To Disassembly", QIcon(), mainWindow, false, nullptr);
    connect(goToDisassemblyCommand, &Q3Action::activated, this, &SymbolsWindow::locateDisassembly);
    exportCommand = makeAction("SymbolBrowserExportAsText", "Export to Text Editor", "Export to Text Editor",
                               iconOr("FileSaveAs", squareIcon(QColor(90, 90, 90), false)), mainWindow, false,
                               "Exports the contents of the Symbol Browser to a new text editor");
    connect(exportCommand, &Q3Action::activated, this, &SymbolsWindow::exportAsText);

    // The group is exclusive: switching one grouping on switches the others off, which lets
    // cycleGroupByType find the current one from the actions alone.
    groupingGroup = new Q3ActionGroup(this, "SymbolBrowserGrouping", true);
    const QColor colours[4] = {QColor(190, 120, 0), QColor(0, 120, 190), QColor(120, 60, 170), QColor(90, 90, 90)};
    for (int mode = 0; mode < 4; ++mode) {
        const GroupingText &text = groupingTexts[mode];
        const QIcon image = mode == Alphabetical ? iconOr("PropertyAlphabetical", squareIcon(colours[mode], false))
                                                 : squareIcon(colours[mode], false);
        groupingActions[mode] = makeAction(text.name, text.text, text.menuText, image, groupingGroup, true, text.tip);
        groupingGroup->add(groupingActions[mode]);
        // Uses activated, which follows the user's choice, and not toggled, so setUpGrouping can
        // switch an action on without setting off setGrouping again.
        connect(groupingActions[mode], &Q3Action::activated, this, text.slot);
    }

    findInProjectCommand = new CorvelAction(QString(), QStringLiteral("Find in &Project"), QKeySequence(), this, nullptr);
    findInProjectCommand->setToolTip(QStringLiteral("Search the project for references to the selected item"));
    connect(findInProjectCommand, &Q3Action::activated, this, &SymbolsWindow::findInProject);
    findInSolutionCommand = new CorvelAction(QString(), QStringLiteral("Find in &Solution"), QKeySequence(), this, nullptr);
    findInSolutionCommand->setToolTip(QStringLiteral("Search the solution for references to the selected item"));
    connect(findInSolutionCommand, &Q3Action::activated, this, &SymbolsWindow::findInSolution);
    findInProjectCommand->setEnabled(false);
    findInSolutionCommand->setEnabled(false);

    for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field) {
        const ColumnText &text = columnTexts[field];
        columnActions[field] = makeAction(text.name, text.text, text.menuText, QIcon(), this, true, text.tip);
        // Here toggled also fires when code calls setOn, which is why such code raises
        // changingColumns first.
        connect(columnActions[field], &Q3Action::toggled, this, &SymbolsWindow::columnDisplayChanged);
    }
    // All and None are plain commands without an on state, kept behind the nine fields at 9 and
    // 10, where the columns menu and columnAction expect them.
    columnActions[9] = makeAction("SymbolBrowserAllFields", "All", "&All", QIcon(), this, false, "Displays all symbol fields.");
    connect(columnActions[9], &Q3Action::activated, this, &SymbolsWindow::allColumns);
    columnActions[10] = makeAction("SymbolBrowserNoFields", "None", "&None", QIcon(), this, false, "Displays no symbol fields.");
    connect(columnActions[10], &Q3Action::activated, this, &SymbolsWindow::noColumns);
}

SymbolsWindow::~SymbolsWindow()
{
    // The rows point to symbols owned by the readers, so they have to go before the readers do.
    symbolTree->clear();
    releaseExecutables();
}

QString SymbolsWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Browse") ? QStringLiteral("*DockRightMiddle") : QStringLiteral("DockRightMiddle");
}

CorvelAction *SymbolsWindow::groupingAction(int mode) const
{
    return mode >= 0 && mode < 4 ? groupingActions[mode] : nullptr;
}

// Takes 0 to 8 for the fields, 9 for All and 10 for None; other numbers give null.
CorvelAction *SymbolsWindow::columnAction(int field) const
{
    return field >= 0 && field < 11 ? columnActions[field] : nullptr;
}

// Static, so a row can ask without knowing its window. An answer of 0 means hidden or unknown, and
// callers must not write a field's text there, as that column holds the name.
int SymbolsWindow::columnOfField(int kind)
{
    return kind >= 0 && kind < SymbolsListViewItem::FieldCount ? fieldColumns[kind] : 0;
}

// The result can lie outside the four modes, so it has to be checked before it serves as an index,
// as setUpGrouping does.
int SymbolsWindow::groupingMode() const
{
    // The setting's choices are the grouping actions' texts, in the order of the values.
    const QString text = windowSettingText(groupingKey, QLatin1String(groupingTexts[BySection].text));
    for (int mode = 0; mode < 4; ++mode)
        if (text == QLatin1String(groupingTexts[mode].text))
            return mode;
    // A setting that matches no text is tried as a number: "2" gives mode 2, "7" comes back as 7
    // without a range check, and text that is no number gives -1.
    bool ok = false;
    const int mode = text.toInt(&ok);
    return ok ? mode : -1;
}

// Columns and grouping -----------------------------------------------------------------------

void SymbolsWindow::setUpColumns()
{
    // While several actions are being switched the layout waits; setAllColumns calls again when it
    // is done.
    if (changingColumns)
        return;
    QStringList labels{QStringLiteral("Name")};
    for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field) {
        const bool shown = columnSettings[field] && columnSettings[field]->boolValue();
        // The size is taken before the label is added, so it is the index that label will get:
        // with only "Name" in the list, the first shown field gets 1.
        fieldColumns[field] = shown ? labels.size() : 0;
        if (shown)
            labels << QLatin1String(columnTexts[field].header);
    }
    // setHeaderLabels adds missing columns but removes none, so going from ten columns to three
    // would leave seven old ones without this reset.
    symbolTree->setColumnCount(0);
    symbolTree->setHeaderLabels(labels);
}

void SymbolsWindow::columnDisplayChanged()
{
    if (changingColumns)
        return;
    // All settings are written from their actions, not just the one toggled, so the actions must
    // already agree with the settings; the constructor sees to that.
    for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field)
        if (columnSettings[field])
            columnSettings[field]->setValue(columnActions[field]->isOn());
    setUpColumns();
    // Rows place their texts by column number when they are filled, so new numbers call for new
    // rows.
    refresh();
}

void SymbolsWindow::setAllColumns(bool on)
{
    // Each setOn below may emit toggled, and a changed setting may come back through
    // settingChanged. With the flag up both end without effect, so nine changes cost one layout
    // and one refresh.
    changingColumns = true;
    for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field) {
        columnActions[field]->setOn(on);
        if (columnSettings[field])
            columnSettings[field]->setValue(on);
    }
    // Has to be lowered before setUpColumns, which returns at once while it is up.
    changingColumns = false;
    setUpColumns();
    refresh();
}

void SymbolsWindow::allColumns()
{
    setAllColumns(true);
}

void SymbolsWindow::noColumns()
{
    setAllColumns(false);
}

void SymbolsWindow::popUpColumnsMenu()
{
    columnsTool->showMenu();
}

// Brings the action, the button's icon and the tree's expanders in line with the stored grouping;
// a mode out of range leaves all three as they were.
void SymbolsWindow::setUpGrouping()
{
    const int mode = groupingMode();
    if (mode < BySection || mode > Alphabetical)
        return;
    groupingActions[mode]->setOn(true);
    groupTool->setIcon(groupingActions[mode]->iconSet());
    // The alphabetical list is flat, so it has no use for expanders at the top level.
    symbolTree->setRootIsDecorated(mode != Alphabetical);
}

// The mode must be one of the four, as it indexes the table unchecked. It reaches the view by way
// of the setting: setUpGrouping reads it back, so if there is no such setting, the view follows
// what groupingMode answers instead of the argument.
void SymbolsWindow::setGrouping(int mode)
{
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(groupingKey)))
        value->setValue(QLatin1String(groupingTexts[mode].text));
    setUpGrouping();
    refresh();
}

void SymbolsWindow::groupBySection()
{
    setGrouping(BySection);
}

void SymbolsWindow::groupBySourceFile()
{
    setGrouping(BySourceFile);
}

void SymbolsWindow::groupByType()
{
    setGrouping(ByType);
}

void SymbolsWindow::groupByNone()
{
    setGrouping(Alphabetical);
}

// Steps from source file to type, section, alphabetical and back to source file. The last branch
// also covers the case where no grouping is on.
void SymbolsWindow::cycleGroupByType()
{
    if (groupingActions[BySourceFile]->isOn())
        groupByType();
    else if (groupingActions[ByType]->isOn())
        groupBySection();
    else if (groupingActions[BySection]->isOn())
        groupByNone();
    else
        groupBySourceFile();
}

// Also hears the changes this window makes itself; for the columns, changingColumns decides
// whether the layout is redone.
void SymbolsWindow::settingChanged(const QString &key)
{
    if (key == QLatin1String(groupingKey))
        setUpGrouping();
    else if (key.startsWith(QLatin1String(displayPrefix)))
        setUpColumns();
}

void SymbolsWindow::itemExpanded(QTreeWidgetItem *item)
{
    // Only the groups by type show an open or closed icon; in the other groupings the item keeps
    // the icon it has.
    if (groupingMode() == ByType)
        item->setIcon(0, expandedGroupIcon);
}

void SymbolsWindow::itemCollapsed(QTreeWidgetItem *item)
{
    if (groupingMode() == ByType)
        item->setIcon(0, collapsedGroupIcon);
}

// Showing and refreshing ---------------------------------------------------------------------

void SymbolsWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    // Work put off while the window was hidden is caught up here, at the moment it is shown.
    ensureBuilt();
}

void SymbolsWindow::ensureBuilt()
{
    contents.updateIfStale();
}

// Marks the contents as out of date. A visible window keeps its present rows for now, while a
// hidden one drops them and is filled again through ensureBuilt when next shown. The readers are
// kept in both cases.
void SymbolsWindow::refresh()
{
    contents.invalidate();
    if (isVisible())
        return;
    // The box keeps its entries, so that the next show selects the same executable again.
    symbolTree->clear();
    // Emptied along with the tree, here and in clearAll, so that no group of the dropped rows is
    // carried over.
    groupMap.clear();
    executableCombo->hide();
}

// Goes further than refresh: the executables' entries and their readers go too, so no earlier
// selection is left to return to.
void SymbolsWindow::clearAll()
{
    // First of all, because the rows hold pointers to symbols of the readers released below.
    symbolTree->clear();
    executableCombo->clear();
    releaseExecutables();
    executableCombo->hide();
    groupMap.clear();
}

// The readers go back to the main window to be deleted. Callers must have emptied the tree before,
// as both the destructor and clearAll do.
void SymbolsWindow::releaseExecutables()
{
    for (ObjectFileInterface *reader : readers)
        if (corvelWindow && reader)
            corvelWindow->deleteObjectFileInterface(reader);
    // With the list empty, a second call, such as the destructor's after clearAll, does not
    // release the same readers again.
    readers.clear();
}
