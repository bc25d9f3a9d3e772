/*
 * Lets the user mark packages in a tree, lists the resulting work, carries it out and reports on
 * it row by row. Control hangs on pageSelected(): entering the summary turns each row's action
 * into step bits and three counters, and entering the progress page runs the phases one after the
 * other, analysing, removing, downloading and installing. The rows carry the state between phases
 * as steps, error text and download record. The phases are plain loops that pump events through
 * stopped(), which is how download reports and a cancel get in while a loop is still running.
 */
#include "PackageManagerDialog.h"
#include "PackageManagerPackagesWidget.h"
#include "PackageManagerProgressWidget.h"
#include "PackageManagerSummaryWidget.h"
#include "PackageManagerTreeWidget.h"
#include "PackageManagerTreeWidgetItem.h"
#include "PackageRowResultText.h"
#include "PackageSystem.h"

#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/core/SizeTexts.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/progress/PackageManagerProgressBarWidget.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace {

// The window goes with the main window; a dialog made after that keeps its own.
QPointer<DownloadsWindow> sharedDownloads;

// Without the settings store a setting reads as its default.
bool packageSetting(const char *key, bool fallback)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value = settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
    return value ? value->boolValue() : fallback;
}

const PackageVersion *selectedDetail(const PackageSystemPackageInfo *package)
{
    return package->availableEntry(PackageSystemPackageInfo::SelectedVersion);
}

QUrl selectedUrl(const PackageSystemPackageInfo *package)
{
    // Without an available entry for the selected version the URL is empty. An empty URL is not a
    // local file, so countActions() takes such a package as remote.
    const PackageVersion *detail = selectedDetail(package);
    return detail ? detail->url : QUrl();
}

QString titleOf(const PackageManagerTreeWidgetItem *row)
{
    return PackageManagerTreeWidget::titleOf(row->package());
}

// Where the wizard's downloads put the package's archive.
QString downloadedArchive(const PackageSystemPackageInfo *package)
{
    // A URL path of /repo/tool.pkg gives tool.pkg in the downloads directory. startDownloads()
    // passes the same directory to the downloader, so the two have to change together.
    return PackageSystem::instance().downloadsDirectory(QString()) + QLatin1Char('/')
           + QFileInfo(selectedUrl(package).path()).fileName();
}

QString archiveOf(const PackageSystemPackageInfo *package)
{
    // An archive offered as a local file is installed from where it lies and not copied to the
    // downloads directory first.
    const QUrl url = selectedUrl(package);
    return url.isLocalFile() ? url.toLocalFile() : downloadedArchive(package);
}

void resetBar(PackageManagerProgressBarWidget *bar, int total)
{
    bar->progressBar()->reset();
    bar->progressBar()->setTotalSteps(total);
}

void setBar(PackageManagerProgressBarWidget *bar, int value)
{
    bar->progressBar()->setProgress(value);
    // Painted at once instead of queued, since a long package step can follow before events are
    // handled again.
    bar->progressBar()->repaint();
}

} // namespace


PackageManagerDialog::PackageManagerDialog(QWidget *parent)
    : CorvelWizard(parent, "Package Manager", true, "Package Manager Dialog", 120)
{
    setWindowTitle(QStringLiteral("Package Manager"));
    select = new PackageManagerPackagesWidget(this);
    tree = select->packageTree();
    summary = new PackageManagerSummaryWidget(this);
    progress = new PackageManagerProgressWidget(this);
    finished = new PackageManagerSummaryWidget(this);
    addPage(select, QStringLiteral("Select Packages"));
    addPage(summary, QStringLiteral("Summary"));
    addPage(progress, QStringLiteral("Progress"));
    addPage(finished, QStringLiteral("Finished"));
    // Next stays off until the tree reports an action through actionsChanged().
    setNextEnabled(select, false);
    // The progress page has neither Next nor Back: a run leaves it by itself, with showPage() for
    // the finished page or, when modified files turn up, for the summary page.
    setNextEnabled(progress, false);
    setBackEnabled(progress, false);
    setNextEnabled(finished, false);
    setBackEnabled(finished, false);
    setFinishEnabled(finished, true);
    connect(tree, &PackageManagerTreeWidget::actionsChanged, this, &PackageManagerDialog::actionsChanged);
    connect(this, &CorvelWizard::selected, this, &PackageManagerDialog::pageSelected);
    // While the work runs the rows hold what it did, for the Finished page.
    connect(&PackageSystem::instance(), &PackageSystem::packageListChanged, select, [this] {
        if (currentPage() != progress && currentPage() != finished)
            select->refresh();
    });
    connect(&PackageSystem::instance(), &PackageSystem::progress, this, &PackageManagerDialog::setPackageSystemProgress);
}

