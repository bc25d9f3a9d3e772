#pragma once
// The package manager's list: one row per package with its version, type, status and the action
// the manager is to take on it. Marking a package spreads to the packages it needs or that need it,
// asking first where that would remove or keep what the user did not choose.
#include "PackageManagerTreeWidgetItem.h"
#include "PackageSystemPackageInfo.h"

#include <gui/lists/CorvelTreeWidget.h>

#include <QList>
#include <QStringList>

struct DownloadInfo;

class PackageManagerTreeWidget : public CorvelTreeWidget
{
    Q_OBJECT

public:
    enum Column { TitleColumn, VersionColumn, TypeColumn, StatusColumn, ActionColumn };
    // What the manager does for a row once the user goes on: bits of the row's steps.
    enum ActionBits { DownloadStep = 1, RemoveStep = 2, InstallStep = 4 };

    explicit PackageManagerTreeWidget(QWidget *parent);

    // Only packages of the status are shown (installed ones also while they have an update).
    void setStatusFilter(PackageSystemPackageInfo::PackageStatus status);
    void clearStatusFilter();
    bool statusFilterEnabled() const { return statusFiltered; }
    PackageSystemPackageInfo::PackageStatus statusFilter() const { return status; }
    QString filterString() const { return filterText; }
    void setShowLegacyPackages(bool show);
    bool showLegacyPackages() const { return showLegacy; }
    // Packages under a row per company while sorted by title, unless "Show Logos" says "No".
    bool groupingActive() const { return grouping; }
    bool showsLogos() const { return showLogos; }
    // Hides the rows that do not pass; with ensureSelection the first shown row is selected when no
    // shown row is.
    void applyFilters(bool ensureSelection = true);
    // The package of a package row; null for a group row.
    static PackageSystemPackageInfo *packageOf(const QTreeWidgetItem *item);
    // The title, or the name of a package without one.
    static QString titleOf(const PackageSystemPackageInfo *package);
    PackageManagerTreeWidgetItem *findPackageItem(const QString &name) const;
    QList<QTreeWidgetItem *> allPackageItems() const;
    // The selected rows that are not hidden.
    QList<QTreeWidgetItem *> selectedPackageItems() const;
    bool hasVisiblePackageItems() const;
    // The names of the packages with an action, in tree order.
    QStringList markedPackageNames() const;

    // 0 for a free choice, else the one action a click sets and clears.
    void setActionMode(int kind) { actionMode = kind; }
    int currentActionMode() const { return actionMode; }
    // Applied to the named rows by every rebuild, until the tree goes.
    void setPendingAction(int kind, const QStringList &packageNames);

    // The row's action, shown in its Action column.
    static void setAction(QTreeWidgetItem *item, int action);
    void installItems(const QList<QTreeWidgetItem *> &items);
    void removeItems(const QList<QTreeWidgetItem *> &items);
    void cancelItems(const QList<QTreeWidgetItem *> &items);
    // Without force only packages with an update available are marked.
    void updateItems(const QList<QTreeWidgetItem *> &items, bool force);
    void downloadItems(const QList<QTreeWidgetItem *> &items);
    void reinstallItems(const QList<QTreeWidgetItem *> &items);
    // The next action of the row's cycle.
    void toggleItemAction(QTreeWidgetItem *item);
    bool hasNoActions() const;

signals:
    void actionsChanged();

public slots:
    // Rebuilds every row; the packages' actions start afresh, but for the pending action.
    void refresh(bool ensureSelection);
    void refresh() { refresh(true); }
    void installSelected() { installItems(selectedPackageItems()); }
    void removeSelected() { removeItems(selectedPackageItems()); }
    void reinstallSelected() { reinstallItems(selectedPackageItems()); }
    void updateSelected() { updateItems(selectedPackageItems(), false); }
    void cancelSelected() { cancelItems(selectedPackageItems()); }
    void onItemClicked(QTreeWidgetItem *item, int column);
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    // An installed package chosen at another version is updated, a new one installed; sub-packages
    // move to the same version (removed where they have none).
    // From the row whose version changed (the sender).
    void onItemSelectedVersionChanged();
    void filterStringChanged(const QString &text);
    // The commands for the selected rows, and for the row under the pointer.
    void onCustomContextMenuRequested(const QPoint &position);
    // The download address of the current row's selected version, to the clipboard.
    void copyPackageURL();
    // Empties the list and fetches the package lists again; a failed download is reported.
    void refreshPackageList();
    void packageListRefreshDownloadError(const DownloadInfo &info);
    // A click on a header that turns the grouping on or off rebuilds the rows.
    void onHeaderClicked(int column);
    // A collapsed group's logo shows its badge.
    void onItemCollapsed(QTreeWidgetItem *item);
    void collapseGroup();
    void expandGroup();
    void collapseAllGroups();
    void expandAllGroups();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The rows of the packages that exist in the tree.
    QList<QTreeWidgetItem *> itemsOf(const QList<PackageSystemPackageInfo *> &packages) const;
    QList<PackageSystemPackageInfo *> dependenciesOf(PackageSystemPackageInfo *package, int kind) const;
    QList<PackageSystemPackageInfo *> dependentsOf(PackageSystemPackageInfo *package, int kind) const;
    void applyAction(int kind, const QList<QTreeWidgetItem *> &items);

    // The status, name and legacy filters.
    bool passes(const PackageSystemPackageInfo &package) const;
    // The filter text: words every shown package matches, or "Status:", "Type:", "Action:" or
    // "Title:" and the start of that value, or "Depends:" and the start of a needed package's title.
    bool passesText(PackageSystemPackageInfo *package) const;
    void setAllGroupsExpanded(bool expanded);

    bool showLogos = true;
    // "Show Logos" is "Smart": the company rows go while a filter text is typed.
    bool smartLogos = false;
    bool grouping = false;
    // Set by the first resize: only then does a selection made by a rebuild scroll to its row.
    bool laidOut = false;
    bool statusFiltered = false;
    PackageSystemPackageInfo::PackageStatus status = PackageSystemPackageInfo::NotInstalledStatus;
    QString filterText;
    bool showLegacy = false;
    int actionMode = 0;
    int pendingKind = 0;
    QStringList pendingNames;
};
