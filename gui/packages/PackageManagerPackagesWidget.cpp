#include "PackageManagerPackagesWidget.h"
#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

#include <base/core/ProductInformation.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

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
        html += row("Installed Version", package->installedVersion()->text());
    const PackageVersion *newest = package->newestVersion(), *selected = package->selectedVersion();
    if (newest)
        html += row("Latest Version", newest->text());
    if (selected && selected != newest)
        html += row("Selected Version", selected->text());
    QList<PackageSystemPackageInfo *> needed;
    PackageSystem::instance().collectDependencies(needed, const_cast<PackageSystemPackageInfo *>(package),
                                                  PackageSystemPackageInfo::SelectedVersion, true);
    QStringList titles;
    for (const PackageSystemPackageInfo *dependency : needed)
        titles.append(PackageManagerTreeWidget::titleOf(dependency).toHtmlEscaped());
    if (!titles.isEmpty())
        html += row("Required Additional Packages", titles.join(QStringLiteral("<br/>")));
    for (const auto &relation : {std::make_pair("Replaced By", &package->replacedBy), std::make_pair("Replaces", &package->replaces)}) {
        QStringList entries;
        for (const QString &name : *relation.second)
            if (const PackageSystemPackageInfo *other = PackageSystem::instance().findPackage(name))
                entries.append(PackageManagerTreeWidget::titleOf(other).toHtmlEscaped() + QLatin1Char(' ')
                               + versionText(other->versionEntry(PackageSystemPackageInfo::InstalledVersion)));
        if (!entries.isEmpty())
            html += row(relation.first, entries.join(QStringLiteral("<br/>")));
    }
    html += QStringLiteral("</table>") + package->documentationPage(QStringLiteral("Supported Targets"));
    QString notes;
    for (const auto &record : package->availableVersions()) {
        const PackageVersion &version = *record;
        if (version.notes.isEmpty())
            continue;
        const QString date = version.date.isValid()
                                 ? QStringLiteral("<i>(") + version.date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(")</i>")
                                 : QString();
        notes += QStringLiteral("<tr bgcolor=\"#dedede\"><td><h4>") + version.text()
                 + QStringLiteral("</h4></td><td align=\"right\">") + date + QStringLiteral("</td></tr>");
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

// Why the list is empty: the download failed, or the setting keeps it from being fetched.
QString emptyListWarning()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *check =
        settings ? settings->builtinValue(QStringLiteral("Environment/Internet/Check Packages")) : nullptr;
    QString html = QStringLiteral("<table width=\"100%\"><thead><tr><td><h3>Warning</h3></td></tr></thead><tr><td>");
    if (!check || check->boolValue()) {
        html += QStringLiteral("<p>") + QLatin1String(productName())
                + QStringLiteral(" has been unable to download a list of available packages.</p>"
                                 "<p>If you use a proxy server for HTTP communication, please make sure that the "
                                 "<b>Environment > Internet Options > HTTP Proxy Host</b> and <b>Environment > Internet "
                                 "Options > HTTP Proxy Port</b> environment settings are correctly configured.");
        QStringList remote;
        const std::vector<PackageRepository> &repositories = PackageSystem::instance().repositories();
        for (const PackageRepository &repository : repositories)
            if (!repository.isLocal())
                remote.append(QStringLiteral("<b>") + repository.url.toString().toHtmlEscaped() + QStringLiteral("/index.htm</b>"));
        if (!remote.isEmpty()) {
            QString places = remote.join(QStringLiteral(", "));
            if (remote.size() > 1 && remote.size() == int(repositories.size()))
                places = QStringList(remote.mid(0, remote.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" or ")
                         + remote.last();
            html += QStringLiteral("<p>If this computer has no Internet access then you can still install the packages "
                                   "by downloading them from ")
                    + places
                    + QStringLiteral(" on a machine that does have Internet access, copying them over to this machine "
                                     "and manually installing them using <b>Tools > Packages > Manually Install "
                                     "Packages...</b>.</p>");
        }
    } else {
        html += QStringLiteral("<p>No packages are visible because the <b>Internet Options > Automatically Check For "
                               "Packages</b> environment option is set to <b>No</b></p><p>Click the refresh button to "
                               "download the latest list of packages or set the <b>Internet Option > Automatically "
                               "Check For Packages</b> environment option to <b>Yes</b> in order to automatically "
                               "update the package list.</p>");
    }
    return html + QStringLiteral("</td></tr>");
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
    if (PackageSystem::instance().packageSet().count() > 0) {
        selectionChanged();
    } else {
        shownHtml = emptyListWarning();
        panel->setHtml(shownHtml);
    }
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
