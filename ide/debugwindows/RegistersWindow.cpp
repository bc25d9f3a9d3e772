/*
 * Shows the register groups of the debugged target in a tree and lets the user choose, read, edit
 * and format registers. Each debugged project has an entry in states, and current is the index of
 * the one shown. start and switched pick the entry, rebuildTree makes rows from its paths, and
 * updateDisplay reads their values. captureState carries open rows and formats back into the entry
 * before switched or reset lets the tree be cleared. itemChanged takes a change to an editable row
 * as user input, which is why reads block the tree's signals.
 */
#include "RegistersWindow.h"
#include "OwningMainWindow.h"
#include "DebuggerRegisterAccess.h"

#include <hostdebug/GDBHostDebugger.h>
#include <hostdebug/HostRegisterAccess.h>
#include "RegisterGroupListItem.h"
#include "RegisterProperties.h"
#include "RegistersChooserDialog.h"
#include "MemoryWindow.h"
#include "RegistersWindowListViewItem.h"

#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/BitFieldListItem.h>
#include "WatchWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/icons/TextPixmap.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/BuiltinEnvironmentKeys.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>

#include <QBoxLayout>
#include <QDomElement>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

RegistersWindow::RegistersWindow(const QString &title, const QIcon &icon, const char *windowName,
                                 CorvelWindow *mainWindow, const char *name, Qt::WindowFlags flags)
    : DisplayWindow(title, icon, windowName, mainWindow, name, flags, true)
{
    // The tenth character of the window name is taken as the window's number and made zero-based
    // for the settings: "1" gives index 0. If no digit stands there, toInt gives 0 and the index
    // becomes -1.
    const int index = QString::fromLatin1(windowName).mid(9, 1).toInt() - 1;
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        showAddressSetting = settings->registerWindowValue(RegisterShowAddressColumn, index);
        digitSeparatorSetting = settings->registerWindowValue(RegisterShowDigitSeparator, index);
    }

    // The strip's tools in order: where the window keeps the action (none for the first), its
    // texts and slot, whether it starts enabled and whether a separator follows it.
    struct StripTool
    {
        CorvelAction *RegistersWindow::*kept;
        const char *text, *menuText, *tip;
        void (RegistersWindow::*slot)();
        bool enabled, separatorAfter;
    };
    static const StripTool stripTools[] = {
        {nullptr, "Choose Registers", "&Choose registers", "Choose registers", &RegistersWindow::chooseRegisters, true,
         false},
        {&RegistersWindow::showCPU, "Show CPU Registers", "&Show CPU registers", "Show all CPU register groups",
         &RegistersWindow::showCPURegistersGroup, false, false},
        {&RegistersWindow::hideCPU, "Hide CPU Registers", "&Hide CPU registers", "Hide all CPU register groups",
         &RegistersWindow::hideCPURegistersGroup, false, true},
        {&RegistersWindow::forceReadCommand, "Force Read", "Force &Read",
         "Read the register overriding the access property.", &RegistersWindow::forceRead, false, false},
        {&RegistersWindow::refreshCommand, "Refresh", "Re&fresh", "Refresh the register group.",
         &RegistersWindow::refresh, false, true},
        {&RegistersWindow::locateMemoryCommand, "Locate Memory", "Locate Memor&y",
         "Locate the memory window to selected register.", &RegistersWindow::locateMemory, false, false},
        {&RegistersWindow::addToWatchCommand, "Add To Watch", "Add To &Watch", "Add register to the active watch window.",
         &RegistersWindow::addToWatch, false, true},
        {&RegistersWindow::propertiesCommand, "Properties", "Pr&operties", "Focus properties in Properties Window.",
         &RegistersWindow::properties, false, false},
    };
    for (const StripTool &tool : stripTools) {
        // The table is static and shared by all windows, so it holds member pointers; each window
        // stores its own actions through them here. The commands used further down and in
        // itemSelectionChanged are set only by this loop.
        CorvelAction *action = addTool(tool.text, tool.menuText, tool.tip, tool.slot, tool.enabled);
        if (tool.kept)
            this->*tool.kept = action;
        if (tool.separatorAfter)
            dockToolbar()->addSeparator();
    }
    // The icon is for the context menu's entry; the strip shows the text.
    propertiesCommand->setIconSet(catalogueIcon("Properties"));
    dockToolbar()->addStretch(100);
    // The main window holds these two under their names; the export is made first, the copy shown first.
    QObject *owner = parentWidget() ? static_cast<QObject *>(parentWidget()) : this;
    CorvelAction *exportCommand =
        makeAction("Export to Text Editor", "Export to Text Editor",
                   "Exports the contents of the Registers window to a new text editor", &RegistersWindow::exportAsText,
                   true, owner, "RegistersExportAsText");
    CorvelAction *copyCommand =
        makeAction("Copy To Clipboard", "Copy To Clipboard", "Copies the contents of the Registers window to the clipboard",
                   &RegistersWindow::copyToClipboard, true, owner, "RegistersCopyToClipboard");
    copyCommand->addTo(dockToolbar());
    exportCommand->addTo(dockToolbar());
    dockToolbar()->addSeparator();
    auto *options = new CorvelPopupMenu(this, "RegistersDisplayOptionsMenu");
    showAddressEntry = options->addAction(QStringLiteral("Show Address"), this, &RegistersWindow::showAddress);
    showSeparatorEntry = options->addAction(QStringLiteral("Show Digit Separator"), this, &RegistersWindow::showDigitSeparator);
    showAddressEntry->setCheckable(true);
    showSeparatorEntry->setCheckable(true);
    // The ticks follow the stored settings; without a setting both entries start unticked.
    showAddressEntry->setChecked(addressColumnShown());
    showSeparatorEntry->setChecked(digitSeparatorShown());
    auto *optionsButton = new QToolButton(this);
    optionsButton->setText(QStringLiteral("Display Options"));
    optionsButton->setMenu(options);
    optionsButton->setPopupMode(QToolButton::InstantPopup);
    dockToolbar()->addWidget(optionsButton);

    // The registers live in a tree, not in a list.
    registerTree = new RegistersWindowListView(this);
    setTreeWidget(registerTree);
    enableStatusTexts(QStringLiteral("No registers selected"));
    registerTree->setContextMenuPolicy(Qt::CustomContextMenu);
    contentLayout()->addWidget(registerTree, 100);
    connect(registerTree, &QTreeWidget::itemClicked, this, &RegistersWindow::itemClicked);
    connect(registerTree, &QTreeWidget::itemDoubleClicked, this, &RegistersWindow::itemDoubleClicked);
    connect(registerTree, &QTreeWidget::itemChanged, this, &RegistersWindow::itemChanged);
    connect(registerTree, &QTreeWidget::itemSelectionChanged, this, &RegistersWindow::itemSelectionChanged);
    connect(registerTree, &QWidget::customContextMenuRequested, this, &RegistersWindow::customContextMenuRequested);
    // Gives the empty tree its header. rebuildTree sets the columns again, since the address
    // setting can change while the window lives.
    setRegisterColumns(registerTree, addressColumnShown());
    createRegisterPropertyClasses();

}

