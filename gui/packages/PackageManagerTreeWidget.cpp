/*
 * Fills a tree with package rows, hides those the filters reject, and turns clicks, menu choices
 * and version changes into actions marked on the packages. refresh is the centre: it throws the
 * rows away, builds them again, filters them, marks the pending packages and only then emits its
 * signals. The methods that take a list of items spread a mark to dependencies or dependents where
 * needed and emit actionsChanged once at the end. Filters hide rows without deleting them, so
 * lookups by name and the list of marked packages still reach packages the user cannot see.
 */
#include "PackageManagerTreeWidget.h"
#include "PackageManagerCompanyLogoListViewItem.h"
#include "PackageManagerCompanyLogoWidget.h"
#include "PackageManagerTreeWidgetItem.h"
#include "PackageSystem.h"

#include <gui/clipboard/CorvelClipboard.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <gui/help/DownloadInfo.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QHeaderView>
#include <QMap>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// Yes to spread the change to the listed packages as well.
bool askAboutRequired(QWidget *parent, const QString &text)
{
    // Return answers Yes and Escape answers No. Whatever is not Yes counts as No, and the callers
    // then put the package back instead of spreading the change.
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, parent, QStringLiteral("Package Manager"),
                                 QStringLiteral("Removing required package"), text,
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton)
           == CorvelDialog::Yes;
}

// Builds the prompt in three parts: the opening with the package's title in quotes, the middle
// line with one indented, quoted title per item below it, and the closing question after a blank
// line. The items must be package rows, because titleOf reads the package unchecked.
QString question(const char *opening, const PackageSystemPackageInfo *package, const char *middle,
                 const QList<QTreeWidgetItem *> &items, const char *closing)
{
    QString text = QLatin1String(opening) + QLatin1Char('"') + PackageManagerTreeWidget::titleOf(package) + QStringLiteral("\".\n")
                   + QLatin1String(middle) + QStringLiteral(":\n\n");
    for (const QTreeWidgetItem *item : items)
        text += QStringLiteral("  \"") + PackageManagerTreeWidget::titleOf(PackageManagerTreeWidget::packageOf(item)) + QStringLiteral("\"\n");
    return text + QLatin1Char('\n') + QLatin1String(closing);
}

QStringList uninstallsOf(const PackageSystemPackageInfo *package)
{
    // The names come from the version that would be installed, not from the package as a whole.
    // Without an entry for the selected version the list is empty and installItems removes nothing
    // on its account.
    const PackageVersion *detail = package->availableEntry(PackageSystemPackageInfo::SelectedVersion);
    return detail ? detail->uninstalls : QStringList();
}

PackageManagerCompanyLogoListViewItem *groupRow(QTreeWidgetItem *item)
{
    // Gives null for package rows and also for a null item, which is what itemAt returns for a
    // click on empty space.
    return dynamic_cast<PackageManagerCompanyLogoListViewItem *>(item);
}

QString showLogosSetting()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    // Missing settings or a missing property give an empty string, which the constructor treats as
    // logos shown.
    const EnvironmentPropertyValue *value =
        settings ? settings->builtinValue(QStringLiteral("Environment/Package/Show Logos")) : nullptr;
    return value ? value->value() : QString();
}

} // namespace

PackageManagerTreeWidget::PackageManagerTreeWidget(QWidget *parent) : CorvelTreeWidget(parent)
{
    // "No" turns both flags off, "Smart" turns both on, and any other text, the empty one
    // included, shows logos without the smart switching. This must come before refresh, which
    // reads showLogos to decide on grouping.
    const QString logos = showLogosSetting();
    showLogos = logos != QLatin1String("No");
    smartLogos = logos == QLatin1String("Smart");
    setObjectName(QStringLiteral("PackageManagerTreeWidget"));
    setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Version"), QStringLiteral("Type"),
                     QStringLiteral("Status"), QStringLiteral("Action")});
    setSortingEnabled(true);
    // Set before the first refresh, because rows are grouped by company only while the tree sorts
    // by title.
    sortByColumn(TitleColumn, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this, &PackageManagerTreeWidget::onHeaderClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setIconSize(QSize(150, 150));
    connect(this, &QTreeWidget::itemClicked, this, &PackageManagerTreeWidget::onItemClicked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &PackageManagerTreeWidget::onItemDoubleClicked);
    connect(this, &QTreeWidget::itemCollapsed, this, &PackageManagerTreeWidget::onItemCollapsed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &PackageManagerTreeWidget::onCustomContextMenuRequested);
    refresh();
}

void PackageManagerTreeWidget::setStatusFilter(PackageSystemPackageInfo::PackageStatus newStatus)
{
    status = newStatus;
    statusFiltered = true;
    applyFilters();
}