PackageManagerDialog::~PackageManagerDialog() = default;

void PackageManagerDialog::setDownloadsWindow(DownloadsWindow *window)
{
    sharedDownloads = window;
}

DownloadsWindow *PackageManagerDialog::downloader()
{
    if (sharedDownloads)
        return sharedDownloads;
    // Made on first need and kept, so all downloads of this dialog share one window.
    if (!ownDownloads)
        ownDownloads = new DownloadsWindow(QStringLiteral("&Downloads"), QIcon(), "DownloadsWindow", this,
                                           "package-manager-downloads");
    return ownDownloads;
}

void PackageManagerDialog::setActionMode(int kind)
{
    tree->setActionMode(kind);
}

int PackageManagerDialog::actionMode() const
{
    return tree->currentActionMode();
}

void PackageManagerDialog::setStatusFilter(PackageSystemPackageInfo::PackageStatus status)
{
    select->setStatusFilter(status);
}

void PackageManagerDialog::setPendingAction(int kind, const QStringList &names)
{
    select->setPendingAction(kind, names);
}

bool PackageManagerDialog::hasVisiblePackages() const
{
    return tree->hasVisiblePackageItems();
}

PackageManagerProgressBarWidget *PackageManagerDialog::progressBar(int row) const
{
    return progress->bar(row);
}

void PackageManagerDialog::actionsChanged()
{
    setNextEnabled(select, !tree->hasNoActions());
}

void PackageManagerDialog::selectNewestVersion(PackageManagerTreeWidgetItem *row)
{
    PackageSystemPackageInfo *package = row->package();
    // The download URL is read from the selected version, so an update without this step would
    // fetch whatever version was selected before. When no newest version is known the earlier
    // selection stays.
    if (const PackageVersion *newest = package->newestVersion()) {
        package->setSelectedVersion(newest);
        row->setVersionText(newest->text());
    }
}

bool PackageManagerDialog::markAll(const QStringList &names, bool update)
{
    QTreeWidgetItem *first = nullptr;
    for (const QString &name : names) {
        PackageManagerTreeWidgetItem *item = tree->findPackageItem(name);
        // Names the tree does not have are passed over. If none is found the wizard stays on its
        // current page and the caller gets false.
        if (!item)
            continue;
        if (update) {
            tree->updateItems({item}, false);
            selectNewestVersion(item);
        } else {
            tree->installItems({item});
        }
        if (!first)
            first = item;
    }
    if (!first)
        return false;
    tree->setCurrentItem(first);
    tree->scrollToItem(first);
    showPage(summary);
    return true;
}