void RegistersWindow::showMessage(const QString &text)
{
    registerTree->setEmptyMessage(text, 0xF21, -1);
}

RegistersWindow::~RegistersWindow() = default;

CorvelAction *RegistersWindow::makeAction(const char *text, const char *menuText, const char *tip,
                                          void (RegistersWindow::*slot)(), bool enabled, QObject *owner,
                                          const char *name)
{
    // The owner and name are only handed to the action; the slot is connected to this window
    // whoever the owner is.
    auto *action = new CorvelAction(QLatin1String(text), QLatin1String(menuText), QKeySequence(), owner, name);
    action->setStatusTip(QLatin1String(tip));
    action->setEnabled(enabled);
    connect(action, &Q3Action::activated, this, slot);
    return action;
}

CorvelAction *RegistersWindow::addTool(const char *text, const char *menuText, const char *tip,
                                       void (RegistersWindow::*slot)(), bool enabled)
{
    // Strip tools belong to the window itself and carry no name.
    CorvelAction *action = makeAction(text, menuText, tip, slot, enabled, this, nullptr);
    action->addTo(dockToolbar());
    return action;
}

QString RegistersWindow::defaultDockSite(const QString &perspective)
{
    // The title may hold "&" accelerator marks, which would spoil the comparison, so they are
    // removed from the copy first. Only the first registers window in the "Debug" perspective gets
    // the other site.
    return windowTitle().remove(QLatin1Char('&')) == QLatin1String("Registers 1") && perspective == QLatin1String("Debug")
               ? QStringLiteral("^DockRightBottom")
               : QStringLiteral("DockRightBottom");
}

// Gives the access object for the debugger of the moment, or null without one. Callers should ask
// again each time and not keep the pointer, because it is replaced when the debugger changes and
// dropped when the session ends.
RegisterAccess *RegistersWindow::registerAccess()
{
    if (testAccess)
        return testAccess;
    auto *main = owningMainWindow(this);
    if (!main || !main->debugger()) {
        // The access object goes with its debugger, so the next session starts with a new one.
        sessionAccess.reset();
        return nullptr;
    }
    // A kept object is used again only while it serves the present debugger. A host debugger gets
    // its own kind of access; every other kind goes through the main window.
    if (!sessionAccess || !sessionAccess->serves(main->debugger())) {
        if (auto *host = dynamic_cast<GDBHostDebugger *>(main->debugger()))
            sessionAccess = std::make_unique<HostRegisterAccess>(host);
        else
            sessionAccess = std::make_unique<DebuggerRegisterAccess>(main);
    }
    return sessionAccess.get();
}

bool RegistersWindow::digitSeparatorShown() const
{
    return digitSeparatorSetting && digitSeparatorSetting->boolValue();
}

int RegistersWindow::digitSeparatorChoice() const
{
    // -1 stands for a window without the setting.
    return digitSeparatorSetting ? digitSeparatorSetting->intValue() : -1;
}

PropertyValue *RegistersWindow::digitSeparatorValue() const
{
    return digitSeparatorSetting;
}

bool RegistersWindow::addressColumnShown() const
{
    return showAddressSetting && showAddressSetting->boolValue();
}

// The name under which a project's view is remembered. Without a main window, project or project
// system the configuration name alone is the key. start and switched must both form keys this way,
// or a stored view would not be found again.
QString RegistersWindow::projectKey(ProjectElement *project, const QString &configuration) const
{
    auto *main = owningMainWindow(this);
    if (!main || !project || !main->projectSystem())
        return configuration;
    return main->projectSystem()->debugProjectName(project, configuration);
}