void PackageManagerTreeWidget::clearStatusFilter()
{
    statusFiltered = false;
    applyFilters();
}

bool PackageManagerTreeWidget::passes(const PackageSystemPackageInfo &package) const
{
    // An installed package stays listed even if it is legacy, so it can still be removed with
    // legacy packages switched off.
    if (!showLegacy && !package.isInstalled() && package.isLegacy())
        return false;
    // Installing, updating, downloading and reinstalling all need a version some list offers.
    const bool needsOffer = actionMode == PackageSystemPackageInfo::Install || actionMode == PackageSystemPackageInfo::Update
                            || actionMode == PackageSystemPackageInfo::DownloadOnly
                            || actionMode == PackageSystemPackageInfo::Reinstall;
    if (!statusFiltered)
        return true;
    if (needsOffer && package.availableVersions().empty())
        return false;
    // An installed package with a newer version reports the update status, not the installed one.
    // Asking for installed packages must accept both, or those with updates would vanish from that
    // view.
    return package.status() == status
           || (status == PackageSystemPackageInfo::InstalledStatus
               && package.status() == PackageSystemPackageInfo::UpdateAvailableStatus);
}

// A known prefix limits the search to one field, and the text after it must begin that field's
// value. For "type:lib" the prefix is five characters long, "lib" remains, and a type name such as
// "Library" matches. With the bare prefix nothing remains, and every package passes. Text without
// a known prefix is split into words for matchesWords.
bool PackageManagerTreeWidget::passesText(PackageSystemPackageInfo *package) const
{
    const struct {
        const char *prefix;
        QString value;
    } fields[] = {{"Status:", package->statusText()},
                  {"Type:", package->typeName()},
                  {"Action:", package->actionName()},
                  {"Title:", titleOf(package)}};
    for (const auto &field : fields)
        if (filterText.startsWith(QLatin1String(field.prefix), Qt::CaseInsensitive))
            return field.value.startsWith(filterText.mid(int(qstrlen(field.prefix))), Qt::CaseInsensitive);
    const QLatin1String depends("Depends:");
    if (filterText.startsWith(depends, Qt::CaseInsensitive)) {
        // Finds the packages that need something, not the things a package needs: "Depends:Core"
        // keeps a package when one of its dependencies has a title beginning with "Core". The
        // dependencies are those of the installed version.
        QList<PackageSystemPackageInfo *> needed;
        PackageSystem::instance().collectDependencies(needed, package, PackageSystemPackageInfo::InstalledVersion, false);
        for (const PackageSystemPackageInfo *dependency : needed)
            if (titleOf(dependency).startsWith(filterText.mid(depends.size())))
                return true;
        return false;
    }
    return package->matchesWords(filterText.split(QLatin1Char(' '), Qt::SkipEmptyParts), false);
}

void PackageManagerTreeWidget::filterStringChanged(const QString &text)
{
    // In smart mode logos show only while the search text is empty, so a rebuild is due just when
    // the text turns from empty to non-empty or back. Typing "a" rebuilds, going on to "ab" only
    // filters, and clearing the box rebuilds again.
    const bool switchLogos = smartLogos && filterText.isEmpty() != text.isEmpty();
    // Must be stored before either path below, since refresh and applyFilters both filter by it.
    // refresh filters by itself, hence the early return.
    filterText = text;
    if (switchLogos) {
        showLogos = text.isEmpty();
        refresh();
        return;
    }
    applyFilters();
}

void PackageManagerTreeWidget::setShowLegacyPackages(bool show)
{
    showLegacy = show;
    applyFilters();
}

void PackageManagerTreeWidget::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // applyFilters first runs from the constructor, before the view has been laid out. It scrolls
    // to a row only after this flag is set.
    laidOut = true;
}

// The order matters. Package rows are hidden first, company rows then follow their children,
// hidden rows lose their selection, and only then can it be judged whether a selection is left.
// With ensureSelection and none left, the first visible row is selected; if every row is hidden,
// the selection stays empty.
void PackageManagerTreeWidget::applyFilters(bool ensureSelection)
{
    for (QTreeWidgetItem *item : allPackageItems())
        item->setHidden(!passes(*packageOf(item)) || !passesText(packageOf(item)));
    // A company row goes with the last of its packages.
    for (int i = 0; grouping && i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = topLevelItem(i);
        bool shown = false;
        // One visible child is enough, so the search ends at the first.
        for (int child = 0; child < group->childCount() && !shown; ++child)
            shown = !group->child(child)->isHidden();
        group->setHidden(groupRow(group) && !shown);
    }
    // The view's own list of selected rows leaves hidden rows out.
    for (QTreeWidgetItem *item : allPackageItems())
        if (item->isSelected() && item->isHidden())
            item->setSelected(false);
    if (!ensureSelection || !selectedPackageItems().isEmpty())
        return;
    for (QTreeWidgetItem *item : allPackageItems())
        if (!item->isHidden() && !(item->parent() && item->parent()->isHidden())) {
            setCurrentItem(item);
            if (laidOut)
                scrollToItem(item);
            return;
        }
}