QString PackageManagerDialog::summaryHtml(bool withResults) const
{
    // The values index both the headings and the collected items, so the enum and the heading
    // table must keep the same order.
    enum { DownloadInstall, Download, InstallList, DownloadUpdate, RemoveList, ReinstallList, Lists };
    static const char *const headings[Lists] = {"Download and install:", "Download:", "Install:",
                                                "Download and update:", "Remove:",  "Reinstall:"};
    QString items[Lists];
    for (PackageManagerTreeWidgetItem *row : packageRows()) {
        const PackageSystemPackageInfo *package = row->package();
        const QString current = versionText(package->versionEntry(PackageSystemPackageInfo::InstalledVersion));
        const QString selected = versionText(package->versionEntry(PackageSystemPackageInfo::SelectedVersion));
        int list;
        QString version = current;
        switch (package->action()) {
        case PackageSystemPackageInfo::Install:
            // The download bit is set by countActions(), which therefore has to run before this
            // text is built. A remote package goes under "Download and install:" with the selected
            // version, one from a local file under "Install:".
            list = row->steps() & PackageManagerTreeWidget::DownloadStep ? DownloadInstall : InstallList;
            if (list == DownloadInstall)
                version = selected;
            break;
        case PackageSystemPackageInfo::Remove:
            list = RemoveList;
            // A package that is not installed, as after a successful removal, is listed by its
            // title alone.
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
            list = ReinstallList;
            break;
        default:
            continue;
        }
        // Title and version are plain text going into markup, so characters such as < and & must
        // be escaped.
        QString item = QStringLiteral("<li>") + PackageManagerTreeWidget::titleOf(package).toHtmlEscaped();
        if (!version.isEmpty())
            item += QLatin1Char(' ') + version.toHtmlEscaped();
        if (withResults)
            item += packageRowResultText(row);
        items[list] += item + QStringLiteral("</li>");
    }
    QString html;
    for (int list : {DownloadInstall, Download, InstallList, DownloadUpdate, RemoveList, ReinstallList})
        if (!items[list].isEmpty())
            html += QStringLiteral("<p>") + QLatin1String(headings[list]) + QStringLiteral("<ul>") + items[list]
                    + QStringLiteral("</ul></p>");
    return html;
}

void PackageManagerDialog::countActions()
{
    // Counted from zero at each visit to the summary, so going back and changing the marks does
    // not add up twice. The counters hold steps, not packages: a single remote update adds one to
    // each of the three. They become the totals of the progress bars, and the download loops end
    // when the finished count reaches downloads.
    removals = downloads = installs = 0;
    for (PackageManagerTreeWidgetItem *row : packageRows()) {
        const PackageSystemPackageInfo *package = row->package();
        // An installed package that no list offers any more still has its installed version here.
        if (!package->versionEntry(PackageSystemPackageInfo::SelectedVersion))
            continue;
        const bool remote = !selectedUrl(package).isLocalFile();
        int bits = 0;
        switch (package->action()) {
        case PackageSystemPackageInfo::Install:
            bits = PackageManagerTreeWidget::InstallStep;
            break;
        case PackageSystemPackageInfo::Remove:
            bits = PackageManagerTreeWidget::RemoveStep;
            break;
        case PackageSystemPackageInfo::Update:
        case PackageSystemPackageInfo::Reinstall:
            bits = PackageManagerTreeWidget::RemoveStep | PackageManagerTreeWidget::InstallStep;
            break;
        case PackageSystemPackageInfo::DownloadOnly:
            bits = PackageManagerTreeWidget::DownloadStep;
            break;
        default:
            break;
        }
        // Installing from a remote URL needs the archive first. A reinstall from a local file thus
        // gets the remove and install bits, one from a remote URL gets the download bit as well.
        if (remote && (bits & PackageManagerTreeWidget::InstallStep))
            bits |= PackageManagerTreeWidget::DownloadStep;
        row->setSteps(bits);
        // The phases skip rows that have an error text, so one left from earlier would keep the
        // package from being handled.
        row->setErrorText(QString());
        removals += bits & PackageManagerTreeWidget::RemoveStep ? 1 : 0;
        downloads += bits & PackageManagerTreeWidget::DownloadStep ? 1 : 0;
        installs += bits & PackageManagerTreeWidget::InstallStep ? 1 : 0;
    }
}

