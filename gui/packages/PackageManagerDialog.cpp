#include "PackageManagerDialog.h"
#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {
const char *const actionNames[] = {"No Action", "Install", "Remove", "Update", "Download Only", "Reinstall"};
}

PackageManagerDialog::PackageManagerDialog(QWidget *parent)
    : CorvelWizard(parent, "Package Manager Dialog", true, "Package Manager", QSize(640, 480))
{
    setWindowTitle(QStringLiteral("Package Manager"));
    auto *select = new QWidget(this);
    auto *layout = new QVBoxLayout(select);
    tree = new PackageManagerTreeWidget(select);
    layout->addWidget(tree);
    display = new QMenu(QStringLiteral("Display Options"), this);
    for (const auto &entry : {std::make_pair("Display Not Installed", 0), std::make_pair("Display Installed", 1),
                              std::make_pair("Display Updates", 2), std::make_pair("Display All", 10)}) {
        QAction *item = display->addAction(QLatin1String(entry.first));
        item->setCheckable(true);
        item->setData(entry.second);
        connect(item, &QAction::triggered, this, [this, entry] { setStatusFilter(entry.second); });
    }
    summary = new QWidget(this);
    summaryText = new QLabel(summary);
    (new QVBoxLayout(summary))->addWidget(summaryText);
    addPage(select, QStringLiteral("Select Packages"));
    addPage(summary, QStringLiteral("Summary"));
    addPage(new QWidget(this), QStringLiteral("Progress"));
    addPage(new QWidget(this), QStringLiteral("Finished"));
    connect(&PackageSystem::instance(), &PackageSystem::packageListChanged, tree, &PackageManagerTreeWidget::refresh);
}

PackageManagerDialog::~PackageManagerDialog() = default;

void PackageManagerDialog::setStatusFilter(int filter)
{
    tree->setFilter(filter, tree->filterNames());
    tree->refresh();
    for (QAction *item : display->actions())
        item->setChecked(item->data().toInt() == filter);
}

bool PackageManagerDialog::hasPackages() const
{
    return tree->packageCount() > 0;
}

bool PackageManagerDialog::tickAll(const QStringList &names, bool newestOnly)
{
    QTreeWidgetItem *first = nullptr;
    for (const QString &name : names) {
        PackageSystemPackageInfo *package = PackageSystem::instance().findPackage(name);
        if (!package || !tree->itemOf(name))
            continue;
        const bool newer = package->updateAvailable();
        tree->tick(name, newestOnly && !newer ? package->installedVersion : QString());
        if (!first)
            first = tree->itemOf(name);
    }
    if (!first)
        return false;
    tree->setCurrentItem(first);
    tree->scrollToItem(first);
    showSummary();
    return true;
}

void PackageManagerDialog::showSummary()
{
    QStringList lines;
    for (const QString &name : tree->tickedNames())
        lines.append(QLatin1String(actionNames[qBound(0, packageAction, 5)]) + QLatin1Char(' ') + name + QLatin1Char(' ')
                     + tree->tickedVersion(name));
    summaryText->setText(lines.join(QLatin1Char('\n')));
    showPage(summary);
}

void PackageManagerDialog::selectPackages(const QStringList &names)
{
    tickAll(names, false);
}

void PackageManagerDialog::selectForUpdate(const QString &name)
{
    if (!tickAll({name}, true))
        showSummary();
}

void PackageManagerDialog::selectAllUpdates()
{
    QStringList names;
    for (PackageSystemPackageInfo *package : PackageSystem::instance().packages())
        if (tree->itemOf(package->name))
            names.append(package->name);
    tickAll(names, true);
}

void PackageManagerDialog::selectMissingPackages(const QList<PackageSystemPackageInfo *> &packages)
{
    QStringList names;
    for (PackageSystemPackageInfo *package : packages)
        names.append(package->name);
    tickAll(names, false);
}

void PackageManagerDialog::presetPackages(int presetAction, const QStringList &names)
{
    setAction(presetAction);
    tree->setFilter(PackageManagerTreeWidget::All, names);
    tree->refresh();
    for (const QString &name : names)
        tree->tick(name);
}