QString PackageManagerTreeWidget::titleOf(const PackageSystemPackageInfo *package)
{
    return package->title.isEmpty() ? package->name : package->title;
}

PackageSystemPackageInfo *PackageManagerTreeWidget::packageOf(const QTreeWidgetItem *item)
{
    // The result is null for company rows, and the class uses that as its test for a package row.
    // Event handlers also pass in the null that child(0) or itemAt can return, so this lookup has
    // to go on accepting it.
    const PackageManagerTreeWidgetItem *row = PackageManagerTreeWidgetItem::of(item);
    return row ? row->package() : nullptr;
}

PackageManagerTreeWidgetItem *PackageManagerTreeWidget::findPackageItem(const QString &name) const
{
    // Searches hidden rows too, because a dependency must be found and marked even when a filter
    // hides it. The result is null if the package has no row, and each call walks the whole tree.
    for (QTreeWidgetItem *item : allPackageItems())
        if (packageOf(item)->name == name)
            return PackageManagerTreeWidgetItem::of(item);
    return nullptr;
}

QList<QTreeWidgetItem *> PackageManagerTreeWidget::allPackageItems() const
{
    QList<QTreeWidgetItem *> items;
    // The iterator wants a non-const tree, but nothing is changed through it. It visits a parent
    // before its children, and applyFilters relies on that top-down order when it picks the first
    // visible row.
    for (QTreeWidgetItemIterator row(const_cast<PackageManagerTreeWidget *>(this)); *row; ++row)
        if (packageOf(*row))
            items.append(*row);
    return items;
}

QList<QTreeWidgetItem *> PackageManagerTreeWidget::selectedPackageItems() const
{
    QList<QTreeWidgetItem *> items;
    // Goes by tree order, not by the order of clicking, and leaves out company rows.
    for (QTreeWidgetItem *item : allPackageItems())
        if (item->isSelected() && !item->isHidden())
            items.append(item);
    return items;
}

bool PackageManagerTreeWidget::hasVisiblePackageItems() const
{
    for (const QTreeWidgetItem *item : allPackageItems())
        if (!item->isHidden())
            return true;
    return false;
}

QStringList PackageManagerTreeWidget::markedPackageNames() const
{
    QStringList marked;
    // Hidden rows count as well: a package marked before the filter changed stays marked and is
    // still reported, and hasNoActions stays false for it.
    for (const QTreeWidgetItem *item : allPackageItems())
        if (packageOf(item)->action() != PackageSystemPackageInfo::NoAction)
            marked.append(packageOf(item)->name);
    return marked;
}

void PackageManagerTreeWidget::setPendingAction(int kind, const QStringList &packageNames)
{
    // Only stores the request; refresh carries it out. Nothing clears it afterwards, so each later
    // refresh marks the same names again until another call replaces them.
    pendingKind = kind;
    pendingNames = packageNames;
}

void PackageManagerTreeWidget::setAction(QTreeWidgetItem *item, int action)
{
    // The item must be a package row, as the cast result is used unchecked. No actionsChanged is
    // emitted here, so that a method marking many rows can announce them together.
    PackageManagerTreeWidgetItem::of(item)->setAction(action);
}

QList<QTreeWidgetItem *> PackageManagerTreeWidget::itemsOf(const QList<PackageSystemPackageInfo *> &packages) const
{
    QList<QTreeWidgetItem *> items;
    // A package without a row is left out, so the result can be shorter than the input.
    for (const PackageSystemPackageInfo *package : packages)
        if (QTreeWidgetItem *item = findPackageItem(package->name))
            items.append(item);
    return items;
}

QList<PackageSystemPackageInfo *> PackageManagerTreeWidget::dependenciesOf(PackageSystemPackageInfo *package,
                                                                            int kind) const
{
    QList<PackageSystemPackageInfo *> found;
    PackageSystem::instance().collectDependencies(found, package, kind, true);
    return found;
}

QList<PackageSystemPackageInfo *> PackageManagerTreeWidget::dependentsOf(PackageSystemPackageInfo *package,
                                                                          int kind) const
{
    const PackageSystem &system = PackageSystem::instance();
    QList<PackageSystemPackageInfo *> found;
    // Searches every package the system knows, in any state. The callers pick out the ones that
    // are installed or marked.
    system.collectDependents(system.packages(), found, package, kind, true);
    return found;
}