void PackageManagerDialog::pageSelected(const QString &title)
{
    // One page object serves as both "Summary" and "Modified Files", and only its title tells the
    // two apart here. Coming back to the selection restores the title and the analysis, because
    // the marks may change and the files found earlier may no longer be the right ones.
    if (title == QLatin1String("Select Packages")) {
        setTitle(summary, QStringLiteral("Summary"));
        analyseFirst = true;
    } else if (title == QLatin1String("Summary")) {
        countActions();
        const bool any = removals || downloads || installs;
        setNextEnabled(summary, any);
        if (!any) {
            summary->setHeading(QStringLiteral("<p>No actions have been selected.</p>"));
            summary->setHtml(QString());
            summary->setFooter(QStringLiteral("<p>Click the <b>Back</b> button to change selection or the <b>Cancel</b> "
                                              "button to terminate the installation.</p>"));
        } else {
            summary->setHeading(QStringLiteral("<p>The package manager will carry out the following actions:</p>"));
            summary->setHtml(summaryHtml(false));
            summary->setFooter(QStringLiteral("<p>Click the <b>Next</b> button to proceed, the <b>Back</b> button to "
                                              "change selection or the <b>Cancel</b> button to terminate the "
                                              "installation.</p>"));
        }
    } else if (title == QLatin1String("Modified Files")) {
        // analyse() has just shown its findings. Next enters the progress page a second time, and
        // with the flag cleared that pass goes straight on to the removal instead of stopping at
        // the same list again.
        analyseFirst = false;
    } else if (title == QLatin1String("Progress")) {
        // Each phase returns false once the run must stop.
        if ((!analyseFirst || analyse()) && removeMarked()) {
            // Overlapping pays only with at least two of each: three downloads and one install
            // still run in sequence.
            const bool inParallel =
                downloads >= 2 && installs >= 2 && packageSetting("Environment/Package/Parallel Download And Install", true);
            // The conditional binds more loosely than &&, so the last two calls together form the
            // sequential branch, and installing begins only after downloadAll() returned true.
            if (inParallel ? downloadAndInstallInParallel() : downloadAll() && installSequentially())
                showPage(finished);
        }
    } else if (title == QLatin1String("Finished")) {
        finished->setHeading(QStringLiteral("<p>The installation has finished:</p>"));
        finished->setHtml(summaryHtml(true));
        finished->setFooter(QString());
        // The result text is built first, while the rows still hold steps and errors. Only then
        // does the list catch up with the changes that the constructor's handler held back during
        // the run.
        select->refresh();
    }
}

bool PackageManagerDialog::stopped()
{
    // reject() can run inside this call and set the flag. Each phase then returns false, which
    // breaks the chain in pageSelected() before the next phase starts. The flag stays set for the
    // life of the dialog.
    QApplication::processEvents();
    return cancelled;
}

QList<PackageManagerTreeWidgetItem *> PackageManagerDialog::packageRows() const
{
    QList<PackageManagerTreeWidgetItem *> rows;
    for (QTreeWidgetItem *item : tree->allPackageItems())
        rows.append(PackageManagerTreeWidgetItem::of(item));
    return rows;
}

QList<PackageManagerTreeWidgetItem *> PackageManagerDialog::rowsWith(int step) const
{
    // The phases walk such lists while events are being handled, so they rely on the tree being
    // left alone on the progress page.
    QList<PackageManagerTreeWidgetItem *> rows;
    for (PackageManagerTreeWidgetItem *row : packageRows())
        if (row->steps() & step)
            rows.append(row);
    return rows;
}

bool PackageManagerDialog::analyse()
{
    if (removals == 0)
        return true;
    PackageManagerProgressBarWidget *bar = progress->bar(0);
    // One point per package here, unlike the later phases, which give each package 100 points.
    resetBar(bar, removals);
    QString collected;
    int analysed = 0;
    for (PackageManagerTreeWidgetItem *row : rowsWith(PackageManagerTreeWidget::RemoveStep)) {
        if (!row->errorText().isEmpty())
            continue;
        const QString title = titleOf(row);
        bar->setStatusText(QStringLiteral("Analysing ") + title);
        const QStringList files = PackageSystem::instance().modifiedFiles(row->package());
        setBar(bar, ++analysed);
        // Findings of all packages are gathered first, so that the user gets a single page to
        // confirm and not one per package.
        if (!files.isEmpty()) {
            collected += QStringLiteral("<p><b>") + title.toHtmlEscaped() + QStringLiteral("</b></p><ul>");
            for (const QString &file : files)
                collected += QStringLiteral("<li>") + file.toHtmlEscaped() + QStringLiteral("</li>");
            collected += QStringLiteral("</ul>");
        }
        if (stopped())
            return false;
    }
    if (collected.isEmpty())
        return true;
    // The title must change before the page is shown: under "Summary" pageSelected() would count
    // the actions again and replace the file list with the action list.
    setTitle(summary, QStringLiteral("Modified Files"));
    summary->setHeading(QStringLiteral("The following modified files will be removed:"));
    summary->setHtml(collected);
    showPage(summary);
    // Ends this pass before anything has been removed. The run continues only when the user
    // presses Next on the page just shown.
    return false;
}