QTreeWidgetItem *RegistersWindow::findGroupItem(const QString &name) const
{
    // Only group rows count: a top-level row of another kind with the name is passed over.
    for (int i = 0; i < registerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = registerTree->topLevelItem(i);
        if (row->text(0) == name && dynamic_cast<RegisterGroupListItem *>(row))
            return row;
    }
    return nullptr;
}

RegistersWindowListViewItem *RegistersWindow::findRegisterItem(const QString &group, const QString &name) const
{
    // A missing group ends the loop before its first step, so the result is null, as for an
    // unknown register. If a name occurs twice, the first row wins.
    QTreeWidgetItem *groupRow = findGroupItem(group);
    for (int i = 0; groupRow && i < groupRow->childCount(); ++i)
        if (groupRow->child(i)->text(0) == name)
            if (auto *row = dynamic_cast<RegistersWindowListViewItem *>(groupRow->child(i)))
                return row;
    return nullptr;
}

// Finds or makes the row of a group and opens it either way. New groups go to the end of the tree,
// so they appear in the order of the paths being added.
QTreeWidgetItem *RegistersWindow::groupItem(const QString &name)
{
    QTreeWidgetItem *group = findGroupItem(name);
    if (!group)
        group = new RegisterGroupListItem(registerTree, name);
    group->setExpanded(true);
    return group;
}

RegistersWindowListViewItem *RegistersWindow::addRegisterItem(QTreeWidgetItem *group, const DebuggerRegister &description)
{
    // Filling the row writes its texts, which must not reach itemChanged as if the user had edited
    // them.
    const QSignalBlocker quiet(registerTree);
    return createRegisterItem(this, group, description);
}

// Makes the row of one register with a child row for each bit field. The register's value is not
// read here; refreshRegisterGroup does that once the rows exist.
RegistersWindowListViewItem *createRegisterItem(RegistersWindow *window, QTreeWidgetItem *group,
                                                const DebuggerRegister &description)
{
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8 ? utf8 : ""); };
    // A negative size in the description becomes 0 before it is made unsigned; without that, -1
    // would turn into 4294967295.
    auto *row = new RegistersWindowListViewItem(group, description.number, uint32_t(qMax(0, description.size)),
                                                text(description.name), description.access,
                                                window->digitSeparatorValue());
    row->description = text(description.description);
    row->isRegisterNumber = description.isRegisterNumber;
    row->isDebugRegister = description.flag2;
    // Descriptions read from XML mark the floating-point format; the others have none.
    row->isFloat = description.flag1 && description.flag3;
    // Column 2 is written whether or not the address column is shown. A core register gets ten
    // blanks there in place of an address.
    row->setText(2, row->isRegisterNumber ? QString(10, QLatin1Char(' '))
                                          : QStringLiteral("0x") + QString::number(row->location, 16));
    auto &writable = const_cast<DebuggerRegister &>(description);
    for (const DebuggerRegisterField &field : writable.fieldDescriptions()) {
        // A field without a size counts as one bit wide.
        const uint32_t bits = field.size ? field.size : 1;
        BitFieldListViewItemBase *fieldRow;
        // The kind of row depends on the field: one with named values gets the list of names even
        // if it is a single bit, any other single bit a check box, and a wider field a number.
        if (!field.enums.empty()) {
            QVector<qint32> values;
            QStringList names;
            for (const DebuggerRegisterEnum &entry : field.enums) {
                // Values are kept as signed 32 bits: 0xFFFFFFFF is stored as -1.
                values << qint32(entry.value);
                names << text(entry.name);
            }
            fieldRow = new BitFieldControllerListItem(row, field.start, bits, text(field.name), row->access, values, names);
        } else if (bits == 1) {
            fieldRow = new BitFieldCheckedListItem(row, field.start, text(field.name), row->access);
        } else {
            fieldRow = new BitFieldListItem(row, field.start, bits, text(field.name), row->access);
        }
        fieldRow->description = text(field.description);
        fieldRow->isFloat = row->isFloat;
        fieldRow->setText(2, bitRangeText(field.start, bits));
    }
    return row;
}

// Looks the group up among the debugger's own groups first and then in the memory map. Without a
// debugger nothing is added, and the path stays in the state for a later rebuildTree.
void RegistersWindow::addRegisterByPath(const QString &group, const QString &name)
{
    RegisterAccess *debugger = registerAccess();
    if (!debugger)
        return;
    const auto addFrom = [&](const DebuggerRegisterList *list) {
        // An absent or empty list counts as handled, so the search ends without a group row being
        // made.
        if (!list || list->empty())
            return true;
        QTreeWidgetItem *row = groupItem(group);
        for (const auto &description : *list)
            if (description->name && QString::fromUtf8(description->name) == name) {
                addRegisterItem(row, *description);
                return true;
            }
        return false;
    };
    // The memory map is asked only when the debugger has no such group or its group lacks the
    // register; the same name may stand for a group in both.
    if (debugger->registerGroupNames().contains(group) && addFrom(debugger->registerGroup(group)))
        return;
    if (debugger->memoryMapRegisterGroupNames().contains(group))
        addFrom(debugger->memoryMapRegisterGroup(group));
}