void PackageManagerTreeWidget::installItems(const QList<QTreeWidgetItem *> &items)
{
    // All chosen packages are marked before any dependency is looked at. Chosen packages that need
    // each other are then recognised as done in the loop below.
    for (QTreeWidgetItem *item : items)
        if (!packageOf(item)->isInstalled())
            setAction(item, PackageSystemPackageInfo::Install);
    const PackageSystem &system = PackageSystem::instance();
    // Suppose A needs B and C, C is installed, and B's selected version uninstalls D, which is
    // installed too. A and B are marked for install, C is left alone, and D is marked for removal.
    // Nothing is asked, unlike in removeItems.
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (package->isInstalled())
            continue;
        QList<PackageSystemPackageInfo *> replaced;
        system.collectNamedPackages(replaced, uninstallsOf(package));
        for (PackageSystemPackageInfo *dependency : dependenciesOf(package, PackageSystemPackageInfo::SelectedVersion)) {
            QTreeWidgetItem *row = findPackageItem(dependency->name);
            // A dependency that is itself among the items is skipped here; its own turn in the
            // outer loop collects what it uninstalls.
            if (!row || dependency->isInstalled() || dependency->action() == PackageSystemPackageInfo::Install)
                continue;
            setAction(row, PackageSystemPackageInfo::Install);
            system.collectNamedPackages(replaced, uninstallsOf(dependency));
        }
        for (QTreeWidgetItem *row : itemsOf(replaced))
            if (packageOf(row)->isInstalled() && packageOf(row)->action() != PackageSystemPackageInfo::Remove)
                setAction(row, PackageSystemPackageInfo::Remove);
    }
    emit actionsChanged();
}

void PackageManagerTreeWidget::removeItems(const QList<QTreeWidgetItem *> &items)
{
    // Marking the whole selection first keeps needless questions away: if B needs A and both are
    // being removed, B is already marked when A's dependents are checked.
    for (QTreeWidgetItem *item : items)
        if (packageOf(item)->isInstalled())
            setAction(item, PackageSystemPackageInfo::Remove);
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (!package->isInstalled())
            continue;
        QList<QTreeWidgetItem *> needing;
        // Only installed packages that would stay behind are a problem, so dependents already
        // marked for removal are not listed.
        for (QTreeWidgetItem *row : itemsOf(dependentsOf(package, PackageSystemPackageInfo::InstalledVersion)))
            if (packageOf(row)->isInstalled() && packageOf(row)->action() != PackageSystemPackageInfo::Remove)
                needing.append(row);
        if (needing.isEmpty())
            continue;
        const bool yes = askAboutRequired(
            nullptr, question("You are removing the package ", package,
                              "This package is required by the following installed packages", needing,
                              "Do you want to remove these packages as well?\n\n"
                              "Click Yes to remove the dependent packages or click No to cancel removal of package."));
        // No drops the mark of this one package, and the other items keep theirs. Yes marks the
        // listed dependents, so a later item in the loop no longer asks about them.
        if (!yes)
            setAction(item, PackageSystemPackageInfo::NoAction);
        else
            for (QTreeWidgetItem *row : needing)
                setAction(row, PackageSystemPackageInfo::Remove);
    }
    emit actionsChanged();
}

void PackageManagerTreeWidget::cancelItems(const QList<QTreeWidgetItem *> &items)
{
    // The old action is saved before it is cleared, because the two loops below choose their
    // question by it. Clearing every item first also keeps the items from being listed as each
    // other's obstacles.
    for (QTreeWidgetItem *item : items) {
        PackageManagerTreeWidgetItem::of(item)->setSavedAction(packageOf(item)->action());
        setAction(item, PackageSystemPackageInfo::NoAction);
    }
    const auto saved = [](const QTreeWidgetItem *item) { return PackageManagerTreeWidgetItem::of(item)->savedAction(); };
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (saved(item) != PackageSystemPackageInfo::Install)
            continue;
        // Cancelling an install looks at dependents: if A needs B and both are to be installed,
        // dropping B leaves A without it. Dropping A alone raises no question.
        QList<QTreeWidgetItem *> needing;
        for (QTreeWidgetItem *row : itemsOf(dependentsOf(package, PackageSystemPackageInfo::SelectedVersion)))
            if (packageOf(row)->action() == PackageSystemPackageInfo::Install)
                needing.append(row);
        if (needing.isEmpty())
            continue;
        const bool yes = askAboutRequired(
            nullptr, question("You are cancelling the installation of the package ", package,
                              "This package is required by the following packages you have selected to install",
                              needing,
                              "Do you want to cancel the installation of these packages as well?\n\n"
                              "Click Yes to cancel the installation of the dependent packages or click No continue "
                              "installation of package."));
        // One loop serves both answers. Yes clears the listed packages, while No gives the item
        // itself its install mark back.
        for (QTreeWidgetItem *row : yes ? needing : QList<QTreeWidgetItem *>{item})
            setAction(row, yes ? PackageSystemPackageInfo::NoAction : PackageSystemPackageInfo::Install);
    }
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (!package->isInstalled() || saved(item) != PackageSystemPackageInfo::Remove)
            continue;
        // Cancelling a removal looks the other way, at dependencies: if A needs B and both are to
        // be removed, keeping A means that B has to stay. Yes clears B, No marks A for removal
        // again.
        QList<QTreeWidgetItem *> needed;
        for (QTreeWidgetItem *row : itemsOf(dependenciesOf(package, PackageSystemPackageInfo::SelectedVersion)))
            if (packageOf(row)->isInstalled() && packageOf(row)->action() == PackageSystemPackageInfo::Remove)
                needed.append(row);
        if (needed.isEmpty())
            continue;
        const bool yes = askAboutRequired(
            this, question("You are cancelling the removal of the package ", package,
                           "This package is dependent on the following packages you have marked for removal", needed,
                           "Do you want cancel the removal these packages as well?\n\n"
                           "Click Yes to cancel the removal of the dependent packages or click No to remove package."));
        for (QTreeWidgetItem *row : yes ? needed : QList<QTreeWidgetItem *>{item})
            setAction(row, yes ? PackageSystemPackageInfo::NoAction : PackageSystemPackageInfo::Remove);
    }
    emit actionsChanged();
}

