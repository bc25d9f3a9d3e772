#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

PackageManagerTreeWidget::PackageManagerTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("PackageManagerTreeWidget"));
    setHeaderLabels({QStringLiteral("Package"), QStringLiteral("Installed"), QStringLiteral("Available"),
                     QStringLiteral("Version To Use")});
    setRootIsDecorated(false);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column != 0)
            return;
        const QString name = item->data(0, Qt::UserRole).toString();
        if (item->checkState(0) == Qt::Checked)
            tick(name, ticked.value(name));
        else
            ticked.remove(name);
    });
    refresh();
}

void PackageManagerTreeWidget::setFilter(int newMode, const QStringList &newNames)
{
    mode = newMode;
    names = newNames;
}

bool PackageManagerTreeWidget::passes(const PackageSystemPackageInfo &package) const
{
    if (!names.isEmpty() && !names.contains(package.name))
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

bool PackageManagerTreeWidget::tick(const QString &name, const QString &version)
{
    QTreeWidgetItem *item = itemOf(name);
    PackageSystemPackageInfo *package = PackageSystem::instance().findPackage(name);
    if (!item || !package)
        return false;
    const QString chosen = version.isEmpty() ? package->newestVersion() : version;
    ticked.insert(name, chosen);
    QSignalBlocker quiet(this);
    item->setCheckState(0, Qt::Checked);
    item->setText(3, chosen);
    return true;
}

QTreeWidgetItem *PackageManagerTreeWidget::itemOf(const QString &name) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(0, Qt::UserRole).toString() == name)
            return topLevelItem(i);
    return nullptr;
}

void PackageManagerTreeWidget::refresh()
{
    QSignalBlocker quiet(this);
    clear();
    for (PackageSystemPackageInfo *package : PackageSystem::instance().packages()) {
        if (!passes(*package))
            continue;
        auto *item = new QTreeWidgetItem(this, {package->title.isEmpty() ? package->name : package->title,
                                                package->installedVersion, package->newestVersion(),
                                                ticked.value(package->name)});
        item->setData(0, Qt::UserRole, package->name);
        item->setCheckState(0, ticked.contains(package->name) ? Qt::Checked : Qt::Unchecked);
    }
}
