#pragma once
// The "Select Packages" page: a search box, a refresh button and the Display Options menu above the
// package list, and below it a panel that describes the one selected package or gives totals.
#include <QWidget>

class PackageManagerTreeWidget;
class QMenu;
class QTextBrowser;
class SearchBox;

class PackageManagerPackagesWidget : public QWidget
{
    Q_OBJECT

public:
    enum { DisplayAll = 10, IncludeLegacy = 11 };

    explicit PackageManagerPackagesWidget(QWidget *parent);

    PackageManagerTreeWidget *packageTree() const { return tree; }
    SearchBox *searchBox() const { return search; }
    QMenu *displayMenu() const { return display; }
    // What the panel shows.
    QString informationHtml() const { return shownHtml; }
    // 0 not installed, 1 installed, 2 updates, 10 all: the list's filter and the menu's check mark.
    void setStatusFilter(int filter);

    // The tree marks the named packages for the action at every rebuild, the first one soon after.
    void setPendingAction(int kind, const QStringList &names);

public slots:
    // Rebuilds the tree.
    void refresh();
    void selectionChanged();
    void optionMenuSelected(int id);

private:
    void setOptionMenu(int id);

    SearchBox *search;
    QMenu *display;
    PackageManagerTreeWidget *tree;
    QTextBrowser *panel;
    QString shownHtml;
};