void RegistersWindow::addRegistersByPath(const QStringList &paths)
{
    for (const QString &path : paths) {
        // A register path has two parts, group and name; anything else is passed over.
        const QStringList parts = registerPathParts(path);
        if (parts.size() == 2)
            addRegisterByPath(parts[0], parts[1]);
    }
}

void RegistersWindow::expandRows(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QStringList parts = registerPathParts(path);
        // Two parts name a register and any other number above zero a group, so "CPU" opens the
        // group and "CPU/R0" the register's row. Paths whose rows are not in the tree are ignored.
        QTreeWidgetItem *row = parts.size() == 2 ? findRegisterItem(parts[0], parts[1])
                               : parts.isEmpty()  ? nullptr
                                                  : findGroupItem(parts[0]);
        if (row)
            row->setExpanded(true);
    }
}

void RegistersWindow::removeGroup(QTreeWidgetItem *group)
{
    // The prefix is taken before the row is deleted. Its closing "/" keeps other groups apart:
    // "CPU/" matches "CPU/R0" but not "CPU 1/R0".
    const QString prefix = group->text(0) + QLatin1Char('/');
    delete group;
    // Without this the group would return at the next rebuildTree. The loop runs backwards so that
    // a removal does not shift entries still to be checked.
    if (RegisterWindowState *state = currentViewState())
        for (int i = state->visibleNodes.size() - 1; i >= 0; --i)
            if (state->visibleNodes.at(i).startsWith(prefix))
                state->visibleNodes.removeAt(i);
}

void RegistersWindow::applyFormat(const QStringList &paths, int format)
{
    for (const QString &path : paths) {
        const QStringList parts = registerPathParts(path);
        // Formats are kept for registers only, so a path of another length is skipped, as is a
        // register that is not shown.
        if (parts.size() == 2)
            if (RegistersWindowListViewItem *row = findRegisterItem(parts[0], parts[1]))
                row->setFormat(format);
    }
}

// Writes the tree's open rows, formats and registers into the current state. It appends to the
// lists, so switched and reset empty them first; otherwise every path would be there twice.
void RegistersWindow::captureState()
{
    RegisterWindowState *state = currentViewState();
    if (!state)
        return;
    for (int g = 0; g < registerTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = registerTree->topLevelItem(g);
        if (group->isExpanded())
            state->openNodes << group->text(0);
        for (int r = 0; r < group->childCount(); ++r) {
            auto *row = dynamic_cast<RegistersWindowListViewItem *>(group->child(r));
            if (!row)
                continue;
            const QString path = group->text(0) + QLatin1Char('/') + row->text(0);
            if (row->isExpanded())
                state->openNodes << path;
            // Hexadecimal has no list, so a register in that format is remembered by its absence
            // from the others.
            if (QStringList *formatList = state->formatList(row->format))
                *formatList << path;
            state->visibleNodes << path;
        }
    }
}

// Reads each register of the group without overriding its access property. The group must already
// be in the tree, since its tree is the one whose signals are blocked while the new values are
// written.
void refreshRegisterGroup(QTreeWidgetItem *group)
{
    const QSignalBlocker quiet(group->treeWidget());
    for (int i = 0; i < group->childCount(); ++i)
        if (auto *row = dynamic_cast<RegistersWindowListViewItem *>(group->child(i)))
            row->readValue(false);
}

void refreshRegisterTree(CorvelTreeWidget *tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        refreshRegisterGroup(tree->topLevelItem(i));
    // After a full refresh no row is current, so commands that work on the current row do nothing
    // until one is picked again.
    tree->setCurrentItem(nullptr);
    tree->resizeColumnsToContents(0);
}

void RegistersWindow::setRegisterColumns(QTreeWidget *tree, bool withAddress)
{
    // setHeaderLabels adds columns when it needs more but takes none away. Without the reset to 0,
    // going from three labels to two would leave the address column standing.
    tree->setColumnCount(0);
    QStringList labels{QStringLiteral("Name"), QStringLiteral("Value")};
    if (withAddress)
        labels << QStringLiteral("Address");
    tree->setHeaderLabels(labels);
}

void RegistersWindow::setCPUGroupActionsEnabled(bool on)
{
    showCPU->setEnabled(on);
    hideCPU->setEnabled(on);
}

// Changes the format of the current row, a register or a numeric bit field; other rows are left
// alone. The codes are those of RegisterWindowState::formatList.
void RegistersWindow::showAs(int format)
{
    QTreeWidgetItem *item = registerTree->currentItem();
    if (auto *row = dynamic_cast<RegistersWindowListViewItem *>(item))
        row->setFormat(format);
    else if (auto *field = dynamic_cast<BitFieldListItem *>(item))
        field->setFormat(format);
}

// The index is the position in the list of named values, not the value itself. It has an effect
// only while such a field is the current row.
void RegistersWindow::activated(int index)
{
    if (auto *field = dynamic_cast<BitFieldControllerListItem *>(registerTree->currentItem()))
        field->selectValue(index);
}

// Brings the message and the values up to date, for example when the target stops. Missing rows
// are built first, because the refresh reads only rows that are in the tree.
void RegistersWindow::updateDisplay()
{
    updateStateMessage();
    // Without a connected target there is nothing to read, even while a debugger is still there.
    CorvelWindow *main = followedWindow();
    if (!main || !main->isTargetConnected() || !registerAccess())
        return;
    // A session whose debugger came after its start gets its rows at its first stop.
    if (registerTree->topLevelItemCount() == 0 && currentViewState())
        rebuildTree(nullptr);
    refreshRegisterTree(registerTree);
}