// Without force, items that have no update are passed over. With force an item is marked whatever
// its version, which onItemSelectedVersionChanged needs when the user picks one that is not newer.
// The item keeps its selected version; only dependencies and dependents are moved to their newest.
void PackageManagerTreeWidget::updateItems(const QList<QTreeWidgetItem *> &items, bool force)
{
    // A package that needs an update, or is needed by the updated one, moves to its newest version.
    const auto updateTo = [this](QTreeWidgetItem *row, PackageSystemPackageInfo *package) {
        setAction(row, PackageSystemPackageInfo::Update);
        package->setSelectedVersion(package->newestVersion());
    };
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (!force && !package->updateAvailable())
            continue;
        setAction(item, package->isInstalled() ? PackageSystemPackageInfo::Update : PackageSystemPackageInfo::Install);
        for (PackageSystemPackageInfo *dependency : dependenciesOf(package, PackageSystemPackageInfo::SelectedVersion)) {
            QTreeWidgetItem *row = findPackageItem(dependency->name);
            if (!row)
                continue;
            // A dependency with an update is updated and one that is not installed is installed.
            // One that is installed without an update is left as it is, and so is one that already
            // carries the right mark.
            if (dependency->updateAvailable() && dependency->action() != PackageSystemPackageInfo::Update)
                updateTo(row, dependency);
            else if (!dependency->isInstalled() && dependency->action() != PackageSystemPackageInfo::Install)
                setAction(row, PackageSystemPackageInfo::Install);
        }
        for (QTreeWidgetItem *row : itemsOf(dependentsOf(package, PackageSystemPackageInfo::SelectedVersion)))
            if (packageOf(row)->updateAvailable() && packageOf(row)->action() != PackageSystemPackageInfo::Update)
                updateTo(row, packageOf(row));
    }
    emit actionsChanged();
}

void PackageManagerTreeWidget::downloadItems(const QList<QTreeWidgetItem *> &items)
{
    // Applies to installed and uninstalled packages alike and does not extend to dependencies.
    for (QTreeWidgetItem *item : items)
        setAction(item, PackageSystemPackageInfo::DownloadOnly);
    emit actionsChanged();
}

void PackageManagerTreeWidget::reinstallItems(const QList<QTreeWidgetItem *> &items)
{
    // Rows that are not installed are passed over, so a mixed selection can be handed in whole.
    // Dependencies stay unmarked.
    for (QTreeWidgetItem *item : items)
        if (packageOf(item)->isInstalled())
            setAction(item, PackageSystemPackageInfo::Reinstall);
    emit actionsChanged();
}

void PackageManagerTreeWidget::applyAction(int kind, const QList<QTreeWidgetItem *> &items)
{
    // Any other kind does nothing, so calling this without a real action leaves the marks alone
    // and emits no signal.
    switch (kind) {
    case PackageSystemPackageInfo::Install:
        installItems(items);
        break;
    case PackageSystemPackageInfo::Remove:
        removeItems(items);
        break;
    case PackageSystemPackageInfo::Update:
        updateItems(items, false);
        break;
    case PackageSystemPackageInfo::DownloadOnly:
        downloadItems(items);
        break;
    case PackageSystemPackageInfo::Reinstall:
        reinstallItems(items);
        break;
    default:
        break;
    }
}

