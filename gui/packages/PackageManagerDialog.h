#pragma once
// The package manager wizard: the packages to act on marked in its list, a summary of what will be
// done, then progress and the end. Callers choose the action mode and the list's status filter first.
#include "PackageSystemPackageInfo.h"

#include <gui/dialogs/CorvelWizard.h>

#include <QElapsedTimer>
#include <QList>
#include <QQueue>

struct DownloadInfo;
class DownloadsWindow;
class PackageManagerPackagesWidget;
class PackageManagerProgressBarWidget;
class PackageManagerProgressWidget;
class PackageManagerSummaryWidget;
class PackageManagerTreeWidget;
class PackageManagerTreeWidgetItem;

class PackageManagerDialog : public CorvelWizard
{
    Q_OBJECT

public:
    enum Action { NoAction = 0, Install = 1, Remove = 2, Update = 3, DownloadOnly = 4, Reinstall = 5 };

    explicit PackageManagerDialog(QWidget *parent);
    ~PackageManagerDialog() override;

    // The downloads go through this window's list (hidden there); without one the dialog keeps its own.
    static void setDownloadsWindow(DownloadsWindow *window);

    // The one action clicks set and clear in the list (0 for a free choice).
    void setActionMode(int kind);
    int actionMode() const;
    // The status filter of the list, with the matching entry of the display menu checked.
    void setStatusFilter(PackageSystemPackageInfo::PackageStatus status);
    // The named packages marked for the action at every rebuild of the list.
    void setPendingAction(int kind, const QStringList &names);
    PackageManagerPackagesWidget *packagesPage() const { return select; }
    PackageManagerTreeWidget *packageList() const { return tree; }
    bool hasVisiblePackages() const;

    // Marks each listed name for installation, selects and shows the first found, and goes to the
    // summary when any was.
    void preselectInstall(const QStringList &names);
    // Marks the package for an update to its newest version when that is newer than the installed one.
    void preselectUpdate(const QString &name);
    void preselectAllUpdates();
    void preselectInstallMissing(const QList<PackageSystemPackageInfo *> &packages);
    PackageManagerSummaryWidget *summaryPage() const { return summary; }
    PackageManagerProgressWidget *progressPage() const { return progress; }
    PackageManagerSummaryWidget *finishedPage() const { return finished; }
    PackageManagerProgressBarWidget *progressBar(int row = 0) const;

    // The marked packages, listed by what is done with them; with results each says how it went.
    QString summaryHtml(bool withResults) const;

public slots:
    void setDownloadProgress(const DownloadInfo &info);
    void setPackageSystemProgress(int total, int done);
    void pageSelected(const QString &title);
    void reject() override;
    void actionsChanged();

private:
    void countActions();
    // Returns false when the run stopped: cancelled, or shown the modified files.
    bool analyse();
    bool removeMarked();
    bool downloadAndInstallInParallel();
    bool downloadAll();
    bool installSequentially();
    void startDownloads();
    void installItem(PackageManagerTreeWidgetItem *row, const QString &archive);
    // Lets the events through between steps; true when the user cancelled meanwhile.
    bool stopped();
    bool markAll(const QStringList &names, bool update);
    void selectNewestVersion(PackageManagerTreeWidgetItem *row);
    QList<PackageManagerTreeWidgetItem *> packageRows() const;
    QList<PackageManagerTreeWidgetItem *> rowsWith(int step) const;
    DownloadsWindow *downloader();

    PackageManagerPackagesWidget *select;
    PackageManagerTreeWidget *tree;
    PackageManagerSummaryWidget *summary;
    PackageManagerProgressWidget *progress;
    PackageManagerSummaryWidget *finished;
    DownloadsWindow *ownDownloads = nullptr;

    int removals = 0;
    int downloads = 0;
    int installs = 0;
    bool analyseFirst = true;
    bool cancelled = false;
    int finishedDownloads = 0;
    QQueue<PackageManagerTreeWidgetItem *> finishedQueue;
    // Percent points of the package steps already done in the running phase.
    int progressBase = 0;
    // While set the package system's progress drives the second row.
    bool parallel = false;
    QElapsedTimer downloadTimer;
    qint64 lastRateDisplay = 0;
};