// Makes sure there is a current state before switched runs. With none, one is added under the
// project's key and marked as new; a restored state without a name takes over that key, so
// switched finds it.
void RegistersWindow::start(ProjectElement *project, const QString &configuration)
{
    DisplayWindow::start(project, configuration);
    if (current < 0) {
        states.append(RegisterWindowState{projectKey(project, configuration), {}, {}, {}, {}, {}, {}, {}});
        current = states.size() - 1;
        newState = true;
    } else if (states[current].name.isEmpty()) {
        states[current].name = projectKey(project, configuration);
    }
    // The key is now in the list, so switched selects that state and builds the rows.
    switched(project, configuration);
}

// Changes to the view of another project. A null project keeps the current state and only builds
// the tree again, which is how showAddress uses it.
void RegistersWindow::switched(ProjectElement *project, const QString &configuration)
{
    if (project) {
        const QString key = projectKey(project, configuration);
        int found = -1;
        for (int i = 0; i < states.size() && found < 0; ++i)
            if (states[i].name == key)
                found = i;
        const bool hasRows = registerTree->topLevelItemCount() > 0;
        // The right view is already on screen; building it again would lose the values read so
        // far.
        if (found >= 0 && found == current && hasRows)
            return;
        // The view being left is stored while its rows still exist. A tree without rows is not
        // captured, as that would overwrite the stored lists with empty ones.
        if (hasRows && current >= 0) {
            states[current].clearLists();
            captureState();
        }
        if (found < 0) {
            // A project seen for the first time gets an empty state; newState tells rebuildTree to
            // put the debugger's default groups into it.
            states.append(RegisterWindowState{key, {}, {}, {}, {}, {}, {}, {}});
            current = states.size() - 1;
            newState = true;
        } else {
            current = found;
        }
        // The chooser lists the groups of the previous project, so the next use has to make a new
        // one.
        chooserDialog.reset();
    }
    rebuildTree(project);
}

// Replaces all rows by those the current state names. Works without a debugger too: the tree is
// then empty and the state keeps its paths until updateDisplay calls again.
void RegistersWindow::rebuildTree(ProjectElement *)
{
    registerTree->clear();
    setRegisterColumns(registerTree, addressColumnShown());
    // The CPU group names are collected afresh on each build, as another debugger may have other
    // groups.
    cpuGroups.clear();
    RegisterWindowState *state = currentViewState();
    RegisterAccess *debugger = registerAccess();
    if (debugger && state) {
        for (const QString &name : debugger->registerGroupNames()) {
            bool visible = false, open = false;
            debugger->registerGroupDefaults(name, visible, open);
            // Only a state that has never met a debugger takes the defaults; later builds keep to
            // what the user chose.
            if (newState) {
                if (visible)
                    if (const DebuggerRegisterList *list = debugger->registerGroup(name))
                        for (const auto &description : *list)
                            state->visibleNodes << name + QLatin1Char('/') + QString::fromUtf8(description->name);
                if (open)
                    state->openNodes << name;
            }
            if (isCPUGroupName(name))
                cpuGroups << name;
        }
    }
    setCPUGroupActionsEnabled(true);
    if (state) {
        registerTree->setUpdatesEnabled(false);
        addRegistersByPath(state->visibleNodes);
        // Adding rows opened their groups, so all are closed first and then just the remembered
        // ones opened.
        registerTree->collapseAll();
        expandRows(state->openNodes);
        registerTree->resizeColumnsToContents(0);
        registerTree->setUpdatesEnabled(true);
        // Formats can be set only on rows that exist, so they follow the adding. Registers in no
        // list stay in the format they were made with.
        applyFormat(state->decimalNodes, 10);
        applyFormat(state->unsignedNodes, 11);
        applyFormat(state->octalNodes, 8);
        applyFormat(state->binaryNodes, 2);
        applyFormat(state->asciiNodes, 1);
    }
    // The default groups are taken once a debugger has named them.
    if (debugger)
        newState = false;
}

void RegistersWindow::reset()
{
    DisplayWindow::reset();
    // The view is stored before the tree is emptied, so the next session can show it again. The
    // state itself stays in the list.
    if (RegisterWindowState *state = currentViewState()) {
        state->clearLists();
        captureState();
    }
    registerTree->clear();
    setCPUGroupActionsEnabled(false);
    chooserDialog.reset();
    // The access object belongs to the session that ends here; registerAccess makes another when
    // needed.
    sessionAccess.reset();
}

// Adds the CPU groups that are not shown yet, at the top of the tree, and leaves those already
// there as they are. The values are read at once, without waiting for the next stop.
void RegistersWindow::showCPURegistersGroup()
{
    RegisterAccess *debugger = registerAccess();
    if (!debugger)
        return;
    // Counts the groups added in this call and serves as the position of the next, so they keep
    // the debugger's order: the first goes to row 0, the second to row 1.
    int inserted = 0;
    for (const QString &name : cpuGroups) {
        if (findGroupItem(name))
            continue;
        const DebuggerRegisterList *list = debugger->registerGroup(name);
        // An unknown or empty group gets no row and does not move the position.
        if (!list || list->empty())
            continue;
        auto *group = new RegisterGroupListItem(name);
        registerTree->insertTopLevelItem(inserted, group);
        for (const auto &description : *list) {
            addRegisterItem(group, *description);
            // The paths are recorded as well, or the next rebuildTree would drop the new rows.
            if (RegisterWindowState *state = currentViewState())
                state->visibleNodes << name + QLatin1Char('/') + QString::fromUtf8(description->name);
        }
        // Needs the group in the tree and its registers added; on an earlier call there would be
        // nothing to read.
        refreshRegisterGroup(group);
        group->setExpanded(true);
        ++inserted;
    }
}

