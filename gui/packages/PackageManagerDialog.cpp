#include "PackageManagerDialog.h"
#include "PackageManagerPackagesWidget.h"
#include "PackageManagerSummaryWidget.h"
#include "PackageManagerTreeWidget.h"
#include "PackageSystem.h"

#include <base/core/FileFunctions.h>
#include <base/core/Logging.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/FileDownload.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/progress/PackageManagerProgressBarWidget.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

namespace {

bool verifyDownloads()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value =
        settings ? settings->builtinValue(QStringLiteral("Environment/Package/Verify Downloads")) : nullptr;
    return !value || value->boolValue();
}

QUrl selectedUrl(const PackageSystemPackageInfo *package)
{
    const PackageVersionInfo *detail = package->versionDetail(package->versionFor(PackageSystemPackageInfo::SelectedVersion));
    return detail ? detail->url : QUrl();
}

int steps(const QTreeWidgetItem *item)
{
    return item->data(0, PackageManagerTreeWidget::StepsRole).toInt();
}

} // namespace


PackageManagerDialog::PackageManagerDialog(QWidget *parent)
    : CorvelWizard(parent, "Package Manager Dialog", true, "Package Manager", QSize(640, 480))
{
    setWindowTitle(QStringLiteral("Package Manager"));
    select = new PackageManagerPackagesWidget(this);
    tree = select->packageTree();
    summary = new PackageManagerSummaryWidget(this);
    progress = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(progress);
    progressLayout->setContentsMargins(64, 64, 64, 64);
    progressLayout->setSpacing(8);
    progressLayout->addStretch(1);
    for (PackageManagerProgressBarWidget *&bar : bars) {
        bar = new PackageManagerProgressBarWidget(this);
        progressLayout->addWidget(bar);
    }
    bars[1]->hide();
    progressLayout->addStretch(1);
    finished = new PackageManagerSummaryWidget(this);
    addPage(select, QStringLiteral("Select Packages"));
    addPage(summary, QStringLiteral("Summary"));
    addPage(progress, QStringLiteral("Progress"));
    addPage(finished, QStringLiteral("Finished"));
    setNextEnabled(progress, false);
    setBackEnabled(progress, false);
    setNextEnabled(finished, false);
    setBackEnabled(finished, false);
    setFinishEnabled(finished, true);
    connect(this, &CorvelWizard::selected, this, &PackageManagerDialog::pageSelected);
    connect(&PackageSystem::instance(), &PackageSystem::progress, this, &PackageManagerDialog::setPackageSystemProgress);
    // While the work runs the rows hold what it did, for the Finished page.
    connect(&PackageSystem::instance(), &PackageSystem::packageListChanged, tree, [this] {
        if (currentPage() != progress && currentPage() != finished)
            tree->refresh();
    });
    connect(tree, &PackageManagerTreeWidget::actionsChanged, this,
            [this] { setNextEnabled(select, !tree->hasNoActions()); });
    setNextEnabled(select, false);
}

void PackageManagerDialog::setAction(int newAction)
{
    packageAction = newAction;
    tree->setActionMode(newAction);
}

PackageManagerDialog::~PackageManagerDialog() = default;

void PackageManagerDialog::setStatusFilter(int filter)
{
    select->setStatusFilter(filter);
}

bool PackageManagerDialog::hasPackages() const
{
    return tree->hasVisiblePackageItems();
}

