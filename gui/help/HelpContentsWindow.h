#pragma once
// The help contents dock window: the tree of help topics read from the compiled contents, the
// installed packages' documentation below it, the word-index search whose results take the tree's
// place, and the previous/next topic commands and a search box in its tool strip.
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/SpotlightInterface.h>

#include <QPointer>
#include <QStringList>

#include <memory>

class ContentsListView;
class ContentsListViewItem;
class HelpIndexList;
struct HelpIndexPages;
class HelpSearchList;
class HelpSystem;
class HistoryManager;
class Q3Action;
class Q3ListViewItem;
class QDataStream;
class QStackedWidget;
class QTimer;
class SearchBox;

class HelpContentsWindow : public CorvelDockWindow, public SpotlightInterface
{
    Q_OBJECT

public:
    explicit HelpContentsWindow(QWidget *parent);
    ~HelpContentsWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    ContentsListView *contentsView() const { return view; }
    HelpSearchList *resultList() const { return results; }
    HelpIndexList *index() const { return words.get(); }
    // Shows either the contents tree or the result list.
    QStackedWidget *viewStack() const { return stack; }
    SearchBox *searchBox() const { return searchField; }
    QTimer *packageTimer() const { return packagesTimer; }
    // Reads the packages' own compiled contents; without one they are left out.
    void setHelpSystem(HelpSystem *system);
    // The documents of installed packages, which the packages section shows; their changes rebuild it.
    void setPackageDocuments(HistoryManager *documents);

    // The help home page: the installation's "/html/home.htm".
    static QString homePageUrl();
    // The entry whose help address is that of the URL; null when none is.
    ContentsListViewItem *findContentsItem(const QString &url) const;
    // Selects and shows the entry of the address (else of its text before "#").
    ContentsListViewItem *syncContents(const QString &address);
    // (title, URL) pairs from the outermost ancestor of the entry down to the entry itself.
    static QStringList breadcrumbTrail(Q3ListViewItem *item);

    // The tree, the index and the package groups gone.
    void clearContents();
    // One compiled contents file's tree below the parent (at the top without one), then its words.
    void loadContents(QDataStream &stream, ContentsListViewItem *parent, const QString &baseDirectory);
    // The group heading of the slot, made at the top when absent, else emptied.
    void ensureGroupItem(ContentsListViewItem *&group, const QString &title, const QString &url);
    const HelpIndexPages *findWord(const QString &word) const;
    void showHelpOnKeyword(const QString &keyword);
    // The IDE-wide search: contents titles that hold the text.
    void search(const QString &text, HistoryManager *results) override;

    // The topic after or before the selected (else current) one of the list on show: in the tree,
    // the next visible entry with an address; in the results, the adjacent row. Null for none.
    Q3ListViewItem *nextTopicItem() const;
    Q3ListViewItem *previousTopicItem() const;
    // Enables the registry's next and previous topic commands when they have a topic to go to.
    void updateTopicActions();

public slots:
    void find();
    void populatePackages();
    void focusSearchEdit();
    void doSearch();
    void searchTextChanged();
    void nextTopic();
    void previousTopic();
    // Opens the page of a result row.
    void resultClicked(Q3ListViewItem *item);
    // Follows an entry with a link of its own: a solution file only after the user agreed.
    void contentsClicked(Q3ListViewItem *item);
    // Entries that open outside open on a double click.
    void contentsDoubleClicked(Q3ListViewItem *item);
    // Makes the entry or row of the list on show current, shows it and follows it.
    void setTopic(Q3ListViewItem *item);
    void deferredPopulatePackages();
    void editingFinished();

signals:
    // The main window opens the link.
    void linkClicked(const QString &url);

private:
    QWidget *shownList() const;
    Q3ListViewItem *adjacentTopic(bool below) const;

    QTimer *searchTimer;
    QTimer *packagesTimer;
    HelpSearchList *results;
    ContentsListView *view;
    std::unique_ptr<HelpIndexList> words;
    QStackedWidget *stack;
    SearchBox *searchField;
    ContentsListViewItem *cpuGroup = nullptr;
    ContentsListViewItem *boardGroup = nullptr;
    ContentsListViewItem *librariesGroup = nullptr;
    QPointer<HelpSystem> helpSystem;
    // The greatest topic number given so far; the next file's numbers follow it.
    int lastTopicNumber = 0;
    QPointer<HistoryManager> packageDocuments;
    // The registry's commands, placed in the tool strip; null without a registry.
    QPointer<Q3Action> previousTopicAction, nextTopicAction;
};
