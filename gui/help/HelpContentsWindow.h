#pragma once
// The help contents dock window: the tree of help topics with their addresses, the installed
// packages' section, and a search box in its tool strip.
#include <gui/shell/CorvelDockWindow.h>

#include <functional>

class ContentsListViewItem;
class CorvelListView;
class Q3ListViewItem;
class SearchBox;

class HelpContentsWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit HelpContentsWindow(QWidget *parent);
    ~HelpContentsWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("LeftTop"); }
    CorvelListView *contentsView() const { return view; }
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

public slots:
    void find();
    void focusSearchEdit();
    // Follows an entry with a link of its own: a solution file only after the user agreed.
    void contentsClicked(Q3ListViewItem *item);
    // Makes the entry current, shows it and follows it.
    void setTopic(Q3ListViewItem *item);
    // The topic after or before the current one, in contents order whatever is collapsed.
    void nextTopic();
    void previousTopic();

signals:
    // The main window opens the link.
    void linkClicked(const QString &url);

private:
    CorvelListView *view;
    SearchBox *search;
    ContentsListViewItem *packagesSection = nullptr;
};
