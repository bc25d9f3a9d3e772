/*
 * Connects one package to its row in the tree, so that the package holds the state and the row
 * displays it. The constructor only stores the package pointer; setup fills the columns, creates
 * the version combo and resets the action. A version the user picks goes to the package first, and
 * the tree hears of it only if the package's selection changed.
 */
#include "PackageManagerTreeWidgetItem.h"
#include "PackageManagerTreeWidget.h"
#include "PackageSystemPackageInfo.h"

#include <gui/lists/CorvelComboBox.h>

#include <QColor>

PackageManagerTreeWidgetItem::PackageManagerTreeWidgetItem(PackageSystemPackageInfo *package, QTreeWidgetItem *parent)
    : PackageManagerTreeWidgetItemInterface(parent), info(package)
{
}

PackageManagerTreeWidgetItem *PackageManagerTreeWidgetItem::of(const QTreeWidgetItem *item)
{
    return dynamic_cast<PackageManagerTreeWidgetItem *>(const_cast<QTreeWidgetItem *>(item));
}

QString PackageManagerTreeWidgetItem::groupName(const PackageSystemPackageInfo *package)
{
    const QString company = package->companyName();
    return company.isEmpty() ? QStringLiteral("Generic") : company;
}

void PackageManagerTreeWidgetItem::setup(QTreeWidget *tree, bool showLogos)
{
    using Column = PackageManagerTreeWidget::Column;
    QString title = info->displayTitle().isEmpty() ? info->name : info->displayTitle();
    const QString group = groupName(info);
    // The cut takes the group name and the one character after it: with group "Acme", "Acme Robot"
    // loses 5 characters and shows as "Robot".
    if (showLogos && title.startsWith(group))
        title = title.mid(group.size() + 1);
    setText(Column::TitleColumn, title);
    setText(Column::TypeColumn, QString(info->typeName()).remove(QStringLiteral(" Package")));
    setText(Column::StatusColumn, info->statusText());
    if (info->status() != PackageSystemPackageInfo::NotInstalledStatus)
        setForeground(Column::StatusColumn, info->updateAvailable() ? QColor(244, 151, 88) : QColor(134, 210, 126));

    combo = new ComboBox(tree);
    combo->setFocusPolicy(Qt::StrongFocus);
    QStringList versions;
    for (const auto &version : info->availableVersions())
        versions.append(version->text());
    const QString current = ::versionText(info->versionEntry(PackageSystemPackageInfo::InstalledVersion));
    // An installed version that is no longer offered is added, so the combo can still show it.
    if (!current.isEmpty() && !versions.contains(current))
        versions.append(current);
    combo->addItems(versions);
    combo->setCurrentText(current);
    // QComboBox emits activated only for user choices, so setCurrentText here and in
    // setVersionText never reaches onVersionSelected.
    connect(combo, qOverload<const QString &>(&QComboBox::activated), this, &PackageManagerTreeWidgetItem::onVersionSelected);
    if (auto *packages = qobject_cast<PackageManagerTreeWidget *>(tree))
        connect(this, &PackageManagerTreeWidgetItem::selectedVersionChanged, packages,
                &PackageManagerTreeWidget::onItemSelectedVersionChanged);
    // The row must already be in the tree, which takes ownership of the combo here.
    tree->setItemWidget(this, Column::VersionColumn, combo);
    // This also clears the action stored in the package, not just the column's text.
    setAction(PackageSystemPackageInfo::NoAction);
}

void PackageManagerTreeWidgetItem::setAction(int action)
{
    info->setAction(action);
    setText(PackageManagerTreeWidget::ActionColumn, PackageSystemPackageInfo::actionName(action));
}

void PackageManagerTreeWidgetItem::setVersionText(const QString &text)
{
    if (combo && combo->findText(text) >= 0)
        combo->setCurrentText(text);
}

QString PackageManagerTreeWidgetItem::versionText() const
{
    return combo ? combo->currentText() : QString();
}

void PackageManagerTreeWidgetItem::onVersionSelected(const QString &text)
{
    // Choosing the version already selected again leaves the pointer equal, so no signal goes out.
    const PackageVersion *before = info->selectedVersion();
    if (info->selectMatchingVersion(VersionNumber::parse(text)) && info->selectedVersion() != before)
        emit selectedVersionChanged();
}
