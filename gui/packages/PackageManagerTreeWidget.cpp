#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

#include <gui/clipboard/CorvelClipboard.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <gui/help/DownloadInfo.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QMap>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// Yes to spread the change to the listed packages as well.
bool askAboutRequired(QWidget *parent, const QString &text)
{
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, parent, QStringLiteral("Package Manager"),
                                 QStringLiteral("Removing required package"), text,
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton)
           == CorvelDialog::Yes;
}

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
    const PackageVersion *detail = package->availableEntry(PackageSystemPackageInfo::SelectedVersion);
    return detail ? detail->uninstalls : QStringList();
}

const char genericGroup[] = "Generic";

// Company rows sort "Generic" first and the others by name; package rows by their texts.
class PackageTreeRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const QString group = PackageManagerTreeWidget::groupOf(this), otherGroup = PackageManagerTreeWidget::groupOf(&other);
        if (group.isEmpty() || otherGroup.isEmpty())
            return QTreeWidgetItem::operator<(other);
        const int weight = group == QLatin1String(genericGroup) ? 1 : 3;
        const int otherWeight = otherGroup == QLatin1String(genericGroup) ? 1 : 3;
        return weight != otherWeight ? weight < otherWeight : group < otherGroup;
    }
};

QString showLogosSetting()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value =
        settings ? settings->builtinValue(QStringLiteral("Environment/Package/Show Logos")) : nullptr;
    return value ? value->value() : QString();
}

QString groupName(const PackageSystemPackageInfo *package)
{
    const QString company = package->companyName();
    return company.isEmpty() ? QLatin1String(genericGroup) : company;
}

} // namespace

PackageManagerTreeWidget::PackageManagerTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    const QString logos = showLogosSetting();
    showLogos = logos != QLatin1String("No");
    smartLogos = logos == QLatin1String("Smart");
    setObjectName(QStringLiteral("PackageManagerTreeWidget"));
    setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Version"), QStringLiteral("Type"),
                     QStringLiteral("Status"), QStringLiteral("Action")});
    setSortingEnabled(true);
    sortByColumn(TitleColumn, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this, &PackageManagerTreeWidget::onHeaderClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The title takes the room the other columns leave.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    connect(this, &QTreeWidget::itemClicked, this, &PackageManagerTreeWidget::onItemClicked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &PackageManagerTreeWidget::onItemDoubleClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &PackageManagerTreeWidget::onCustomContextMenuRequested);
    refresh();
}

void PackageManagerTreeWidget::setFilter(int newMode, const QStringList &newNames)
{
    mode = newMode;
    names = newNames;
    applyFilters();
}

bool PackageManagerTreeWidget::passes(const PackageSystemPackageInfo &package) const
{
    if (!names.isEmpty() && !names.contains(package.name))
        return false;
    if (!showLegacy && !package.isInstalled() && package.isLegacy())
        return false;
    // Installing, updating, downloading and reinstalling all need a version some list offers.
    const bool needsOffer = actionMode == PackageSystemPackageInfo::Install || actionMode == PackageSystemPackageInfo::Update
                            || actionMode == PackageSystemPackageInfo::DownloadOnly
                            || actionMode == PackageSystemPackageInfo::Reinstall;
    if (mode != All && needsOffer && package.availableVersions().empty())
        return false;
    switch (mode) {
    case NotInstalled:
        return !package.isInstalled();
    case Installed:
        return package.isInstalled();
    case Updates:
        return package.updateAvailable();
    default:
        return true;
    }
}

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
        QList<PackageSystemPackageInfo *> needed;
        PackageSystem::instance().collectDependencies(needed, package, PackageSystemPackageInfo::InstalledVersion, false);
        for (const PackageSystemPackageInfo *dependency : needed)
            if (titleOf(dependency).startsWith(filterText.mid(depends.size())))
                return true;
        return false;
    }
    for (const QString &word : filterText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!package->matches(word))
            return false;
    return true;
}

void PackageManagerTreeWidget::filterStringChanged(const QString &text)
{
    const bool switchLogos = smartLogos && filterText.isEmpty() != text.isEmpty();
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
    laidOut = true;
}

