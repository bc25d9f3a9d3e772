#pragma once
// The help contents dock window: the tree of help topics with their addresses, the installed
// packages' section, the search results shown in the tree's place, and the previous/next topic
// commands and a search box in its tool strip.
#include <gui/shell/CorvelDockWindow.h>

#include <QPointer>

#include <functional>

class ContentsListViewItem;
class CorvelListView;
class HelpSearchList;
class Q3Action;
class Q3ListViewItem;
class QStackedWidget;
class SearchBox;

class HelpContentsWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit HelpContentsWindow(QWidget *parent);
    ~HelpContentsWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("LeftTop"); }
    CorvelListView *contentsView() const { return view; }
    HelpSearchList *resultList() const { return results; }
    // Shows either the contents tree or the result list.
    QStackedWidget *viewStack() const { return stack; }
    SearchBox *searchBox() const { return search; }

    // The help home page: the installation's "/html/home.htm".
    static QString homeUrl();
    // A topic under the parent entry, or at the top without one.
    ContentsListViewItem *addTopic(ContentsListViewItem *parent, const QString &title, const QString &url);
    // The entry whose address is the address; null when none is.
    ContentsListViewItem *findItem(const QString &address) const;
    // Selects and shows the entry of the address (else of its text before "#"); clears the
    // selection when there is none.
    ContentsListViewItem *syncContents(const QString &address);
    // The packages section again, one entry per installed package, from the source of names.
    void populatePackages();
    static void setInstalledPackagesSource(std::function<QStringList()> source);
    // Rebuilds the contents from the installation.
    void initialize();

    // The topic after or before the selected (else current) one of the list on show: in the tree,
    // the next visible entry with an address; in the results, the adjacent row. Null for none.
    Q3ListViewItem *nextTopicItem() const;
    Q3ListViewItem *previousTopicItem() const;
    // Enables the registry's next and previous topic commands when they have a topic to go to.
    void updateTopicActions();

public slots:
    void find();
    void focusSearchEdit();
    // Follows an entry with a link of its own: a solution file only after the user agreed.
    void contentsClicked(Q3ListViewItem *item);
    // Opens the page of a result row.
    void resultClicked(Q3ListViewItem *item);
    // Makes the entry or row of the list on show current, shows it and follows it.
    void setTopic(Q3ListViewItem *item);
    void nextTopic();
    void previousTopic();

signals:
    // The main window opens the link.
    void linkClicked(const QString &url);

private:
    CorvelListView *shownList() const;
    Q3ListViewItem *adjacentTopic(bool below) const;

    QStackedWidget *stack;
    CorvelListView *view;
    HelpSearchList *results;
    SearchBox *search;
    // The registry's commands, placed in the tool strip; null without a registry.
    QPointer<Q3Action> previousTopicAction, nextTopicAction;
    ContentsListViewItem *packagesSection = nullptr;
};
