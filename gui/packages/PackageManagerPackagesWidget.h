#pragma once
// The "Select Packages" page: a search box, a refresh button and the Display Options menu above the
// package list, and below it a panel that describes the one selected package or gives totals.
#include "PackageSystemPackageInfo.h"

#include <QWidget>

class CorvelPopupMenu;
class CorvelToolButton;
class DropdownAction;
class HtmlBodyView;
class PackageManagerTreeWidget;
class SearchBox;
class WidgetStrip;

class PackageManagerPackagesWidget : public QWidget
{
    Q_OBJECT

public:
    enum { DisplayAll = 10, IncludeLegacy = 11 };

    explicit PackageManagerPackagesWidget(QWidget *parent);

    PackageManagerTreeWidget *packageTree() const { return tree; }
    SearchBox *searchBox() const { return search; }
    WidgetStrip *toolBar() const { return strip; }
    CorvelToolButton *refreshButton() const { return refreshList; }
    DropdownAction *displayOptions() const { return options; }
    CorvelPopupMenu *displayMenu() const { return display; }
    HtmlBodyView *informationPanel() const { return panel; }
    // The body the panel shows.
    QString informationHtml() const { return shownHtml; }
    // The list's status filter, with the check mark on its entry of the display menu.
    void setStatusFilter(PackageSystemPackageInfo::PackageStatus status);

    // The tree marks the named packages for the action at every rebuild, the first one soon after.
    void setPendingAction(int kind, const QStringList &names);

public slots:
    // Rebuilds the tree.
    void refresh();
    void selectionChanged();
    void optionMenuSelected(int id);
    // Moves the check mark from the entry of the list's status filter to the entry of the id.
    void setOptionMenu(int id);
    // Callers may still ask the page for a check-for-packages dialog; the page has none, and the
    // request leaves the list, its filters and the panel as they are.
    void displayCheckForPackagesDialog();

protected:
    // The first time the page shows, typing goes to the search box.
    void showEvent(QShowEvent *event) override;

private:
    void showHtml(const QString &body);

    WidgetStrip *strip;
    SearchBox *search;
    CorvelToolButton *refreshList;
    CorvelPopupMenu *display;
    DropdownAction *options;
    PackageManagerTreeWidget *tree;
    HtmlBodyView *panel;
    QString shownHtml;
    bool shownOnce = false;
};
