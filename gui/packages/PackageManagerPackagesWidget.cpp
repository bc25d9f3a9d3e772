/*
 * Builds the page around the package tree and turns the tree's selection into HTML for the panel
 * below it. One selected package gives its details through describe, any other number gives counts
 * through totals, and an empty package set gives a warning at construction instead. The search box
 * and the refresh button are wired straight to the tree, while the display menu goes through
 * optionMenuSelected, which keeps the check marks in step with the tree's filters. describe and
 * totals return rows plus the closing tag of a table that selectionChanged opens, so the three
 * must change together.
 */
#include "PackageManagerPackagesWidget.h"
#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

#include <base/core/ProductInformation.h>
#include <gui/actions/DropdownAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/web/HtmlBodyView.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString row(const char *label, const QString &value)
{
    return QStringLiteral("<tr><td><p><b>") + QLatin1String(label) + QStringLiteral("</b></p></td><td>") + value
           + QStringLiteral("</td></tr>\n");
}

// Starts inside the two-column table that selectionChanged opened and closes it before the
// documentation page and the release notes, which stand outside it. Versions, dependencies,
// relations and notes get a place only when there is something to show.
QString describe(const PackageSystemPackageInfo *package)
{
    QString html = row("Description", package->description);
    if (package->isInstalled())
        html += row("Installed Version", package->installedVersion()->text());
    // Both pointers may be null. The comparison is of pointers, not of version numbers: with 2.1
    // newest and 2.0 selected both rows appear, with 2.1 selected just the first.
    const PackageVersion *newest = package->newestVersion(), *selected = package->selectedVersion();
    if (newest)
        html += row("Latest Version", newest->text());
    if (selected && selected != newest)
        html += row("Selected Version", selected->text());
    html += row("Author", package->author.toHtmlEscaped());
    QList<PackageSystemPackageInfo *> needed;
    // The list follows the selected version, so choosing another version in the tree can change
    // it. The cast is there because collectDependencies takes a non-const package.
    PackageSystem::instance().collectDependencies(needed, const_cast<PackageSystemPackageInfo *>(package),
                                                  PackageSystemPackageInfo::SelectedVersion, true);
    QStringList titles;
    for (const PackageSystemPackageInfo *dependency : needed)
        titles.append(PackageManagerTreeWidget::titleOf(dependency).toHtmlEscaped());
    if (!titles.isEmpty())
        html += row("Required Additional Packages", titles.join(QStringLiteral("<br/>")));
    // make_pair turns the two labels, arrays of different length, into plain pointers; without
    // that the two pairs would differ in type and could not share one initializer list.
    for (const auto &relation : {std::make_pair("Replaced By", &package->replacedBy), std::make_pair("Replaces", &package->replaces)}) {
        QStringList entries;
        // A name that PackageSystem does not know is skipped, and if no entry is left the whole
        // row is dropped.
        for (const QString &name : *relation.second)
            if (const PackageSystemPackageInfo *other = PackageSystem::instance().findPackage(name))
                entries.append(PackageManagerTreeWidget::titleOf(other).toHtmlEscaped() + QLatin1Char(' ')
                               + versionText(other->versionEntry(PackageSystemPackageInfo::InstalledVersion)));
        if (!entries.isEmpty())
            html += row(relation.first, entries.join(QStringLiteral("<br/>")));
    }
    html += QStringLiteral("</table>") + package->documentationPage(QStringLiteral("Supported Targets"));
    QString notes;
    // A version without notes is passed over whole, so its number and date are not listed either.
    // The "Release Notes" heading is added after the loop, once it is known that some version had
    // notes.
    for (const auto &record : package->availableVersions()) {
        const PackageVersion &version = *record;
        if (version.notes.isEmpty())
            continue;
        // A valid date becomes, for instance, "(2021-03-04)" in italics; an invalid one leaves the
        // right-hand cell empty, so the row keeps its two columns.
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

// Counts all known packages first, whatever the tree's filters hide, and then the selected ones if
// there are at least two.
QString totals(const QList<QTreeWidgetItem *> &selected)
{
    // Each flag that is true adds a condition, and a false one lets every package through. With
    // ten packages, four of them installed and one of those with an update, the three calls below
    // give 10, 4 and 1.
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
        // The rows must be package rows, since count reads each package without a null check;
        // selectedPackageItems returns no others.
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
    // With no current settings or no such property the pointer stays null, and the text then
    // blames the download, just as when automatic checking is switched on.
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
        // Local repositories are left out, as the list names places to download from on another
        // machine.
        for (const PackageRepository &repository : repositories)
            if (!repository.isLocal())
                remote.append(QStringLiteral("<b>") + repository.url.toString().toHtmlEscaped() + QStringLiteral("/index.htm</b>"));
        if (!remote.isEmpty()) {
            QString places = remote.join(QStringLiteral(", "));
            // With three repositories a, b and c, all remote, the text reads "a, b or c": the
            // first two are joined by a comma and the last one follows "or".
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
    strip = new WidgetStrip(this, "package-manager-toolbar");
    search = new SearchBox(strip, "package-manager-filter", SearchBox::ClearButton);
    search->setFixedWidth(220);
    search->setHintText(QStringLiteral("Search Packages"));
    search->lineEdit()->setHintShownWhileFocused(true);
    strip->addWidget(search);
    strip->addStretch(100);
    refreshList = new CorvelToolButton(strip, "package-manager-refresh");
    refreshList->setIcon(catalogueIcon("Refresh"));
    refreshList->setAutoRaise(true);
    refreshList->setToolTip(QStringLiteral("Refresh Package List"));
    strip->addWidget(refreshList);
    display = new CorvelPopupMenu(this, "package-manager-display-options");
    // The ids 0 to 2 double as PackageStatus values, because optionMenuSelected casts them
    // straight back. DisplayAll and IncludeLegacy, 10 and 11, must stay clear of that range.
    for (const auto &entry : {std::make_pair("Display All", int(DisplayAll)), std::make_pair("Display Not Installed", 0),
                              std::make_pair("Display Installed", 1), std::make_pair("Display Updates", 2)})
        display->insertItem(QLatin1String(entry.first), nullptr, nullptr, QKeySequence(), entry.second);
    display->addSeparator();
    display->insertItem(QStringLiteral("Include Legacy Packages"), nullptr, nullptr, QKeySequence(), IncludeLegacy);
    for (QAction *item : display->actions())
        item->setCheckable(!item->isSeparator());
    connect(display, &Q3PopupMenu::activated, this, &PackageManagerPackagesWidget::optionMenuSelected);
    options = new DropdownAction(this, display, "package-manager-display-options", false, true);
    options->setText(QStringLiteral("Display Options"));
    options->setIconSet(catalogueIcon("Options"));
    options->addTo(strip);
    layout->addWidget(strip);
    tree = new PackageManagerTreeWidget(this);
    tree->setEmptyMessage(QStringLiteral("No matches"), 0xF21, -1);
    layout->addWidget(tree, 100);
    panel = ShellHost::current()->createHtmlBodyView(this);
    panel->setExtraStyleSheet(QStringLiteral("h3, h4 { margin: 0px 2px 0px 2px; } table { margin: 0px 0px 1em 0px; }"));
    layout->addWidget(panel->htmlWidget(), 40);
    // The tree has to exist by now, which is why this call does not stand with the rest of the
    // search box setup.
    search->setKeyTarget(tree, false);
    display->findItem(DisplayAll)->setChecked(true);
    // The tree's constructor has already run refresh, whose signals came before this connection.
    // The panel therefore gets its first body from the explicit calls at the end of this
    // constructor.
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &PackageManagerPackagesWidget::selectionChanged);
    connect(search->lineEdit(), &QLineEdit::textChanged, tree, &PackageManagerTreeWidget::filterStringChanged);
    connect(refreshList, &QToolButton::clicked, tree, &PackageManagerTreeWidget::refreshPackageList);
    // The list built its rows already.
    if (PackageSystem::instance().packageSet().count() > 0)
        selectionChanged();
    else
        showHtml(emptyListWarning());
}

void PackageManagerPackagesWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownOnce)
        return;
    // Later shows leave the focus where it is, so coming back to the page does not pull the user
    // out of the tree.
    shownOnce = true;
    search->lineEdit()->setFocus();
}