bool PackageManagerDialog::removeMarked()
{
    if (removals == 0)
        return true;
    progressBase = 0;
    PackageManagerProgressBarWidget *bar = progress->bar(0);
    // Each package owns 100 points. With three removals the bar ends at 300, and halfway through
    // the second one setPackageSystemProgress() shows 100 + 50 = 150.
    resetBar(bar, removals * 100);
    for (PackageManagerTreeWidgetItem *row : rowsWith(PackageManagerTreeWidget::RemoveStep)) {
        if (!row->errorText().isEmpty())
            continue;
        bar->setStatusText(QStringLiteral("Removing ") + titleOf(row));
        PackageSystem::instance().removePackage(row->package()->name);
        // Raised only after the removal returns, because reports arriving during the call are
        // added to the base of the packages before it.
        progressBase += 100;
        setBar(bar, progressBase);
        if (stopped())
            return false;
    }
    return true;
}

void PackageManagerDialog::startDownloads()
{
    PackageManagerProgressBarWidget *bar = progress->bar(0);
    bar->setStatusText(QStringLiteral("Downloading Packages"));
    bar->setDetailText(QString());
    finishedDownloads = 0;
    finishedQueue.clear();
    downloadTimer.start();
    lastRateDisplay = 0;
    resetBar(bar, downloads * 100);
    const QString folder = PackageSystem::instance().downloadsDirectory(QString());
    for (PackageManagerTreeWidgetItem *row : rowsWith(PackageManagerTreeWidget::DownloadStep)) {
        row->setDownloadPercent(0);
        row->setDownload(DownloadInfo());
        // The row goes along as the user pointer and comes back as info.user, which is how
        // setDownloadProgress() finds the package a report belongs to.
        try {
            // Hidden from the downloads list, replacing an earlier copy of the archive.
            row->setDownload(*downloader()->download(selectedUrl(row->package()), folder, row, 5, this,
                                                     SLOT(setDownloadProgress(const DownloadInfo &))));
        } catch (const HException &e) {
            row->setErrorText(QStringLiteral("Cannot download package (") + QString::fromStdString(e.message) + QLatin1Char(')'));
            // A download that cannot even start counts as finished too. The waiting loops run
            // until finishedDownloads equals downloads and would not end if it were left out; the
            // error text makes the install loops skip the row.
            finishedQueue.enqueue(row);
            ++finishedDownloads;
        }
    }
}

void PackageManagerDialog::installItem(PackageManagerTreeWidgetItem *row, const QString &archive)
{
    QString name = row->package()->name;
    // A failure marks only this row. The callers carry on with the next package instead of ending
    // the run.
    if (!PackageSystem::instance().installPackageFile(archive, name, true, false, false, false, nullptr))
        row->setErrorText(QStringLiteral("Installation failed"));
}

bool PackageManagerDialog::downloadAndInstallInParallel()
{
    startDownloads();
    const bool deleteDownloads = packageSetting("Environment/Package/Delete Downloads", true);
    progressBase = 0;
    PackageManagerProgressBarWidget *second = progress->bar(1);
    resetBar(second, installs * 100);
    second->show();
    // From here until either return the first bar belongs to the downloads, so installation
    // progress has to go to the second.
    parallel = true;
    // Archives on this disk need no download: they are installed first.
    QQueue<PackageManagerTreeWidgetItem *> local;
    for (PackageManagerTreeWidgetItem *row : rowsWith(PackageManagerTreeWidget::InstallStep))
        if (!(row->steps() & PackageManagerTreeWidget::DownloadStep))
            local.enqueue(row);
    bool waiting = false;
    // A finished download may still wait for its installation: with three of three downloads
    // reported and one row queued the counts are equal, yet the loop must go on. Local archives
    // keep it running in the same way.
    while (finishedDownloads != downloads || !finishedQueue.isEmpty() || !local.isEmpty()) {
        // Besides a cancel this lets in the download reports that fill finishedQueue, so it is
        // called on idle turns as well.
        if (stopped()) {
            parallel = false;
            return false;
        }
        const bool fromDisk = !local.isEmpty();
        if (!fromDisk && finishedQueue.isEmpty()) {
            // The text is set once per wait, not on every turn of the loop.
            if (!waiting)
                second->setStatusText(QStringLiteral("Waiting For Download"));
            waiting = true;
            continue;
        }
        waiting = false;
        PackageManagerTreeWidgetItem *row = fromDisk ? local.dequeue() : finishedQueue.dequeue();
        // Download-only packages and failed downloads pass through the queue as well, and are
        // dropped here without being installed.
        if (!(row->steps() & PackageManagerTreeWidget::InstallStep) || !row->errorText().isEmpty())
            continue;
        const PackageSystemPackageInfo *package = row->package();
        second->setStatusText(QStringLiteral("Installing ") + titleOf(row));
        installItem(row, archiveOf(package));
        // The fetched copy goes once the installer is done with it, whether or not that succeeded.
        // An archive on a local disk is the package source itself and stays.
        if (deleteDownloads && !fromDisk)
            QTx::removeFile(downloadedArchive(package));
        progressBase += 100;
        setBar(second, progressBase);
    }
    parallel = false;
    return true;
}

