#pragma once
// The package manager wizard: the packages to act on ticked in its list, a summary of what will be
// done, then progress and the end. Callers choose the action and the list's status filter first.
#include <gui/dialogs/CorvelWizard.h>

class PackageManagerTreeWidget;
class PackageSystemPackageInfo;
class QAction;
class QLabel;
class QMenu;

class PackageManagerDialog : public CorvelWizard
{
    Q_OBJECT

public:
    enum Action { NoAction = 0, Install = 1, Remove = 2, Update = 3, DownloadOnly = 4, Reinstall = 5 };

    explicit PackageManagerDialog(QWidget *parent);
    ~PackageManagerDialog() override;

    int action() const { return packageAction; }
    void setAction(int newAction) { packageAction = newAction; }
    // The status filter of the list (0 not installed, 1 installed, 2 updates, 10 all), with the
    // matching entry of the display menu checked.
    void setStatusFilter(int filter);
    QMenu *displayMenu() const { return display; }
    PackageManagerTreeWidget *packageList() const { return tree; }
    bool hasPackages() const;

    // Ticks each listed name, selects and shows the first found, and goes to the summary when any was.
    void selectPackages(const QStringList &names);
    // Ticks the package with its newest version when that is newer than the installed one.
    void selectForUpdate(const QString &name);
    void selectAllUpdates();
    void selectMissingPackages(const QList<PackageSystemPackageInfo *> &packages);
    // The named packages listed alone, ticked for the action.
    void presetPackages(int presetAction, const QStringList &names);
    QWidget *summaryPage() const { return summary; }

private:
    // Ticks and selects; the summary is shown when any of the names was found.
    bool tickAll(const QStringList &names, bool newestOnly);
    void showSummary();

    int packageAction = NoAction;
    PackageManagerTreeWidget *tree;
    QMenu *display;
    QWidget *summary;
    QLabel *summaryText;
};