void PackageManagerPackagesWidget::showHtml(const QString &body)
{
    // Kept beside the view so that informationHtml can return the body exactly as it was passed
    // in.
    shownHtml = body;
    panel->htmlWidget()->setEnabled(true);
    panel->setBodyHtml(body);
}

void PackageManagerPackagesWidget::setStatusFilter(PackageSystemPackageInfo::PackageStatus status)
{
    // The menu must be changed first: setOptionMenu asks the tree for its present filter to find
    // the entry to uncheck. After the tree has switched, the old entry would keep its mark.
    setOptionMenu(status);
    tree->setStatusFilter(status);
}

void PackageManagerPackagesWidget::setPendingAction(int kind, const QStringList &names)
{
    tree->setPendingAction(kind, names);
    // The tree only stores the action and names; the marks appear when the queued refresh runs
    // from the event loop. Until then the old rows and their actions remain, so a caller that
    // needs the result at once must not read it right after this call.
    QMetaObject::invokeMethod(this, &PackageManagerPackagesWidget::refresh, Qt::QueuedConnection);
}

void PackageManagerPackagesWidget::refresh()
{
    tree->refresh(true);
}

void PackageManagerPackagesWidget::setOptionMenu(int id)
{
    // An id without a menu entry leaves the existing check mark alone.
    QAction *item = display->findItem(id);
    if (!item)
        return;
    display->findItem(tree->statusFilterEnabled() ? int(tree->statusFilter()) : int(DisplayAll))->setChecked(false);
    item->setCheckable(true);
    // This has to come after the unchecking above: when the id is the filter already in force,
    // both lines act on the same entry and it must end up checked.
    item->setChecked(true);
}

void PackageManagerPackagesWidget::optionMenuSelected(int id)
{
    // The legacy switch is independent of the status entries: it flips the tree's flag and copies
    // the result to its own check mark, so the status filter and its mark stay as they are.
    if (id == IncludeLegacy) {
        tree->setShowLegacyPackages(!tree->showLegacyPackages());
        display->findItem(IncludeLegacy)->setChecked(tree->showLegacyPackages());
        return;
    }
    setOptionMenu(id);
    if (id == DisplayAll)
        tree->clearStatusFilter();
    else
        tree->setStatusFilter(PackageSystemPackageInfo::PackageStatus(id));
}

void PackageManagerPackagesWidget::selectionChanged()
{
    // Company rows and hidden rows are not in this list. Selecting just a company row therefore
    // counts as no package and shows the overall totals.
    const QList<QTreeWidgetItem *> selected = tree->selectedPackageItems();
    showHtml(QStringLiteral("<table width=\"100%\"><thead><tr><td colspan=\"2\"><h3>Package Information</h3></td>"
                            "</tr></thead>")
             + (selected.size() == 1 ? describe(PackageManagerTreeWidget::packageOf(selected.first())) : totals(selected)));
}

void PackageManagerPackagesWidget::displayCheckForPackagesDialog()
{
}