bool PackageManagerDialog::downloadAll()
{
    if (downloads == 0)
        return true;
    startDownloads();
    // The loop waits for the count, not for success. Failed downloads are counted too, so true
    // only means that each download has come to an end; sorting out the failed ones is left to
    // installSequentially().
    while (finishedDownloads != downloads)
        if (stopped())
            return false;
    return true;
}

bool PackageManagerDialog::installSequentially()
{
    if (installs > 0) {
        progressBase = 0;
        PackageManagerProgressBarWidget *bar = progress->bar(0);
        resetBar(bar, installs * 100);
        for (PackageManagerTreeWidgetItem *row : rowsWith(PackageManagerTreeWidget::InstallStep)) {
            // Skips what failed to download or did not pass the checksum test.
            if (!row->errorText().isEmpty())
                continue;
            bar->setStatusText(QStringLiteral("Installing ") + titleOf(row));
            installItem(row, archiveOf(row->package()));
            progressBase += 100;
            setBar(bar, progressBase);
            if (stopped())
                return false;
        }
    }
    // Reached only after the last installation. A cancel returns earlier, so archives fetched up
    // to then remain on disk.
    if (downloads > 0 && packageSetting("Environment/Package/Delete Downloads", true))
        for (PackageManagerTreeWidgetItem *row : rowsWith(PackageManagerTreeWidget::DownloadStep))
            QTx::removeFile(downloadedArchive(row->package()));
    return true;
}

