#pragma once
// The package manager wizard: the packages to act on marked in its list, a summary of what will be
// done, then progress and the end. Callers choose the action and the list's status filter first.
#include <gui/dialogs/CorvelWizard.h>

#include <QElapsedTimer>
#include <QHash>
#include <QList>

struct DownloadInfo;
class PackageManagerPackagesWidget;
class PackageManagerProgressBarWidget;
class PackageManagerSummaryWidget;
class PackageManagerTreeWidget;
class PackageSystemPackageInfo;
class QAction;
class QTreeWidgetItem;

class PackageManagerDialog : public CorvelWizard
{
    Q_OBJECT

public:
    enum Action { NoAction = 0, Install = 1, Remove = 2, Update = 3, DownloadOnly = 4, Reinstall = 5 };

    explicit PackageManagerDialog(QWidget *parent);
    ~PackageManagerDialog() override;

    int action() const { return packageAction; }
    // The one action clicks set and clear in the list.
    void setAction(int newAction);
    // The status filter of the list (0 not installed, 1 installed, 2 updates, 10 all), with the
    // matching entry of the display menu checked.
    void setStatusFilter(int filter);
    PackageManagerPackagesWidget *packagesPage() const { return select; }
    PackageManagerTreeWidget *packageList() const { return tree; }
    bool hasPackages() const;

    // Marks each listed name for installation, selects and shows the first found, and goes to the
    // summary when any was.
    void preselectInstall(const QStringList &names);
    // Marks the package for an update to its newest version when that is newer than the installed one.
    void preselectUpdate(const QString &name);
    void preselectAllUpdates();
    void preselectInstallMissing(const QList<PackageSystemPackageInfo *> &packages);
    // The named packages listed alone, marked for the action at every rebuild.
    void presetPackages(int presetAction, const QStringList &names);
    PackageManagerSummaryWidget *summaryPage() const { return summary; }
    PackageManagerSummaryWidget *finishedPage() const { return finished; }
    PackageManagerProgressBarWidget *progressBar() const { return bars[0]; }

    // The marked packages, listed by what is done with them; with results each says how it went.
    QString summaryHtml(bool withResults) const;

public slots:
    void setDownloadProgress(const DownloadInfo &info);
    void setPackageSystemProgress(int total, int done);
    void pageSelected(const QString &title);
    void reject() override;

private:
    // Downloads what is not on this disk; the installations follow once every download ended.
    void startWork();
    void installDownloaded();
    // Marks and selects; the summary is shown when any of the names was found.
    bool markAll(const QStringList &names, bool update);
    void showSummary();

    int packageAction = NoAction;
    PackageManagerPackagesWidget *select;
    PackageManagerTreeWidget *tree;
    PackageManagerSummaryWidget *summary;
    QWidget *progress;
    PackageManagerProgressBarWidget *bars[2];
    PackageManagerSummaryWidget *finished;
    bool cancelled = false;
    // The rows of the downloads running, by address.
    QHash<QString, QTreeWidgetItem *> downloads;
    QHash<QTreeWidgetItem *, QString> downloadedFiles;
    int expectedDownloads = 0;
    int finishedDownloads = 0;
    // Percent points of the package steps already done.
    unsigned stepBase = 0;
    QElapsedTimer downloadTimer;
};
