/*
 * Puts a company heading into the package tree: setup() installs the logo widget over the row, and
 * operator< places the group among its siblings.
 */
#include "PackageManagerCompanyLogoListViewItem.h"

#include "PackageManagerCompanyLogoWidget.h"

#include <QTreeWidget>

PackageManagerCompanyLogoListViewItem::PackageManagerCompanyLogoListViewItem(const QString &groupName, int weight)
    : group(groupName), sortWeight(weight)
{
}

bool PackageManagerCompanyLogoListViewItem::operator<(const QTreeWidgetItem &other) const
{
    const auto *company = dynamic_cast<const PackageManagerCompanyLogoListViewItem *>(&other);
    if (!company)
        return PackageManagerTreeWidgetItemInterface::operator<(other);
    if (sortWeight != company->sortWeight)
        return sortWeight < company->sortWeight;
    return group < company->group;
}

void PackageManagerCompanyLogoListViewItem::setup(QTreeWidget *tree, bool)
{
    // The span is kept by the view, so it can only be set once the row belongs to a tree.
    if (treeWidget())
        setFirstColumnSpanned(true);
    widget = new PackageManagerCompanyLogoWidget(group, this, tree);
    tree->setItemWidget(this, 0, widget);
}
