#pragma once
// A company group of the package tree, shown as the company's logo across the whole row. Groups sort
// by weight ("Generic" lighter than the companies), then by name.
#include "PackageManagerTreeWidgetItemInterface.h"

class PackageManagerCompanyLogoWidget;

class PackageManagerCompanyLogoListViewItem : public PackageManagerTreeWidgetItemInterface
{
public:
    PackageManagerCompanyLogoListViewItem(const QString &groupName, int weight);

    bool operator<(const QTreeWidgetItem &other) const override;
    // Spans the row and installs the logo widget; the tree owns the widget from then on.
    void setup(QTreeWidget *tree, bool showLogos) override;

    QString groupName() const { return group; }
    int weight() const { return sortWeight; }
    PackageManagerCompanyLogoWidget *logoWidget() const { return widget; }

private:
    QString group;
    int sortWeight;
    PackageManagerCompanyLogoWidget *widget = nullptr;
};