// Each click moves a package one step on. One that is not installed alternates between install and
// no action. An installed one with an update goes from no action to update, remove, reinstall and
// back; without an update it starts at remove. If no list offers the package, remove leads back to
// no action, because there is nothing to reinstall from.
void PackageManagerTreeWidget::toggleItemAction(QTreeWidgetItem *item)
{
    const PackageSystemPackageInfo *package = packageOf(item);
    const int action = package->action();
    const bool offered = !package->availableVersions().empty();
    // In this mode the tree serves a single action, and a click switches it on or off. Apart from
    // removal, the action is applied only if some version is offered.
    if (actionMode != 0) {
        if (action != actionMode && (actionMode == PackageSystemPackageInfo::Remove || offered))
            applyAction(actionMode, {item});
        else if (action != PackageSystemPackageInfo::NoAction)
            cancelItems({item});
        return;
    }
    if (!package->isInstalled()) {
        if (action == PackageSystemPackageInfo::NoAction)
            installItems({item});
        else
            cancelItems({item});
        return;
    }
    switch (action) {
    case PackageSystemPackageInfo::NoAction:
        if (package->updateAvailable())
            updateItems({item}, false);
        else
            removeItems({item});
        break;
    case PackageSystemPackageInfo::Update:
        removeItems({item});
        break;
    case PackageSystemPackageInfo::Remove:
        if (offered)
            reinstallItems({item});
        else
            cancelItems({item});
        break;
    default:
        cancelItems({item});
    }
}

bool PackageManagerTreeWidget::hasNoActions() const
{
    return markedPackageNames().isEmpty();
}

void PackageManagerTreeWidget::onItemClicked(QTreeWidgetItem *item, int column)
{
    // Clicks in the other columns only select, so choosing a row by its title changes no action.
    // Company rows are ignored in every column.
    if (packageOf(item) && (column == StatusColumn || column == ActionColumn))
        toggleItemAction(item);
}

void PackageManagerTreeWidget::onItemDoubleClicked(QTreeWidgetItem *item, int)
{
    // Rows with sub-package rows below keep the double-click for opening.
    if (packageOf(item) && !packageOf(item->child(0)))
        toggleItemAction(item);
}

namespace {

QUrl selectedUrl(const PackageSystemPackageInfo *package)
{
    // An empty URL stands for a missing package or version entry, and both callers recognise it
    // through isValid.
    const PackageVersion *detail = package ? package->availableEntry(PackageSystemPackageInfo::SelectedVersion) : nullptr;
    return detail ? detail->url : QUrl();
}

} // namespace

void PackageManagerTreeWidget::onCustomContextMenuRequested(const QPoint &position)
{
    // Closing the menu gives the focus back; were it a row's version combo, its row would become
    // current again and the view would reopen a group just collapsed to show it.
    setFocus(Qt::PopupFocusReason);
    // The counts decide which entries make sense. A single installed package that no list offers
    // takes install, update and reinstall away from the whole selection. With two installed
    // packages, one of them not offered, and a third not installed, unoffered is 1 and of those
    // entries only removal is added.
    int installed = 0, unoffered = 0, updates = 0, uninstalled = 0, acted = 0;
    for (const QTreeWidgetItem *item : selectedPackageItems()) {
        const PackageSystemPackageInfo *package = packageOf(item);
        installed += package->isInstalled();
        unoffered += package->isInstalled() && package->availableVersions().empty();
        updates += package->updateAvailable();
        uninstalled += !package->isInstalled();
        acted += package->action() != PackageSystemPackageInfo::NoAction;
    }
    auto *menu = new CorvelPopupMenu(this, "package-manager-menu");
    // popup returns at once, so the menu has to free itself on closing; otherwise each right click
    // would leave one more menu behind as a child of the tree.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (unoffered == 0 && uninstalled > 0)
        menu->addAction(QStringLiteral("&Install Selected Packages"), this, &PackageManagerTreeWidget::installSelected);
    if (unoffered == 0 && updates > 0)
        menu->addAction(QStringLiteral("&Update Selected Packages"), this, &PackageManagerTreeWidget::updateSelected);
    if (installed > 0) {
        menu->addAction(QStringLiteral("&Remove Selected Packages"), this, &PackageManagerTreeWidget::removeSelected);
        if (unoffered == 0)
            menu->addAction(QStringLiteral("Re&install Selected Packages"), this,
                            &PackageManagerTreeWidget::reinstallSelected);
    }
    if (acted > 0)
        menu->addAction(QStringLiteral("&Cancel Action for Selected Packages"), this,
                        &PackageManagerTreeWidget::cancelSelected);
    menu->addSeparator();
    if (QTreeWidgetItem *group = groupRow(itemAt(position))) {
        // The collapse and expand entries act on the current item, so the row under the mouse is
        // made current. NoUpdate keeps the selection, which the entries for selected packages
        // still need.
        setCurrentItem(group, 0, QItemSelectionModel::NoUpdate);
        if (group->isExpanded())
            menu->addAction(QStringLiteral("Collapse Package Group"), this, &PackageManagerTreeWidget::collapseGroup);
        else
            menu->addAction(QStringLiteral("Expand Package Group"), this, &PackageManagerTreeWidget::expandGroup);
    }
    menu->addAction(QStringLiteral("Collapse All Package Groups"), this, &PackageManagerTreeWidget::collapseAllGroups);
    menu->addAction(QStringLiteral("Expand All Package Groups"), this, &PackageManagerTreeWidget::expandAllGroups);
    menu->addSeparator();
    if (selectedUrl(packageOf(itemAt(position))).isValid()) {
        setCurrentItem(itemAt(position), 0, QItemSelectionModel::NoUpdate);
        menu->addAction(catalogueIcon("EditCopy"), QStringLiteral("Copy Package &URL"), this,
                        &PackageManagerTreeWidget::copyPackageURL);
        menu->addSeparator();
    }
    menu->addAction(QStringLiteral("Select &All Packages"), this, &QTreeWidget::selectAll);
    menu->addAction(QStringLiteral("Re&fresh Package List"), this, &PackageManagerTreeWidget::refreshPackageList);
    menu->popup(viewport()->mapToGlobal(position));
}