void PackageManagerTreeWidget::applyFilters(bool ensureSelection)
{
    for (QTreeWidgetItem *item : allPackageItems())
        item->setHidden(!passes(*packageOf(item)) || !passesText(packageOf(item)));
    // A company row goes with the last of its packages.
    for (int i = 0; grouping && i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = topLevelItem(i);
        bool shown = false;
        for (int child = 0; child < group->childCount() && !shown; ++child)
            shown = !group->child(child)->isHidden();
        group->setHidden(!packageOf(group) && !shown);
    }
    for (QTreeWidgetItem *item : selectedItems())
        if (item->isHidden())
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

QString PackageManagerTreeWidget::groupOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, GroupRole).toString() : QString();
}

QString PackageManagerTreeWidget::titleOf(const PackageSystemPackageInfo *package)
{
    return package->title.isEmpty() ? package->name : package->title;
}

PackageSystemPackageInfo *PackageManagerTreeWidget::packageOf(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<PackageSystemPackageInfo *>(item->data(0, PackageRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem *PackageManagerTreeWidget::findPackageItem(const QString &name) const
{
    for (QTreeWidgetItem *item : allPackageItems())
        if (packageOf(item)->name == name)
            return item;
    return nullptr;
}

QList<QTreeWidgetItem *> PackageManagerTreeWidget::allPackageItems() const
{
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator row(const_cast<PackageManagerTreeWidget *>(this)); *row; ++row)
        if (packageOf(*row))
            items.append(*row);
    return items;
}

QList<QTreeWidgetItem *> PackageManagerTreeWidget::selectedPackageItems() const
{
    QList<QTreeWidgetItem *> items;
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
    for (const QTreeWidgetItem *item : allPackageItems())
        if (packageOf(item)->action() != PackageSystemPackageInfo::NoAction)
            marked.append(packageOf(item)->name);
    return marked;
}

void PackageManagerTreeWidget::setPendingAction(int kind, const QStringList &packageNames)
{
    pendingKind = kind;
    pendingNames = packageNames;
}

void PackageManagerTreeWidget::setAction(QTreeWidgetItem *item, int action)
{
    packageOf(item)->setAction(action);
    item->setText(ActionColumn, PackageSystemPackageInfo::actionName(action));
}

QList<QTreeWidgetItem *> PackageManagerTreeWidget::itemsOf(const QList<PackageSystemPackageInfo *> &packages) const
{
    QList<QTreeWidgetItem *> items;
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
    system.collectDependents(system.packages(), found, package, kind, true);
    return found;
}

void PackageManagerTreeWidget::installItems(const QList<QTreeWidgetItem *> &items)
{
    for (QTreeWidgetItem *item : items)
        if (!packageOf(item)->isInstalled())
            setAction(item, PackageSystemPackageInfo::Install);
    const PackageSystem &system = PackageSystem::instance();
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (package->isInstalled())
            continue;
        QList<PackageSystemPackageInfo *> replaced;
        system.collectNamedPackages(replaced, uninstallsOf(package));
        for (PackageSystemPackageInfo *dependency : dependenciesOf(package, PackageSystemPackageInfo::SelectedVersion)) {
            QTreeWidgetItem *row = findPackageItem(dependency->name);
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
    for (QTreeWidgetItem *item : items)
        if (packageOf(item)->isInstalled())
            setAction(item, PackageSystemPackageInfo::Remove);
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (!package->isInstalled())
            continue;
        QList<QTreeWidgetItem *> needing;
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
    for (QTreeWidgetItem *item : items) {
        item->setData(0, SavedActionRole, packageOf(item)->action());
        setAction(item, PackageSystemPackageInfo::NoAction);
    }
    const auto saved = [](const QTreeWidgetItem *item) { return item->data(0, SavedActionRole).toInt(); };
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (saved(item) != PackageSystemPackageInfo::Install)
            continue;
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
        for (QTreeWidgetItem *row : yes ? needing : QList<QTreeWidgetItem *>{item})
            setAction(row, yes ? PackageSystemPackageInfo::NoAction : PackageSystemPackageInfo::Install);
    }
    for (QTreeWidgetItem *item : items) {
        PackageSystemPackageInfo *package = packageOf(item);
        if (!package->isInstalled() || saved(item) != PackageSystemPackageInfo::Remove)
            continue;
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
    for (QTreeWidgetItem *item : items)
        setAction(item, PackageSystemPackageInfo::DownloadOnly);
    emit actionsChanged();
}

void PackageManagerTreeWidget::reinstallItems(const QList<QTreeWidgetItem *> &items)
{
    for (QTreeWidgetItem *item : items)
        if (packageOf(item)->isInstalled())
            setAction(item, PackageSystemPackageInfo::Reinstall);
    emit actionsChanged();
}

void PackageManagerTreeWidget::applyAction(int kind, const QList<QTreeWidgetItem *> &items)
{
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

void PackageManagerTreeWidget::toggleItemAction(QTreeWidgetItem *item)
{
    const PackageSystemPackageInfo *package = packageOf(item);
    const int action = package->action();
    const bool offered = !package->availableVersions().empty();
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
    const PackageVersion *detail = package ? package->availableEntry(PackageSystemPackageInfo::SelectedVersion) : nullptr;
    return detail ? detail->url : QUrl();
}

} // namespace

void PackageManagerTreeWidget::onCustomContextMenuRequested(const QPoint &position)
{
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
    if (QTreeWidgetItem *group = groupOf(itemAt(position)).isEmpty() ? nullptr : itemAt(position)) {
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
        menu->addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("Copy Package &URL"), this,
                        &PackageManagerTreeWidget::copyPackageURL);
        menu->addSeparator();
    }
    menu->addAction(QStringLiteral("Select &All Packages"), this, &QTreeWidget::selectAll);
    menu->addAction(QStringLiteral("Re&fresh Package List"), this, &PackageManagerTreeWidget::refreshPackageList);
    menu->popup(viewport()->mapToGlobal(position));
}

void PackageManagerTreeWidget::copyPackageURL()
{
    const QUrl url = selectedUrl(packageOf(currentItem()));
    if (url.isValid())
        CorvelClipboard::instance()->setText(url.toString(), 0);
}

void PackageManagerTreeWidget::refreshPackageList()
{
    clear();
    PackageSystem::instance().refresh(true, this, SLOT(packageListRefreshDownloadError(DownloadInfo)));
}

void PackageManagerTreeWidget::packageListRefreshDownloadError(const DownloadInfo &info)
{
    CorvelMessageBox::ask(CorvelMessageBox::Warning, this, QString(), QStringLiteral("Package List Download Failed"),
                          QStringLiteral("Cannot download package list (") + info.error + QLatin1Char(')'),
                          CorvelDialog::Ok);
}

void PackageManagerTreeWidget::addVersionChoice(QTreeWidgetItem *item)
{
    const PackageSystemPackageInfo *package = packageOf(item);
    auto *combo = new QComboBox(this);
    combo->setFocusPolicy(Qt::StrongFocus);
    QStringList versions;
    for (const auto &version : package->availableVersions())
        versions.append(version->text());
    const QString current = ::versionText(package->versionEntry(PackageSystemPackageInfo::InstalledVersion));
    if (!current.isEmpty() && !versions.contains(current))
        versions.append(current);
    combo->addItems(versions);
    combo->setCurrentText(current);
    connect(combo, qOverload<const QString &>(&QComboBox::activated), this,
            [this, item](const QString &text) { onVersionSelected(item, text); });
    setItemWidget(item, VersionColumn, combo);
}

void PackageManagerTreeWidget::setVersionText(QTreeWidgetItem *item, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(itemWidget(item, VersionColumn)))
        if (combo->findText(text) >= 0)
            combo->setCurrentText(text);
}

QString PackageManagerTreeWidget::versionText(QTreeWidgetItem *item) const
{
    const auto *combo = qobject_cast<QComboBox *>(itemWidget(item, VersionColumn));
    return combo ? combo->currentText() : QString();
}

void PackageManagerTreeWidget::onVersionSelected(QTreeWidgetItem *item, const QString &text)
{
    PackageSystemPackageInfo *package = packageOf(item);
    const PackageVersion *before = package->selectedVersion();
    if (package->selectMatchingVersion(VersionNumber::parse(text)) && package->selectedVersion() != before)
        onItemSelectedVersionChanged(item);
}

void PackageManagerTreeWidget::onItemSelectedVersionChanged(QTreeWidgetItem *item)
{
    PackageSystemPackageInfo *package = packageOf(item);
    const QString chosen = versionText(item);
    const VersionNumber chosenVersion = VersionNumber::parse(chosen);
    QList<QTreeWidgetItem *> children;
    for (int i = 0; i < item->childCount(); ++i)
        if (packageOf(item->child(i)))
            children.append(item->child(i));
    if (package->isInstalled()) {
        if (!package->selectedVersion() || package->installedVersion()->version != package->selectedVersion()->version)
            updateItems({item}, true);
        QList<QTreeWidgetItem *> without;
        for (QTreeWidgetItem *child : children) {
            PackageSystemPackageInfo *sub = packageOf(child);
            if (!sub->isInstalled())
                continue;
            if (!sub->matchingVersion(chosenVersion))
                without.append(child);
            else if (sub->selectMatchingVersion(chosenVersion) && sub->installedVersion()->version != chosenVersion)
                updateItems({child}, true);
        }
        for (QTreeWidgetItem *child : children)
            setVersionText(child, chosen);
        if (!without.isEmpty())
            removeItems(without);
    } else {
        installItems({item});
        for (QTreeWidgetItem *child : children)
            if (packageOf(child)->selectMatchingVersion(chosenVersion)) {
                setVersionText(child, chosen);
            }
    }
    emit itemSelectionChanged();
}

void PackageManagerTreeWidget::onHeaderClicked(int)
{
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
        if (!groupOf(topLevelItem(i)).isEmpty())
            topLevelItem(i)->setExpanded(expanded);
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
    QSignalBlocker quiet(this);
    clear();
    grouping = showLogos && sortColumn() == TitleColumn;
    PackageSystem &system = PackageSystem::instance();
    system.selectVersions(true);
    // Sub-packages go below their base package, the others below their company while grouped.
    QMap<QString, QTreeWidgetItem *> rows, groups;
    QList<QTreeWidgetItem *> top;
    for (PackageSystemPackageInfo *package : system.packageSet().titleOrder()) {
        QTreeWidgetItem *item;
        const QString group = groupName(package);
        if (QTreeWidgetItem *base = rows.value(package->basePackage)) {
            item = new PackageTreeRow(base);
        } else if (grouping) {
            QTreeWidgetItem *&groupRow = groups[group];
            if (!groupRow) {
                groupRow = new PackageTreeRow(QStringList{group});
                groupRow->setData(0, GroupRole, group);
                top.append(groupRow);
            }
            item = new PackageTreeRow(groupRow);
        } else {
            item = new PackageTreeRow();
            top.append(item);
        }
        QString title = package->displayTitle().isEmpty() ? package->name : package->displayTitle();
        if (showLogos && title.startsWith(group))
            title = title.mid(group.size() + 1);
        item->setText(TitleColumn, title);
        item->setText(VersionColumn, ::versionText(package->versionEntry(PackageSystemPackageInfo::InstalledVersion)));
        item->setText(TypeColumn, QString(package->typeName()).remove(QStringLiteral(" Package")));
        item->setText(StatusColumn, package->statusText());
        if (package->status() != PackageSystemPackageInfo::NotInstalledStatus)
            item->setForeground(StatusColumn, package->updateAvailable() ? QColor(244, 151, 88) : QColor(134, 210, 126));
        item->setData(0, PackageRole, QVariant::fromValue(reinterpret_cast<quintptr>(package)));
        setAction(item, PackageSystemPackageInfo::NoAction);
        rows.insert(package->name, item);
    }
    addTopLevelItems(top);
    for (QTreeWidgetItem *item : allPackageItems())
        addVersionChoice(item);
    for (QTreeWidgetItem *group : groups) {
        group->setFirstColumnSpanned(true);
        group->setExpanded(true);
    }
    setRootIsDecorated(grouping || std::any_of(top.begin(), top.end(), [](QTreeWidgetItem *row) { return row->childCount() > 0; }));
    applyFilters(ensureSelection);
    for (const QString &name : pendingNames)
        if (QTreeWidgetItem *item = findPackageItem(name)) {
            applyAction(pendingKind, {item});
            setAction(item, pendingKind);
        }
    // Every action was reset and the pending one set again: the dialog's Next follows.
    quiet.unblock();
    emit actionsChanged();
}
