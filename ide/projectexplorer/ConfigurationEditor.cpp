/*
 * Shows a solution's configurations as a tree of two groups and writes edits straight back through
 * its project system. setSolution stores the element and calls refresh, which clears the tree and
 * fills it again, so the rows are only a throwaway view of the solution. Creating and renaming
 * both run through an in-place rename that ends in configurationRenamed, while ticking a choice
 * under a public configuration is stored by doubleClicked. A confirmed removal and a processed
 * rename end in refresh, so row pointers must not be kept across them.
 */
#include "ConfigurationEditor.h"
#include "ConfigurationListViewItem.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>
#include <gui/q3/Q3Header.h>
#include <gui/lists/TitleItemWithButtons.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <mainwindow/CorvelWindow.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// This name is reserved: fillGroup skips it among the solution's configurations and adds its own
// disabled rows for it, and configurationRenamed refuses it as a new name.
const QString kCommon = QStringLiteral("Common");
const QString kRefused = QStringLiteral("/<>:\"\\|?*");

struct GroupText
{
    const char *title;
    const char *add;
    const char *remove;
    const char *addSlot;
};
// The index is the group number used throughout, 0 for public and 1 for private, so the order here
// must agree with fillGroup, groupOf and the create slots. The slots are kept as SLOT strings,
// which connect looks up by name at run time, so renaming a slot means changing its string too.
const GroupText kGroups[2] = {
    {"Public Configurations", "Add Public Configuration", "Remove Public Configuration",
     SLOT(createPublicConfiguration())},
    {"Private Configurations", "Add Private Configuration", "Remove Private Configuration",
     SLOT(createPrivateConfiguration())},
};
// Makes a plain CorvelListViewItem on purpose of type: the casts to ConfigurationListViewItem
// elsewhere tell real configurations from choices, so a choice gets no context menu.
CorvelListViewItem *checkRow(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &name, bool checked)
{
    auto *row = new CorvelListViewItem(parent, after, name);
    ConfigurationListViewItem::setConfigurationIcon(row);
    row->setHasCheckBox(true);
    row->setChecked(checked);
    return row;
}
} // namespace

ConfigurationEditor::ConfigurationEditor(PropertyValue *value, QWidget *parent, const char *name,
                                         const char *geometryName)
    : PropertyEditor(value, parent, name, geometryName)
{
    setCaption(tr("Build Configurations"));
    setHeading(tr("Set Build Configurations"));
    auto *body = new QVBoxLayout(mainFrame());
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(8);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    body->addLayout(grid, 100);
    createEditingWidget(grid, 0);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked);
}

void ConfigurationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    // The widgets are built once; a further call leaves the existing list and its connections as
    // they are.
    if (list)
        return;
    information = new QLabel(mainFrame());
    grid->addWidget(information, row, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Configurations:"), mainFrame()), row + 1, 0, 1, 2);
    list = new CorvelListView(mainFrame(), "configurations", {}, CorvelListView::BoxFrame);
    list->addColumn(tr("Configuration"));
    list->header()->setStretchEnabled(true, 0);
    list->header()->hide();
    list->setAllColumnsShowFocus(true);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    list->setMinimumWidth(250);
    // Column -1 turns sorting off, so rows stay where the "after" argument of their constructors
    // puts them.
    list->setSorting(-1);
    // Leaving the rename box by clicking elsewhere discards the typed text instead of accepting
    // it.
    list->setDefaultRenameAction(Q3ListView::Reject);
    grid->addWidget(list, row + 2, 0, 1, 2);
    grid->setRowStretch(row + 2, 100);
    // Double click, space and a click on the check box share one slot, so a choice is stored the
    // same way whichever is used.
    for (const char *signal : {SIGNAL(doubleClicked(Q3ListViewItem *)), SIGNAL(spacePressed(Q3ListViewItem *)),
                               SIGNAL(checkboxClicked(Q3ListViewItem *))})
        connect(list, signal, this, SLOT(doubleClicked(Q3ListViewItem *)));
    connect(list, SIGNAL(currentChanged(Q3ListViewItem *)), this, SLOT(currentChanged(Q3ListViewItem *)));
    connect(list, SIGNAL(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)));
}

QString ConfigurationEditor::valueText() const
{
    return QStringLiteral("THIS_SHOULD_NOT_HAPPEN");
}

void ConfigurationEditor::setSolution(ProjectElement *solution)
{
    solutionElement = solution;
    information->setText(tr("Solution: ") + StandardProjectSystem::elementName(solution));
    refresh();
}