void PackageManagerTreeWidget::copyPackageURL()
{
    // Uses the current item, which the context menu set to the row that was clicked, and not the
    // selection, which may hold several packages.
    const QUrl url = selectedUrl(packageOf(currentItem()));
    if (url.isValid())
        CorvelClipboard::instance()->setText(url.toString(), 0);
}

void PackageManagerTreeWidget::refreshPackageList()
{
    // The rows, which point to packages, are gone before the system starts on its list. New ones
    // appear only when refresh() runs, which this method does not do itself.
    clear();
    // The error slot is named as text, so the compiler does not check it. Renaming
    // packageListRefreshDownloadError or changing its parameter has to be repeated here.
    PackageSystem::instance().refresh(true, this, SLOT(packageListRefreshDownloadError(DownloadInfo)));
}

void PackageManagerTreeWidget::packageListRefreshDownloadError(const DownloadInfo &info)
{
    CorvelMessageBox::ask(CorvelMessageBox::Warning, this, QString(), QStringLiteral("Package List Download Failed"),
                          QStringLiteral("Cannot download package list (") + info.error + QLatin1Char(')'),
                          CorvelDialog::Ok);
}

void PackageManagerTreeWidget::onItemSelectedVersionChanged()
{
    // Works only as a slot: the row is found through sender(), and a direct call from elsewhere
    // does nothing.
    QTreeWidgetItem *item = qobject_cast<PackageManagerTreeWidgetItem *>(sender());
    if (!item)
        return;
    PackageSystemPackageInfo *package = packageOf(item);
    const QString chosen = PackageManagerTreeWidgetItem::of(item)->versionText();
    // Sub-packages follow by the version's text, as their combos show it.
    const auto offeredAs = [&chosen](const PackageSystemPackageInfo *sub) -> const PackageVersion * {
        for (const auto &version : sub->availableVersions())
            if (version->text() == chosen)
                return version.get();
        return nullptr;
    };
    QList<QTreeWidgetItem *> children;
    for (int i = 0; i < item->childCount(); ++i)
        if (packageOf(item->child(i)))
            children.append(item->child(i));
    if (package->isInstalled()) {
        // Choosing the installed version again adds no update. The update is forced because a
        // version other than the installed one may be older.
        if (!package->selectedVersion() || package->installedVersion()->version != package->selectedVersion()->version)
            updateItems({item}, true);
        QList<QTreeWidgetItem *> without;
        for (QTreeWidgetItem *child : children) {
            PackageSystemPackageInfo *sub = packageOf(child);
            if (!sub->isInstalled())
                continue;
            // An installed sub-package that does not offer the chosen version cannot follow its
            // base package. Such rows are gathered and handed to removeItems together, so that
            // they do not raise questions about one another.
            const PackageVersion *match = offeredAs(sub);
            if (!match) {
                without.append(child);
                continue;
            }
            sub->setSelectedVersion(match);
            if (sub->installedVersion()->version != match->version)
                updateItems({child}, true);
        }
        for (QTreeWidgetItem *child : children)
            PackageManagerTreeWidgetItem::of(child)->setVersionText(chosen);
        if (!without.isEmpty())
            removeItems(without);
    } else {
        // Only the base package is marked directly. The sub-packages take over the version and are
        // marked only if installItems finds them among the dependencies.
        installItems({item});
        for (QTreeWidgetItem *child : children)
            if (const PackageVersion *match = offeredAs(packageOf(child))) {
                packageOf(child)->setSelectedVersion(match);
                PackageManagerTreeWidgetItem::of(child)->setVersionText(chosen);
            }
    }
    // The selection itself need not have changed; the signal makes the information panel show the
    // newly selected version.
    emit itemSelectionChanged();
}