void RegistersWindow::hideCPURegistersGroup()
{
    // Groups that are not shown are skipped; removeGroup also takes their paths out of the state.
    for (const QString &name : cpuGroups)
        if (QTreeWidgetItem *group = findGroupItem(name))
            removeGroup(group);
}

void RegistersWindow::hideRegisterGroup()
{
    QTreeWidgetItem *item = registerTree->currentItem();
    // Only a group row can be removed; with no current row the cast gives null and nothing
    // happens.
    if (dynamic_cast<RegisterGroupListItem *>(item))
        removeGroup(item);
}

void RegistersWindow::forceRead()
{
    const QSignalBlocker quiet(registerTree);
    // True overrides the register's access property, in contrast to the normal refresh, which
    // passes false.
    if (auto *row = dynamic_cast<RegistersWindowListViewItem *>(registerTree->currentItem()))
        row->readValue(true);
}

// A current group row limits the refresh to that group. With a register, a bit field or no row
// current, the whole tree is read, and that is what the context menu's entry does on a register.
void RegistersWindow::refresh()
{
    QTreeWidgetItem *item = registerTree->currentItem();
    if (dynamic_cast<RegisterGroupListItem *>(item))
        refreshRegisterGroup(item);
    else
        refreshRegisterTree(registerTree);
}

// Handles clicks in the value column: writes a toggled single bit, opens the list of a field with
// named values, and ends the editable state a row may still have.
void RegistersWindow::itemClicked(QTreeWidgetItem *item, int column)
{
    if (column != 1 || !item)
        return;
    if (auto *bit = dynamic_cast<BitFieldCheckedListItem *>(item)) {
        const bool checked = bit->checkState(1) == Qt::Checked;
        // A click beside the check box comes here too, so the box is compared with the value held.
        // Ticked with value 0 writes "1"; ticked with a valid value of 1 writes nothing.
        if (!bit->valid || (bit->value != 0) != checked) {
            const QSignalBlocker quiet(registerTree);
            bit->setValueText(checked ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        }
    }
    // The editable flag is on only during an edit. A click on a row that still has it takes it
    // off; a row with named values gets it on a single click, without waiting for a double click.
    if (item->flags() & Qt::ItemIsEditable) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    } else if (dynamic_cast<BitFieldControllerListItem *>(item)) {
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        registerTree->editItem(item, 1);
    }
}

// Starts an edit in the value column. Read-only rows are refused, as are rows for which
// registerRowBase gives none. The flag has to be set before editItem, which opens no editor on a
// row that is not editable.
void RegistersWindow::itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    BitFieldListViewItemBase *row = registerRowBase(item);
    if (column != 1 || !row || row->access == BitFieldListViewItemBase::ReadOnly)
        return;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    registerTree->editItem(item, 1);
}

// Receives every unblocked change of a row; the editable flag tells a finished edit from a text
// set by code. Only then is the typed text passed on as the new value.
void RegistersWindow::itemChanged(QTreeWidgetItem *item, int column)
{
    BitFieldListViewItemBase *row = registerRowBase(item);
    if (column != 1 || !row || !(item->flags() & Qt::ItemIsEditable))
        return;
    // Blocked before the flag and the value change, since both alter the row and would call this
    // slot again.
    const QSignalBlocker quiet(registerTree);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    row->setValueText(item->text(1));
}

// Sets the strip's commands to fit the first selected row. An empty selection leaves them as they
// are.
void RegistersWindow::itemSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = registerTree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    // Ends an edit that was left without a change, so that later changes to the row are not taken
    // for user input.
    if (item->flags() & Qt::ItemIsEditable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const bool isGroup = dynamic_cast<RegisterGroupListItem *>(item) != nullptr;
    auto *registerRow = dynamic_cast<RegistersWindowListViewItem *>(item);
    forceReadCommand->setEnabled(registerRow != nullptr);
    // A core register has a number, not an address: there is no memory to show or watch.
    const bool mapped = registerRow && !registerRow->isRegisterNumber;
    locateMemoryCommand->setEnabled(mapped);
    addToWatchCommand->setEnabled(mapped);
    // In the strip, Refresh is for group rows and Properties for registers and bit fields.
    refreshCommand->setEnabled(isGroup);
    propertiesCommand->setEnabled(!isGroup);
}

// Turns the address column on or off. The tree is built again because the number of columns
// changes, and the new rows have no values until updateDisplay reads them.
void RegistersWindow::showAddress()
{
    if (showAddressSetting)
        showAddressSetting->setValue(!showAddressSetting->boolValue());
    // Qt has already switched the checkable entry when this runs. Setting it from the stored value
    // keeps it right, and unticked where there is no setting.
    showAddressEntry->setChecked(addressColumnShown());
    switched(nullptr, QString());
    updateDisplay();
}

