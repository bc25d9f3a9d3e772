#include "PackageManagerPackagesWidget.h"
#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString row(const char *label, const QString &value)
{
    return QStringLiteral("<tr><td><p><b>") + QLatin1String(label) + QStringLiteral("</b></p></td><td>") + value
           + QStringLiteral("</td></tr>\n");
}

QString describe(const PackageSystemPackageInfo *package)
{
    QString html = row("Description", package->description);
    if (package->isInstalled())
        html += row("Installed Version", package->installedVersion);
    if (!package->newestVersion().isEmpty())
        html += row("Latest Version", package->newestVersion());
    if (!package->selectedVersion.isEmpty() && package->selectedVersion != package->newestVersion())
        html += row("Selected Version", package->selectedVersion);
    QList<PackageSystemPackageInfo *> needed;
    PackageSystem::instance().collectDependencies(needed, const_cast<PackageSystemPackageInfo *>(package),
                                                  PackageSystemPackageInfo::SelectedVersion, true);
    QStringList titles;
    for (const PackageSystemPackageInfo *dependency : needed)
        titles.append(PackageManagerTreeWidget::titleOf(dependency).toHtmlEscaped());
    if (!titles.isEmpty())
        html += row("Required Additional Packages", titles.join(QStringLiteral("<br/>")));
    QStringList replacing;
    for (const QString &name : package->replacedBy)
        if (const PackageSystemPackageInfo *other = PackageSystem::instance().findPackage(name))
            replacing.append(PackageManagerTreeWidget::titleOf(other).toHtmlEscaped() + QLatin1Char(' ')
                             + other->versionFor(PackageSystemPackageInfo::InstalledVersion));
    if (!replacing.isEmpty())
        html += row("Replaced By", replacing.join(QStringLiteral("<br/>")));
    html += QStringLiteral("</table>");
    QString notes;
    for (const PackageVersionInfo &version : package->versionDetails) {
        if (version.notes.isEmpty())
            continue;
        notes += QStringLiteral("<tr bgcolor=\"#dedede\"><td><h4>") + version.version
                 + QStringLiteral("</h4></td><td align=\"right\"></td></tr>");
        for (const QString &note : version.notes)
            notes += QStringLiteral("<tr><td></td><td>") + note.toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    if (!notes.isEmpty())
        html += QStringLiteral("<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td colspan=\"2\">"
                               "<h3>Release Notes</h3></td></tr>")
                + notes + QStringLiteral("</table>");
    return html;
}

QString totals(const QList<QTreeWidgetItem *> &selected)
{
    const auto count = [](const QList<PackageSystemPackageInfo *> &packages, bool installed, bool updates) {
        int n = 0;
        for (const PackageSystemPackageInfo *package : packages)
            n += (!installed || package->isInstalled()) && (!updates || package->updateAvailable());
        return QString::number(n);
    };
    const QList<PackageSystemPackageInfo *> all = PackageSystem::instance().packages();
    QString html = row("Total Packages", count(all, false, false)) + row("Total Packages Installed", count(all, true, false))
                   + row("Total Packages With Updates Available", count(all, true, true));
    if (selected.size() >= 2) {
        QList<PackageSystemPackageInfo *> chosen;
        for (const QTreeWidgetItem *item : selected)
            chosen.append(PackageManagerTreeWidget::packageOf(item));
        html += row("Total Selected Packages", count(chosen, false, false))
                + row("Total Selected Packages Installed", count(chosen, true, false))
                + row("Total Selected Packages With Updates Available", count(chosen, true, true));
    }
    return html + QStringLiteral("</table>");
}

} // namespace

PackageManagerPackagesWidget::PackageManagerPackagesWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    auto *toolbar = new QHBoxLayout;
    search = new SearchBox(this, "package-manager-filter", SearchBox::ClearButton);
    search->setFixedWidth(220);
    search->setHintText(QStringLiteral("Search Packages"));
    toolbar->addWidget(search);
    toolbar->addStretch(100);
    auto *refresh = new QToolButton(this);
    refresh->setText(QStringLiteral("Refresh"));
    refresh->setToolTip(QStringLiteral("Refresh Package List"));
    refresh->setAutoRaise(true);
    toolbar->addWidget(refresh);
    display = new QMenu(QStringLiteral("Display Options"), this);
    for (const auto &entry : {std::make_pair("Display Not Installed", 0), std::make_pair("Display Installed", 1),
                              std::make_pair("Display Updates", 2), std::make_pair("Display All", int(DisplayAll))}) {
        QAction *item = display->addAction(QLatin1String(entry.first));
        item->setCheckable(true);
        item->setData(entry.second);
        connect(item, &QAction::triggered, this, [this, entry] { optionMenuSelected(entry.second); });
    }
    display->addSeparator();
    QAction *legacy = display->addAction(QStringLiteral("Include Legacy Packages"));
    legacy->setCheckable(true);
    legacy->setData(int(IncludeLegacy));
    connect(legacy, &QAction::triggered, this, [this] { optionMenuSelected(IncludeLegacy); });
    auto *options = new QToolButton(this);
    options->setText(QStringLiteral("Display Options"));
    options->setMenu(display);
    options->setPopupMode(QToolButton::InstantPopup);
    options->setAutoRaise(true);
    toolbar->addWidget(options);
    layout->addLayout(toolbar);
    tree = new PackageManagerTreeWidget(this);
    layout->addWidget(tree, 100);
    panel = new QTextBrowser(this);
    panel->setOpenLinks(false);
    layout->addWidget(panel, 40);
    search->setKeyTarget(tree, false);
    setOptionMenu(DisplayAll);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &PackageManagerPackagesWidget::selectionChanged);
    connect(search->lineEdit(), &QLineEdit::textChanged, tree, &PackageManagerTreeWidget::filterStringChanged);
    connect(refresh, &QToolButton::clicked, tree, &PackageManagerTreeWidget::refreshPackageList);
    selectionChanged();
}

void PackageManagerPackagesWidget::setStatusFilter(int filter)
{
    tree->setFilter(filter, tree->filterNames());
    setOptionMenu(filter);
}

void PackageManagerPackagesWidget::setPendingAction(int kind, const QStringList &names)
{
    tree->setPendingAction(kind, names);
    QMetaObject::invokeMethod(this, &PackageManagerPackagesWidget::refresh, Qt::QueuedConnection);
}

void PackageManagerPackagesWidget::refresh()
{
    tree->refresh();
}

void PackageManagerPackagesWidget::setOptionMenu(int id)
{
    for (QAction *item : display->actions())
        if (item->isCheckable() && item->data().toInt() != IncludeLegacy)
            item->setChecked(item->data().toInt() == id);
}

void PackageManagerPackagesWidget::optionMenuSelected(int id)
{
    if (id == IncludeLegacy) {
        tree->setShowLegacyPackages(!tree->showLegacyPackages());
        for (QAction *item : display->actions())
            if (item->data().toInt() == IncludeLegacy)
                item->setChecked(tree->showLegacyPackages());
        return;
    }
    setStatusFilter(id);
}

void PackageManagerPackagesWidget::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = tree->selectedPackageItems();
    shownHtml = QStringLiteral("<table width=\"100%\"><thead><tr><td colspan=\"2\"><h3>Package Information</h3></td>"
                               "</tr></thead>")
                + (selected.size() == 1 ? describe(PackageManagerTreeWidget::packageOf(selected.first())) : totals(selected));
    panel->setHtml(shownHtml);
}