void PackageManagerTreeWidget::onHeaderClicked(int)
{
    // While logos are shown, a rebuild is needed only when sorting moves to or away from the title
    // column, as that switches between company groups and a flat list. Between other columns the
    // view's own sorting is enough.
    if ((sortColumn() == TitleColumn) != grouping)
        refresh(false);
}

void PackageManagerTreeWidget::collapseGroup()
{
    if (currentItem())
        currentItem()->setExpanded(false);
}

void PackageManagerTreeWidget::expandGroup()
{
    if (currentItem())
        currentItem()->setExpanded(true);
}

void PackageManagerTreeWidget::setAllGroupsExpanded(bool expanded)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (groupRow(topLevelItem(i)))
            topLevelItem(i)->setExpanded(expanded);
}

void PackageManagerTreeWidget::onItemCollapsed(QTreeWidgetItem *item)
{
    if (PackageManagerCompanyLogoListViewItem *group = groupRow(item))
        if (group->logoWidget())
            group->logoWidget()->update();
}

void PackageManagerTreeWidget::collapseAllGroups()
{
    setAllGroupsExpanded(false);
}

void PackageManagerTreeWidget::expandAllGroups()
{
    setAllGroupsExpanded(true);
}

void PackageManagerTreeWidget::refresh(bool ensureSelection)
{
    // Clearing, selecting and marking would each send signals while the tree is half built, and
    // listeners would read rows that are incomplete. They stay blocked until the two signals at
    // the end.
    QSignalBlocker quiet(this);
    clear();
    // Records how this set of rows is built. applyFilters and onHeaderClicked depend on it, so it
    // must not change without a rebuild.
    grouping = showLogos && sortColumn() == TitleColumn;
    PackageSystem &system = PackageSystem::instance();
    // Has to run before the pending actions below, which follow the dependencies of the selected
    // version.
    system.selectVersions(true);
    // Sub-packages go below their base package, the others below their company while grouped.
    QMap<QString, PackageManagerTreeWidgetItem *> rows;
    QMap<QString, PackageManagerCompanyLogoListViewItem *> groups;
    QList<QTreeWidgetItem *> top;
    QList<PackageManagerTreeWidgetItem *> made;
    for (PackageSystemPackageInfo *package : system.packageSet().titleOrder()) {
        PackageManagerTreeWidgetItem *item;
        // Finds a base package only if its row was made earlier in this loop. Otherwise the
        // package is placed like one without a base.
        if (PackageManagerTreeWidgetItem *base = rows.value(package->basePackage)) {
            item = new PackageManagerTreeWidgetItem(package, base);
        } else if (grouping) {
            const QString group = PackageManagerTreeWidgetItem::groupName(package);
            // The reference points into the map, where a new company starts as null. Filling it
            // through the reference lets the company's later packages find the same row.
            PackageManagerCompanyLogoListViewItem *&row = groups[group];
            if (!row) {
                row = new PackageManagerCompanyLogoListViewItem(group, group == QLatin1String("Generic") ? 1 : 3);
                top.append(row);
            }
            item = new PackageManagerTreeWidgetItem(package, row);
        } else {
            item = new PackageManagerTreeWidgetItem(package);
            top.append(item);
        }
        made.append(item);
        rows.insert(package->name, item);
    }
    addTopLevelItems(top);
    // Setup waits until every row is in the tree. The company rows are expanded after that too,
    // since setExpanded has no effect on an item that belongs to no tree.
    for (PackageManagerTreeWidgetItem *item : made)
        item->setup(this, showLogos);
    for (PackageManagerCompanyLogoListViewItem *group : groups) {
        group->setup(this, showLogos);
        group->setExpanded(true);
    }
    // A flat list gets the expanders only if some base package has sub-packages below it.
    setRootIsDecorated(grouping || std::any_of(top.begin(), top.end(), [](QTreeWidgetItem *row) { return row->childCount() > 0; }));
    applyFilters(ensureSelection);
    // Names without a row are skipped, while hidden rows are found and marked.
    for (const QString &name : pendingNames)
        if (QTreeWidgetItem *item = findPackageItem(name)) {
            applyAction(pendingKind, {item});
            // applyAction passes over some rows, such as an update with nothing newer, but the
            // named package is to carry the mark in any case. The call before it is still needed
            // to reach dependencies and dependents.
            setAction(item, pendingKind);
        }
    resizeColumnsToContents(TitleColumn);
    // Every action was reset and the pending one set again, and a row may be selected anew: the
    // dialog's Next and the information panel follow.
    quiet.unblock();
    emit actionsChanged();
    emit itemSelectionChanged();
}