bool PackageManagerDialog::markAll(const QStringList &names, bool update)
{
    QTreeWidgetItem *first = nullptr;
    for (const QString &name : names) {
        QTreeWidgetItem *item = tree->findPackageItem(name);
        if (!item)
            continue;
        if (update)
            tree->updateItems({item}, false);
        else
            tree->installItems({item});
        if (!first)
            first = item;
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
    showPage(summary);
}

QString PackageManagerDialog::summaryHtml(bool withResults) const
{
    enum { DownloadInstall, Download, Install, DownloadUpdate, Remove, Reinstall, Lists };
    static const char *const headings[Lists] = {"Download and install:", "Download:", "Install:",
                                                "Download and update:", "Remove:",  "Reinstall:"};
    QString items[Lists];
    for (QTreeWidgetItem *row : tree->allPackageItems()) {
        const PackageSystemPackageInfo *package = PackageManagerTreeWidget::packageOf(row);
        const QString current = package->versionFor(PackageSystemPackageInfo::InstalledVersion);
        const QString selected = package->versionFor(PackageSystemPackageInfo::SelectedVersion);
        int list;
        QString version = current;
        switch (package->action()) {
        case PackageSystemPackageInfo::Install:
            list = steps(row) & PackageManagerTreeWidget::DownloadStep ? DownloadInstall : Install;
            if (list == DownloadInstall)
                version = selected;
            break;
        case PackageSystemPackageInfo::Remove:
            list = Remove;
            if (!package->isInstalled())
                version.clear();
            break;
        case PackageSystemPackageInfo::Update:
            list = DownloadUpdate;
            version = selected;
            break;
        case PackageSystemPackageInfo::DownloadOnly:
            list = Download;
            break;
        case PackageSystemPackageInfo::Reinstall:
            list = Reinstall;
            break;
        default:
            continue;
        }
        QString item = QStringLiteral("<li>") + PackageManagerTreeWidget::titleOf(package).toHtmlEscaped();
        if (!version.isEmpty())
            item += QLatin1Char(' ') + version.toHtmlEscaped();
        if (withResults) {
            const QString error = row->data(0, PackageManagerTreeWidget::ErrorRole).toString();
            item += error.isEmpty() ? QStringLiteral(" : <b>OK</b>")
                                    : QStringLiteral(" : <font color=\"#ff0000\"><b>ERROR</b> - ") + error.toHtmlEscaped()
                                          + QStringLiteral("</font>");
        }
        items[list] += item + QStringLiteral("</li>");
    }
    QString html;
    for (int list : {DownloadInstall, Download, Install, DownloadUpdate, Remove, Reinstall})
        if (!items[list].isEmpty())
            html += QStringLiteral("<p>") + QLatin1String(headings[list]) + QStringLiteral("<ul>") + items[list]
                    + QStringLiteral("</ul></p>");
    return html;
}

void PackageManagerDialog::pageSelected(const QString &title)
{
    if (title == QLatin1String("Summary")) {
        bool any = false;
        for (QTreeWidgetItem *row : tree->allPackageItems()) {
            const PackageSystemPackageInfo *package = PackageManagerTreeWidget::packageOf(row);
            const int action = package->action();
            const bool fetch = action == PackageSystemPackageInfo::DownloadOnly || action == PackageSystemPackageInfo::Install
                               || action == PackageSystemPackageInfo::Update || action == PackageSystemPackageInfo::Reinstall;
            int flags = 0;
            if (fetch && !selectedUrl(package).isLocalFile())
                flags |= PackageManagerTreeWidget::DownloadStep;
            if (action == PackageSystemPackageInfo::Remove)
                flags |= PackageManagerTreeWidget::RemoveStep;
            if (fetch && action != PackageSystemPackageInfo::DownloadOnly)
                flags |= PackageManagerTreeWidget::InstallStep;
            row->setData(0, PackageManagerTreeWidget::StepsRole, flags);
            row->setData(0, PackageManagerTreeWidget::ErrorRole, QString());
            any = any || flags;
        }
        summary->setHeading(any ? QStringLiteral("The package manager will now do the following:")
                                : QStringLiteral("No packages have been selected."));
        summary->setHtml(summaryHtml(false));
        summary->setFooter(any ? QStringLiteral("Click Next to continue.") : QString());
        setNextEnabled(summary, any);
    } else if (title == QLatin1String("Progress")) {
        startWork();
    } else if (title == QLatin1String("Finished")) {
        finished->setHeading(QStringLiteral("The package manager has finished:"));
        finished->setHtml(summaryHtml(true));
        finished->setFooter(QStringLiteral("Click Finish to close the package manager."));
    }
}

void PackageManagerDialog::startWork()
{
    PackageSystem &system = PackageSystem::instance();
    downloads.clear();
    downloadedFiles.clear();
    expectedDownloads = finishedDownloads = 0;
    stepBase = 0;
    bars[0]->setStatusText(QStringLiteral("Downloading packages"));
    bars[0]->setDetailText(QString());
    for (QTreeWidgetItem *row : tree->allPackageItems()) {
        const PackageSystemPackageInfo *package = PackageManagerTreeWidget::packageOf(row);
        if (steps(row) & PackageManagerTreeWidget::DownloadStep) {
            const QUrl url = selectedUrl(package);
            downloads.insert(url.toString(), row);
            ++expectedDownloads;
            auto *transfer = new FileDownload(url.toString(), system.downloadsDirectory(QString()),
                                              PackageManagerTreeWidget::titleOf(package), this);
            connect(transfer, &FileDownload::finished, this, &PackageManagerDialog::setDownloadProgress);
            connect(transfer, &FileDownload::error, this, &PackageManagerDialog::setDownloadProgress);
        } else if (steps(row) & PackageManagerTreeWidget::InstallStep) {
            downloadedFiles.insert(row, selectedUrl(package).toLocalFile());
        }
    }
    bars[0]->progressBar()->setTotalSteps(100 * qMax(1, expectedDownloads));
    downloadTimer.start();
    if (expectedDownloads == 0)
        installDownloaded();
}

void PackageManagerDialog::setDownloadProgress(const DownloadInfo &info)
{
    QTreeWidgetItem *row = downloads.value(info.url);
    if (!row || downloadedFiles.contains(row))
        return;
    if (info.failed)
        row->setData(0, PackageManagerTreeWidget::ErrorRole,
                     QStringLiteral("Cannot download package (") + info.error + QLatin1Char(')'));
    const PackageSystemPackageInfo *package = PackageManagerTreeWidget::packageOf(row);
    const PackageVersionInfo *detail = package->versionDetail(package->versionFor(PackageSystemPackageInfo::SelectedVersion));
    if (verifyDownloads() && detail && !detail->md5.isEmpty()) {
        const QString digest = QString::fromLatin1(QTx::fileMd5Hex(info.file));
        const QByteArray file = info.file.toUtf8(), expected = detail->md5.toUtf8(), got = digest.toUtf8();
        if (digest != detail->md5) {
            logMessage("packages", 1, "Incorrect MD5 sum for %s (expected %s got %s)", file.constData(),
                       expected.constData(), got.constData());
            row->setData(0, PackageManagerTreeWidget::ErrorRole, QStringLiteral("MD5 verification failed"));
        } else {
            logMessage("packages", 1, "Verified correct MD5 sum for %s (%s)", file.constData(), got.constData());
        }
    }
    downloadedFiles.insert(row, info.file);
    ++finishedDownloads;
    bars[0]->progressBar()->setProgress(100 * finishedDownloads);
    bars[0]->progressBar()->repaint();
    if (finishedDownloads < expectedDownloads)
        return;
    bars[0]->setStatusText(QStringLiteral("Download Complete"));
    bars[0]->setDetailText(QString());
    installDownloaded();
}

void PackageManagerDialog::installDownloaded()
{
    PackageSystem &system = PackageSystem::instance();
    QList<QTreeWidgetItem *> rows = tree->allPackageItems();
    // Removals first, so that what an installation replaces has gone before it comes.
    std::stable_partition(rows.begin(), rows.end(),
                          [](QTreeWidgetItem *row) { return steps(row) & PackageManagerTreeWidget::RemoveStep; });
    unsigned total = 0;
    for (QTreeWidgetItem *row : rows)
        total += (steps(row) & (PackageManagerTreeWidget::RemoveStep | PackageManagerTreeWidget::InstallStep)) ? 100 : 0;
    bars[0]->progressBar()->setTotalSteps(int(qMax(100u, total)));
    bars[0]->progressBar()->setProgress(0);
    QList<PackageSystemPackageInfo *> packages;
    for (QTreeWidgetItem *row : rows)
        packages.append(PackageManagerTreeWidget::packageOf(row));
    for (int i = 0; i < rows.size() && !cancelled; ++i) {
        QTreeWidgetItem *row = rows[i];
        PackageSystemPackageInfo *package = packages[i];
        if (!row->data(0, PackageManagerTreeWidget::ErrorRole).toString().isEmpty())
            continue;
        if (steps(row) & PackageManagerTreeWidget::RemoveStep) {
            bars[0]->setStatusText(QStringLiteral("Removing ") + PackageManagerTreeWidget::titleOf(package));
            system.removePackage(package);
            stepBase += 100;
        } else if (steps(row) & PackageManagerTreeWidget::InstallStep) {
            bars[0]->setStatusText(QStringLiteral("Installing ") + PackageManagerTreeWidget::titleOf(package));
            QString name = package->name;
            if (!system.installPackageFile(downloadedFiles.value(row), name, false, package->isInstalled(), false,
                                           true, nullptr))
                row->setData(0, PackageManagerTreeWidget::ErrorRole, QStringLiteral("Cannot install package"));
            stepBase += 100;
        }
    }
    if (!cancelled)
        showPage(finished);
}

void PackageManagerDialog::setPackageSystemProgress(int total, int done)
{
    const int value = total > 0 ? int(double(done) / total * 100) + int(stepBase) : int(stepBase);
    PackageManagerProgressBarWidget *bar = bars[0];
    bar->progressBar()->setProgress(value);
    bar->progressBar()->repaint();
    QApplication::processEvents();
}

void PackageManagerDialog::reject()
{
    if (currentPage() == progress
        && CorvelMessageBox::ask(CorvelMessageBox::Warning, this, QStringLiteral("Package Manager"),
                                 QStringLiteral("Cancel Installation?"),
                                 QStringLiteral("This operation will stop the installation.\n\n"
                                                "Do you want to stop the installation?"),
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton)
               != CorvelDialog::Yes)
        return;
    cancelled = true;
    CorvelWizard::reject();
}

void PackageManagerDialog::preselectInstall(const QStringList &names)
{
    markAll(names, false);
}

void PackageManagerDialog::preselectUpdate(const QString &name)
{
    if (!markAll({name}, true))
        showSummary();
}

void PackageManagerDialog::preselectAllUpdates()
{
    QStringList names;
    for (PackageSystemPackageInfo *package : PackageSystem::instance().packages())
        if (tree->findPackageItem(package->name))
            names.append(package->name);
    // The summary is shown even when nothing needed an update.
    if (!markAll(names, true))
        showSummary();
}

void PackageManagerDialog::preselectInstallMissing(const QList<PackageSystemPackageInfo *> &packages)
{
    QStringList names;
    for (PackageSystemPackageInfo *package : packages)
        names.append(package->name);
    markAll(names, false);
}

void PackageManagerDialog::presetPackages(int presetAction, const QStringList &names)
{
    setAction(presetAction);
    tree->setPendingAction(presetAction, names);
    tree->refresh();
    tree->setFilter(PackageManagerTreeWidget::All, names);
}