// Needs a solution, which refresh has checked. It adds the title with its two buttons, then a row
// for each configuration of that group in the solution's order, and under each public one a check
// row for every private one.
void ConfigurationEditor::fillGroup(int group)
{
    auto *title = new TitleItemWithButtons(list);
    title->setText(0, tr(kGroups[group].title));
    title->setSortRank(group);
    CorvelToolButton *add = title->toolButton(0);
    add->setToolTip(tr(kGroups[group].add));
    connect(add, SIGNAL(clicked()), this, kGroups[group].addSlot);
    CorvelToolButton *remove = title->toolButton(1);
    remove->setToolTip(tr(kGroups[group].remove));
    // Both groups' remove buttons call the same slot, which acts on the selected row;
    // currentChanged keeps the button of the other group disabled.
    connect(remove, SIGNAL(clicked()), this, SLOT(removeConfiguration()));
    title->addButton(add);
    title->addButton(remove);
    groups[group] = title;
    StandardProjectSystem *system = solutionElement->projectSystem;
    const QList<ProjectElement *> configurations = StandardProjectSystem::configurationsOf(solutionElement);
    Q3ListViewItem *last = nullptr;
    for (ProjectElement *configuration : configurations) {
        const QString name = StandardProjectSystem::getElementName(configuration, false);
        if (name == kCommon || !(group == 1 ? StandardProjectSystem::isPrivateConfiguration(configuration)
                                            : StandardProjectSystem::isPublicConfiguration(configuration)))
            continue;
        auto *row = new ConfigurationListViewItem(title, last, this, name);
        row->setSortRank(-1);
        last = row;
        if (group != 0)
            continue;
        // What the public configuration combines: each private one, checked when it inherits it.
        const QStringList inherited = system->getPropertyList(solutionElement, name);
        Q3ListViewItem *choice = nullptr;
        for (ProjectElement *candidate : configurations) {
            const QString candidateName = StandardProjectSystem::getElementName(candidate, false);
            if (candidateName == kCommon || !StandardProjectSystem::isPrivateConfiguration(candidate))
                continue;
            choice = checkRow(row, choice, candidateName, inherited.contains(candidateName));
        }
        // Being disabled, this row is ignored by doubleClicked, so it stays checked and its name
        // is not written to the inherited list from here.
        checkRow(row, choice, kCommon, true)->setEnabled(false);
        row->setOpen(true);
    }
    if (!last) {
        auto *none = new CorvelListViewItem(title, nullptr, tr("(None)"));
        ConfigurationListViewItem::setConfigurationIcon(none);
        none->setEnabled(false);
        // The placeholder counts as the last row, so that in an empty private group "Common" still
        // follows it.
        last = none;
    }
    if (group == 1) {
        auto *common = new CorvelListViewItem(title, last, kCommon);
        ConfigurationListViewItem::setConfigurationIcon(common);
        common->setEnabled(false);
    }
}

void ConfigurationEditor::refresh()
{
    list->clear();
    // Clearing the list deletes the title rows, so the pointers to them must be dropped before
    // anything looks at them again.
    groups[0] = groups[1] = nullptr;
    if (!solutionElement)
        return;
    fillGroup(0);
    fillGroup(1);
    // The new titles come with new buttons, so their enabled state has to be worked out again from
    // the selection.
    currentChanged(list->selectedItem());
}

// Compares only the direct parent. A choice row sits under a configuration row rather than under a
// title, so it gives -1, as do a title and a null row.
int ConfigurationEditor::groupOf(Q3ListViewItem *row) const
{
    for (int group = 0; group < 2; ++group)
        if (row && groups[group] && row->parent() == groups[group])
            return group;
    return -1;
}

// Adds a nameless row and opens its rename box; the solution is untouched until
// configurationRenamed sees the typed name.
void ConfigurationEditor::createConfiguration(int group)
{
    TitleItemWithButtons *title = groups[group];
    if (!title)
        return;
    // The placeholder goes once there is a row to take its place.
    if (Q3ListViewItem *first = title->firstChild(); first && first->text(0) == tr("(None)"))
        delete first;
    // New rows go after the configurations, before the private group's closing "Common".
    Q3ListViewItem *after = nullptr;
    // For the rows Debug, Release, Common this ends on Release, since "Common" is not a
    // ConfigurationListViewItem. With no configurations it stays null.
    for (Q3ListViewItem *child = title->firstChild(); child; child = child->nextSibling())
        if (dynamic_cast<ConfigurationListViewItem *>(child))
            after = child;
    auto *row = new ConfigurationListViewItem(title, after, this, QString());
    // Renaming is allowed just for this edit: okRename and cancelRename switch it off again.
    row->setRenameEnabled(0, true);
    list->setCurrentItem(row);
    row->startRename(0);
}

void ConfigurationEditor::createPublicConfiguration()
{
    createConfiguration(0);
}

void ConfigurationEditor::createPrivateConfiguration()
{
    createConfiguration(1);
}

void ConfigurationEditor::renameConfiguration()
{
    Q3ListViewItem *item = list->selectedItem();
    if (!item)
        return;
    item->setRenameEnabled(0, true);
    item->startRename(0);
}