// The rows were given the setting itself when they were made, so reading their values again is
// enough and the tree need not be built anew.
void RegistersWindow::showDigitSeparator()
{
    if (digitSeparatorSetting)
        digitSeparatorSetting->setValue(!digitSeparatorSetting->boolValue());
    showSeparatorEntry->setChecked(digitSeparatorShown());
    updateDisplay();
}

QStringList RegistersWindow::exportLines()
{
    QString text = allText();
    if (text.isEmpty())
        return {};
    // Drops the closing line break, so that split gives no empty last line: "a", break, "b", break
    // becomes two lines and not three.
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void RegistersWindow::copyToClipboard()
{
    ListViewPrinter::copyToClipboard();
}

void RegistersWindow::exportAsText()
{
    ListViewPrinter::exportAsText(QStringLiteral("Registers"));
}

// Runs the chooser with the present registers ticked and, if it is accepted, makes the tree again
// from its paths. The order counts: open and closed rows are noted before the tree is cleared, and
// values are read after all rows are back.
void RegistersWindow::chooseRegisters()
{
    RegisterAccess *debugger = registerAccess();
    RegisterWindowState *state = currentViewState();
    if (!debugger || !state)
        return;
    // Closed groups are noted separately so that a group which was not shown before can be told
    // from one the user had closed.
    QStringList expanded, collapsed;
    for (int g = 0; g < registerTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = registerTree->topLevelItem(g);
        if (!group->isExpanded()) {
            collapsed << group->text(0);
            continue;
        }
        expanded << group->text(0);
        for (int r = 0; r < group->childCount(); ++r)
            if (group->child(r)->isExpanded())
                expanded << group->text(0) + QLatin1Char('/') + group->child(r)->text(0);
    }
    // The dialog is kept between uses, so it only needs the current ticks; switched and reset
    // discard it.
    if (chooserDialog)
        chooserDialog->setCheckedRegisters(state->visibleNodes);
    else if (QWidget *main = owningMainWindow(this))
        chooserDialog = std::make_unique<RegistersChooserDialog>(main, debugger, state->visibleNodes);
    else
        chooserDialog = std::make_unique<RegistersChooserDialog>(this, debugger, state->visibleNodes);
    if (chooserDialog->exec() != QDialog::Accepted)
        return;
    state->visibleNodes = chooserDialog->checkedRegisters();
    registerTree->clear();
    registerTree->setUpdatesEnabled(false);
    addRegistersByPath(state->visibleNodes);
    // With A open, B closed and C newly chosen, A and C are opened and B stays closed. Registers
    // that were open follow through expandRows.
    for (int g = 0; g < registerTree->topLevelItemCount(); ++g)
        registerTree->topLevelItem(g)->setExpanded(!collapsed.contains(registerTree->topLevelItem(g)->text(0)));
    expandRows(expanded);
    registerTree->setUpdatesEnabled(true);
    refreshRegisterTree(registerTree);
}

namespace {
// The current row when it is a register with a memory address.
RegistersWindowListViewItem *mappedRegisterRow(QTreeWidgetItem *item)
{
    auto *row = dynamic_cast<RegistersWindowListViewItem *>(item);
    return row && !row->isRegisterNumber ? row : nullptr;
}
}

namespace {
// The format entries carry the prefix their values are shown with; the other entries the
// catalogue's icons.
QIcon formatIcon(const char *text)
{
    // A small font lets prefixes of two or three characters fit into an icon.
    QFont font;
    font.setPointSize(7);
    return QIcon(makeTextPixmap(FillStyle(0xF01), QString::fromLatin1(text), font, 2, 1, 3));
}
} // namespace

// Builds the menu for the current row: formats for registers and numeric bit fields, reading and
// memory commands for registers, and hiding for a group. For any other row the menu stays empty,
// which the caller takes as a sign to show none.
void RegistersWindow::fillContextMenu(QMenu *menu)
{
    QTreeWidgetItem *item = registerTree->currentItem();
    const bool isRegister = dynamic_cast<RegistersWindowListViewItem *>(item) != nullptr;
    if (isRegister || dynamic_cast<BitFieldListItem *>(item)) {
        menu->addAction(formatIcon("0b"), QStringLiteral("Binary"), this, &RegistersWindow::showAsBinary);
        menu->addAction(formatIcon("0o"), QStringLiteral("Octal"), this, &RegistersWindow::showAsOctal);
        menu->addAction(formatIcon("-9"), QStringLiteral("Decimal"), this, &RegistersWindow::showAsDecimal);
        menu->addAction(formatIcon("0x"), QStringLiteral("Hexadecimal"), this, &RegistersWindow::showAsHexadecimal);
        menu->addAction(formatIcon("9"), QStringLiteral("Unsigned"), this, &RegistersWindow::showAsUnsigned);
        menu->addAction(formatIcon("'a'"), QStringLiteral("Character"), this, &RegistersWindow::showAsAscii);
    }
    if (isRegister) {
        menu->addSeparator();
        menu->addAction(catalogueIcon("BlueCircleRefresh"), QStringLiteral("Force Read"), this, &RegistersWindow::forceRead);
        menu->addAction(catalogueIcon("Refresh"), QStringLiteral("Refresh"), this, &RegistersWindow::refresh);
        menu->addSeparator();
        // Memory commands stay visible for a core register but are disabled, since it has no
        // address.
        const bool mapped = mappedRegisterRow(item) != nullptr;
        menu->addAction(catalogueIcon("Locate"), QStringLiteral("Locate Memory"), this, &RegistersWindow::locateMemory)
            ->setEnabled(mapped);
        menu->addAction(catalogueIcon("DebugQuickWatch"), QStringLiteral("Add To Watch"), this,
                        &RegistersWindow::addToWatch)
            ->setEnabled(mapped);
    }
    // Properties is the strip's own action, shared with the menu. It is enabled here because an
    // earlier selection may have left it disabled.
    if (!menu->isEmpty()) {
        menu->addSeparator();
        propertiesCommand->setEnabled(true);
        propertiesCommand->addTo(menu);
    } else if (dynamic_cast<RegisterGroupListItem *>(item)) {
        menu->addAction(catalogueIcon("ActionDelete"), QStringLiteral("Hide Register Group"), this,
                        &RegistersWindow::hideRegisterGroup);
    }
}

// Points the current memory window at the register's address for the register's width. Without
// such a window, or for a core register or another kind of row, nothing happens.
void RegistersWindow::locateMemory()
{
    RegistersWindowListViewItem *row = mappedRegisterRow(registerTree->currentItem());
    MemoryWindow *memory = corvelWindow ? corvelWindow->currentMemoryWindow.data() : nullptr;
    if (!row || !memory)
        return;
    memory->update(SymbolicDebuggerAddress(row->location), row->width);
    corvelWindow->showWindow(memory, false);
}

// Adds a mapped register to the current watch window under its name, as an expression that reads
// its address. A register 2 bytes wide at 0x40021000 becomes "*(unsigned short *)0x40021000" when
// the word size is 4.
void RegistersWindow::addToWatch()
{
    RegistersWindowListViewItem *row = mappedRegisterRow(registerTree->currentItem());
    WatchWindow *watch = WatchWindow::currentWatchWindow();
    if (!row || !watch)
        return;
    // A register of the debugger's word size reads as "unsigned" (4 bytes on ARM). An 8-byte
    // register is watched whole; one of any other size has no type to read it by.
    RegisterAccess *debugger = registerAccess();
    const uint32_t word = debugger ? debugger->stackWordSize() : 4;
    // The word size is compared first, so with a word of 4 bytes a 4-byte register takes this
    // branch and never the "unsigned long" one.
    const char *prefix = row->width == word ? "*(unsigned *)0x"
                         : row->width == 2  ? "*(unsigned short *)0x"
                         : row->width == 4  ? "*(unsigned long *)0x"
                         : row->width == 1  ? "*(unsigned char *)0x"
                         : row->width == 8  ? "*(unsigned long long *)0x"
                                            : nullptr;
    if (!prefix)
        return;
    watch->addWatch(row->text(0), QLatin1String(prefix) + QString::number(row->location, 16));
    if (corvelWindow)
        corvelWindow->showWindow(watch, false);
}

// Shows the properties of the current row. A group row or no row leaves the list empty, and then
// no dialog is opened.
void RegistersWindow::properties()
{
    PropertyValueList list(0);
    appendRegisterProperties(registerTree->currentItem(), list);
    if (list.isEmpty())
        return;
    SimplePropertiesDialog dialog(QStringLiteral("Set register properties"), parentWidget() ? parentWidget() : this,
                                  &list);
    dialog.setCaption(QStringLiteral("Register Properties"));
    dialog.exec();
}

// The position is relative to the tree's viewport, so the viewport and not the tree must map it to
// the screen. The menu lives only for this call.
void RegistersWindow::customContextMenuRequested(const QPoint &position)
{
    CorvelPopupMenu menu(this, nullptr);
    fillContextMenu(&menu);
    if (menu.isEmpty())
        return;
    clearShortcuts(&menu);
    execMenuForId(&menu, registerTree->viewport()->mapToGlobal(position));
}

// Forgets all projects' views. With current at -1, the next start adds a state, and newState lets
// it take the debugger's default groups.
void RegistersWindow::clearSession()
{
    states.clear();
    current = -1;
    newState = true;
}

// Writes one element for each remembered project, not just the one shown. The lists are written as
// they stand; the rows' open state and formats enter them through captureState.
void RegistersWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    for (const RegisterWindowState &state : states)
        element.appendChild(state.toElement(document));
}

// Appends the stored views in their order and stops at the first node that is not an element. The
// first view becomes current until start or switched looks for the project's own.
void RegistersWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    for (QDomNode node = element.firstChild(); node.isElement(); node = node.nextSibling())
        states.append(RegisterWindowState::fromElement(node.toElement()));
    if (!states.isEmpty()) {
        // Restored views hold the user's choice, so the debugger's defaults must not be added to
        // them.
        newState = false;
        current = 0;
    }
}

// Tells by its name whether a group can be shown and hidden with the CPU commands. "CPU", "CPU 1",
// "ABI, x" and "Main CPU" count; "CPUID" does not, because the spaces and commas keep longer words
// out. The comparison minds upper and lower case.
bool RegistersWindow::isCPUGroupName(const QString &name)
{
    return name == QLatin1String("CPU") || name.startsWith(QLatin1String("CPU ")) ||
           name.startsWith(QLatin1String("CPU, ")) || name.startsWith(QLatin1String("ABI, ")) ||
           name.contains(QLatin1String(" CPU ")) || name.endsWith(QLatin1String(" CPU"));
}