void PackageManagerDialog::setDownloadProgress(const DownloadInfo &info)
{
    auto *row = static_cast<PackageManagerTreeWidgetItem *>(info.user);
    const QList<PackageManagerTreeWidgetItem *> fetched = rowsWith(PackageManagerTreeWidget::DownloadStep);
    // The pointer is only compared until the list is known to hold it. A report for a row without
    // a download step is dropped before anything is read through it.
    if (!fetched.contains(row))
        return;
    row->setDownload(info);
    if (info.finished) {
        row->setDownloadPercent(100);
        if (!info.error.isEmpty())
            row->setErrorText(QStringLiteral("Cannot download package (") + info.error + QLatin1Char(')'));
        // The checksum belongs to the selected version, the same entry the download URL came from.
        // If the list gives none, the file is accepted without this test.
        const PackageVersion *detail = selectedDetail(row->package());
        // The check runs after a failed download too: its verdict is the one the user sees.
        if (packageSetting("Environment/Package/Verify Downloads", true) && detail && !detail->md5.isEmpty()) {
            const QByteArray digest = QTx::fileMd5Hex(info.destination.toString());
            const QByteArray file = info.destination.toString().toUtf8(), expected = detail->md5.toUtf8();
            if (digest != expected) {
                if (logMask & 4)
                    logMessage("packages", 1, "Incorrect MD5 sum for %s (expected %s got %s)", file.constData(),
                               expected.constData(), digest.constData());
                // The row still counts as finished below; this text is what keeps both install
                // loops from passing the file to the installer.
                row->setErrorText(QStringLiteral("MD5 verification failed"));
            } else if (logMask & 4) {
                logMessage("packages", 1, "Verified correct MD5 sum for %s (%s)", file.constData(), digest.constData());
            }
        }
        // Queued after the checks, because a queued row with no error text is taken as ready to
        // install.
        finishedQueue.enqueue(row);
        ++finishedDownloads;
    } else {
        // 30 of 120 bytes gives 25. While the size is unknown the row stays at 0 and jumps to 100
        // when it finishes. Dividing as double keeps the fraction that integer division would cut
        // to 0.
        row->setDownloadPercent(info.done != -1 && info.total > 0 ? int(double(info.done) / info.total * 100) : 0);
    }
    // The bar was set to 100 points per download, so the plain sum fits it: two downloads at 100
    // and 25 show 125 of 200. A byte count of -1 adds nothing to the total received.
    int percents = 0;
    qint64 received = 0;
    for (const PackageManagerTreeWidgetItem *each : fetched) {
        percents += each->downloadPercent();
        const qint64 bytes = each->download().done;
        received += bytes > 0 ? bytes : 0;
    }
    PackageManagerProgressBarWidget *bar = progress->bar(0);
    setBar(bar, percents);
    if (finishedDownloads == downloads) {
        bar->setStatusText(QStringLiteral("Download Complete"));
        // Refreshed when more than a second has passed since the last display, which also means
        // the elapsed time used as divisor is above zero.
        bar->setDetailText(QString());
    } else if (downloadTimer.isValid() && downloadTimer.elapsed() - lastRateDisplay > 1000) {
        const qint64 elapsed = downloadTimer.elapsed();
        // An average since the downloads began, not the current speed: 3,000,000 bytes after 1,500
        // ms give 2,000,000 per second. The value is capped before the cast to 32 bits, where a
        // larger one would wrap round.
        const qint64 rate = received * 1000 / elapsed;
        bar->setDetailText(formatSize(uint32_t(qMin<qint64>(rate, 0xffffffff)), 1, QStringLiteral("bytes"),
                                      QStringLiteral("B"), true, false, true)
                           + QStringLiteral("/sec"));
        lastRateDisplay = elapsed;
    }
}

void PackageManagerDialog::setPackageSystemProgress(int total, int done)
{
    // 40 of 80 with one package already done gives 50 + 100 = 150. A total of zero shows the base
    // alone and avoids a division by zero.
    const int value = total > 0 ? int(double(done) / total * 100) + progressBase : progressBase;
    setBar(progress->bar(parallel ? 1 : 0), value);
    // Keeps downloads and the Cancel button alive during a long package step. A cancel noted here
    // takes effect at the next stopped(), after the current package.
    QApplication::processEvents();
}

void PackageManagerDialog::reject()
{
    // Only a running installation asks back. Any answer but Yes, Escape included, leaves the run
    // going.
    if (currentPage() == progress
        && CorvelMessageBox::ask(CorvelMessageBox::Warning, this, QStringLiteral("Package Manager"),
                                 QStringLiteral("Cancel Installation?"),
                                 QStringLiteral("This operation will stop the installation.\n\n"
                                                "Do you want to stop the installation?"),
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton)
               != CorvelDialog::Yes)
        return;
    // Set before the dialog closes, since a phase loop may still be on the call stack and must
    // find the flag at its next check.
    cancelled = true;
    CorvelWizard::reject();
}

void PackageManagerDialog::preselectInstall(const QStringList &names)
{
    markAll(names, false);
}

void PackageManagerDialog::preselectUpdate(const QString &name)
{
    markAll({name}, true);
}

void PackageManagerDialog::preselectAllUpdates()
{
    for (QTreeWidgetItem *row : tree->allPackageItems()) {
        tree->updateItems({row}, false);
        // The newest version is selected on every package row, whatever updateItems() made of it.
        // A row left without an action gets no steps in countActions().
        selectNewestVersion(PackageManagerTreeWidgetItem::of(row));
    }
    // The summary is shown even when nothing needed an update.
    showPage(summary);
}

void PackageManagerDialog::preselectInstallMissing(const QList<PackageSystemPackageInfo *> &packages)
{
    // Only the names are taken from the given objects; markAll() looks up the tree's own rows by
    // them.
    QStringList names;
    for (PackageSystemPackageInfo *package : packages)
        names.append(package->name);
    markAll(names, false);
}