void ConfigurationEditor::doubleClicked(Q3ListViewItem *item)
{
    // Only the choices under a public configuration are checked; its "Common" always stays.
    auto *row = dynamic_cast<CorvelListViewItem *>(item);
    if (!row || !row->hasCheckBox() || !row->isEnabled() || !row->parent() || !solutionElement)
        return;
    toggleCheckBox(row);
    const QString configuration = row->parent()->text(0);
    StandardProjectSystem *system = solutionElement->projectSystem;
    QStringList inherited = system->getPropertyList(solutionElement, configuration);
    // Removing first prevents a duplicate, and appending puts a newly checked name last. From A,
    // B, unchecking A stores B, and checking it again stores B, A.
    inherited.removeAll(row->text(0));
    if (row->isChecked())
        inherited.append(row->text(0));
    system->setInheritedConfigurations(solutionElement, configuration, inherited);
}

// Enables the remove button of the group that directly holds the row and disables the other. With
// no row, a title or a choice, both are disabled.
void ConfigurationEditor::currentChanged(Q3ListViewItem *item)
{
    const int group = item && item->parent() ? groupOf(item) : -1;
    for (int each = 0; each < 2; ++each)
        if (groups[each])
            groups[each]->toolButton(1)->setEnabled(each == group);
}

void ConfigurationEditor::contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int)
{
    if (!item || !item->isEnabled() || !dynamic_cast<ConfigurationListViewItem *>(item))
        return;
    CorvelPopupMenu menu(this, "configuration-menu");
    QAction *remove = menu.addAction(tr("Remo&ve"), this, &ConfigurationEditor::removeConfiguration);
    menu.addAction(tr("&Rename"), this, &ConfigurationEditor::renameConfiguration);
    menu.exec(position, remove);
}

void ConfigurationEditor::removeConfiguration()
{
    Q3ListViewItem *row = list->selectedItem();
    if (!row || !solutionElement)
        return;
    const QString name = row->text(0);
    const QString kind = groupOf(row) == 0 ? tr("public") : tr("private");
    // A row still being created has no name, so the solution holds nothing to delete for it.
    if (name.isEmpty())
        return;
    auto *window = qobject_cast<CorvelWindow *>(parentWidget());
    if (window && window->debugSessionState() != 0) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, this, QString(), tr("Can't delete configuration"),
                              tr("You cannot delete a configuration when debugging"), CorvelDialog::Ok);
        return;
    }
    // Cancel is both the default and the escape button, so pressing Enter or Escape keeps the
    // configuration.
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, this, QString(), tr("Delete %1 configuration").arg(kind),
        tr("Are you sure you wish to delete the %1 configuration '%2'?").arg(kind, name), CorvelDialog::Ok,
        CorvelDialog::Cancel | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton);
    if (answer != CorvelDialog::Ok)
        return;
    solutionElement->projectSystem->visitElementsNamed(solutionElement, name);
    refresh();
}

// Reached through the event queue after okRename. Past the first guard, each path ends in refresh,
// which deletes the row, so nothing may use it afterwards; after a refusal the rebuild also brings
// the old name back.
void ConfigurationEditor::configurationRenamed(Q3ListViewItem *row)
{
    const int group = groupOf(row);
    auto *configuration = dynamic_cast<ConfigurationListViewItem *>(row);
    if (group < 0 || !configuration || !solutionElement)
        return;
    const QString typed = row->text(0);
    // Trims the ends and collapses inner blanks, so "  My   Config " becomes "My Config". A new
    // row given only blanks ends up equal to its empty former name and vanishes in the rebuild
    // below.
    const QString name = typed.simplified();
    const QString former = configuration->formerName();
    for (QChar c : name)
        if (kRefused.contains(c)) {
            CorvelMessageBox::ask(CorvelMessageBox::Critical, this, QString(), tr("Invalid Configuration"),
                                  tr("The character '%1' is not allowed in configuration names").arg(c),
                                  CorvelDialog::Ok);
            refresh();
            return;
        }
    // Confirming a name unchanged is no new name.
    if (name == former) {
        refresh();
        return;
    }
    // Must come after the unchanged-name test, because the former name is itself in the solution
    // and would be reported as existing.
    if (typed == kCommon || name == kCommon || solutionElement->configurations.contains(name)) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, this, QString(), tr("Configuration exists"),
                              tr("The configuration '%1' already exists in solution %2")
                                  .arg(typed, StandardProjectSystem::elementName(solutionElement)),
                              CorvelDialog::Ok);
        refresh();
        return;
    }
    StandardProjectSystem *system = solutionElement->projectSystem;
    // An empty former name marks a row made by createConfiguration, which needs a new element
    // rather than a rename.
    if (!former.isEmpty())
        system->renameConfiguration(solutionElement, former, name);
    else
        system->createElement(solutionElement, name, group == 1 ? 2 : 4);
    refresh();
}

// The edits are already in the solution by now, so this just notifies the helpers, if there are
// any.
void ConfigurationEditor::accept()
{
    PropertyEditor::accept();
    if (solutionElement && solutionElement->projectSystem->helpers)
        solutionElement->projectSystem->helpers->configurationsChanged(solutionElement);
}
