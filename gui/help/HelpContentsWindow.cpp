/*
 * Fills a tree with help topics, searches a word index over them and reports the page the user
 * picks through linkClicked; it opens no page itself. loadContents reads a compiled file's entries
 * and then its words under one numbering, so tree and index have to be filled and cleared
 * together. populatePackages rebuilds three group headings from the package documents. The tree
 * and the result list share a stack, and the topic commands work on whichever is on show. Two
 * single-shot timers gather bursts of typing and of document changes into one search or rebuild.
 */
#include "HelpContentsWindow.h"
#include "ContentsListView.h"
#include "HelpFileUrl.h"
#include "HelpIndexList.h"
#include "HelpSearchList.h"
#include "HelpSearchText.h"
#include "HelpSystem.h"
#include "HistoryManager.h"

#include <base/core/InstallDirectories.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3ListViewItemIterator.h>

#include <QDataStream>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString packagesUrl = QStringLiteral("dynamic://packages");
const QString packageDocsUrl = QStringLiteral("dynamic://packages/docs/");

// False for a null item and for a heading without an address, which lets adjacentTopic step over
// headings.
bool hasTopic(Q3ListViewItem *item)
{
    auto *entry = dynamic_cast<ContentsListViewItem *>(item);
    return entry && !entry->url(true).isEmpty();
}

// The main window's registered command of the name; null when the window has no registry.
Q3Action *registryAction(QObject *mainWindow, const char *name)
{
    auto *registry = mainWindow ? mainWindow->findChild<Actions *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return registry ? qobject_cast<Q3Action *>(registry->actionByName(QLatin1String(name))) : nullptr;
}

// Starting such a timer again while it runs restarts the interval, which is what merges a burst of
// events into one timeout.
QTimer *singleShotTimer(QObject *parent, int milliseconds)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}
} // namespace

HelpContentsWindow::HelpContentsWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("&Contents"), catalogueIcon("Book"), "HelpContentsWindow", parent, "$ide_help_window"),
      searchTimer(singleShotTimer(this, 500)), packagesTimer(singleShotTimer(this, 1000))
{
    // The registry is looked up among the direct children of the parent, so the main window has to
    // be the parent at construction. Without it both topic actions stay null, and each use of them
    // checks for that.
    auto *searchCommand = new CorvelAction(this, "HelpSearch", false);
    connect(searchCommand, &Q3Action::activated, this, &HelpContentsWindow::focusSearchEdit);
    previousTopicAction = registryAction(parent, "HelpPrevTopic");
    nextTopicAction = registryAction(parent, "HelpNextTopic");
    for (Q3Action *action : {previousTopicAction.data(), nextTopicAction.data()})
        if (action)
            action->addTo(dockToolbar());
    searchField = new SearchBox(dockToolbar(), "help-search-line-edit:flat", SearchBox::ClearButton);
    searchField->setHintText(QStringLiteral("Search Help"));
    searchField->setMinimumWidth(150);
    connect(searchField->lineEdit(), &QLineEdit::textChanged, this, &HelpContentsWindow::searchTextChanged);
    connect(searchField->lineEdit(), &QLineEdit::returnPressed, this, &HelpContentsWindow::doSearch);
    // Qt emits returnPressed before editingFinished, so after Return doSearch has already chosen
    // the list that editingFinished gives the focus to.
    connect(searchField->lineEdit(), &QLineEdit::editingFinished, this, &HelpContentsWindow::editingFinished);
    connect(searchTimer, &QTimer::timeout, this, &HelpContentsWindow::doSearch);
    dockToolbar()->addSpacing(20);
    dockToolbar()->addStretch(100);
    dockToolbar()->addWidget(searchField);

    stack = new QStackedWidget(this);
    view = new ContentsListView(stack, "HelpContentsView");
    results = new HelpSearchList(stack, "HelpSearchList");
    results->setOverlayText(QStringLiteral("No results"), 0xF21, -1);
    words = std::make_unique<HelpIndexList>();
    stack->addWidget(view);
    stack->addWidget(results);
    contentLayout()->addWidget(stack, 100);
    stack->setCurrentWidget(view);

    connect(results, qOverload<Q3ListViewItem *>(&Q3ListView::clicked), this, &HelpContentsWindow::resultClicked);
    connect(results, &Q3ListView::returnPressed, this, &HelpContentsWindow::resultClicked);
    connect(view, qOverload<Q3ListViewItem *>(&Q3ListView::clicked), this, &HelpContentsWindow::contentsClicked);
    connect(view, &Q3ListView::returnPressed, this, &HelpContentsWindow::contentsClicked);
    connect(view, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this,
            &HelpContentsWindow::contentsDoubleClicked);
    setFocusProxy(view);
    dockToolbar()->setFocusProxy(view);
    connect(packagesTimer, &QTimer::timeout, this, &HelpContentsWindow::populatePackages);
}

HelpContentsWindow::~HelpContentsWindow()
{
    // The tree goes before the index that points into it.
    view->clear();
}

QString HelpContentsWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Help") || perspective == QLatin1String("Standard")
               ? QStringLiteral("*DockRightTop")
               : QStringLiteral("DockRightTop");
}

void HelpContentsWindow::setHelpSystem(HelpSystem *system)
{
    helpSystem = system;
}

void HelpContentsWindow::setPackageDocuments(HistoryManager *documents)
{
    // Only this window's connections to the old documents are cut. Setting documents does not
    // rebuild the section by itself; that waits for their next change or a call of
    // populatePackages.
    if (packageDocuments)
        disconnect(packageDocuments, nullptr, this, nullptr);
    packageDocuments = documents;
    if (documents)
        connect(documents, &HistoryManager::changed, this, &HelpContentsWindow::deferredPopulatePackages);
}

QString HelpContentsWindow::homePageUrl()
{
    return QTx::installDirectory() + QStringLiteral("/html/home.htm");
}

ContentsListViewItem *HelpContentsWindow::findContentsItem(const QString &url) const
{
    // helpFileUrl drops the anchor of a "file:" URL, so such a link finds its page's entry at
    // once; the second lookup in syncContents serves addresses that still carry their "#" part.
    return view->findItemByUrl(helpFileUrl(url));
}

ContentsListViewItem *HelpContentsWindow::syncContents(const QString &address)
{
    ContentsListViewItem *item = findContentsItem(address);
    if (!item && address.contains(QLatin1Char('#')))
        item = view->findItemByUrl(address.section(QLatin1Char('#'), 0, 0));
    if (item) {
        // Clearing the text starts the search timer, and the search for nothing that follows
        // brings the tree back in place of the results. An address without an entry leaves the
        // search and the selection as they are.
        if (!searchField->lineEdit()->text().isEmpty())
            searchField->lineEdit()->clear();
        view->setCurrentItem(item);
        view->ensureItemVisible(item);
    }
    updateTopicActions();
    return item;
}

QStringList HelpContentsWindow::breadcrumbTrail(Q3ListViewItem *item)
{
    QStringList trail;
    for (; item; item = item->parent()) {
        auto *entry = dynamic_cast<ContentsListViewItem *>(item);
        // The walk goes from the entry outwards and prepends the URL before the title, so each
        // pair ends up title first: B below A gives [B, urlB], then [A, urlA, B, urlB]. A null
        // item gives an empty list.
        trail.prepend(entry ? entry->url(true) : item->text(1));
        trail.prepend(item->text(0));
    }
    return trail;
}

void HelpContentsWindow::clearContents()
{
    view->clear();
    words->clear();
    lastTopicNumber = 0;
    // Clearing the tree deleted the group entries too; left set, these pointers would make
    // ensureGroupItem work on deleted items.
    cpuGroup = boardGroup = librariesGroup = nullptr;
}

void HelpContentsWindow::loadContents(QDataStream &stream, ContentsListViewItem *parent, const QString &baseDirectory)
{
    ContentsListViewItem *root = parent ? new ContentsListViewItem(parent, QString(), QString())
                                        : new ContentsListViewItem(view, QString(), QString());
    root->read(stream, baseDirectory);
    root->setOpen(true);
    // Every file numbers its topics from 1; numbering each file after the ones read before keeps a
    // page of one file's index from resolving to another file's entry of the same number.
    const int offset = lastTopicNumber;
    // The walk starts at the new root and ends at the first entry that is no deeper, so entries of
    // other files keep their numbers. If the first file ends at 40, topic 3 of the second becomes
    // 43. The offset is fixed before the loop because lastTopicNumber grows inside it.
    for (Q3ListViewItemIterator it(root); it.current() && (it.current() == root || it.current()->depth() > root->depth()); ++it)
        if (auto *entry = dynamic_cast<ContentsListViewItem *>(it.current())) {
            entry->setNumber(entry->number() + offset);
            lastTopicNumber = std::max(lastTopicNumber, entry->number());
        }
    view->clearUrlTable();
    // The words must get the same offset as the entries above, or their page numbers would name
    // other topics.
    words->read(stream, offset);
}

void HelpContentsWindow::ensureGroupItem(ContentsListViewItem *&group, const QString &title, const QString &url)
{
    // The slot is passed by reference, so a new heading is stored in the caller's member. Title
    // and URL count only when the heading is made; an existing one keeps its own.
    if (!group) {
        group = new ContentsListViewItem(view, title, url);
        group->setOpen(true);
        group->setGroup(true);
        return;
    }
    // Deleting a child takes it out of the heading, so firstChild() moves on until none is left.
    while (Q3ListViewItem *child = group->firstChild())
        delete child;
}

void HelpContentsWindow::populatePackages()
{
    // A direct call also covers a rebuild that was still waiting, so that one is cancelled.
    packagesTimer->stop();
    view->clearUrlTable();
    // The entries below the groups are rebuilt; pages of the index must not keep them.
    words->forgetItems();
    ensureGroupItem(librariesGroup, QStringLiteral("Libraries"), packagesUrl);
    ensureGroupItem(cpuGroup, QStringLiteral("CPU Support"), packagesUrl);
    ensureGroupItem(boardGroup, QStringLiteral("Board Support"), packagesUrl);
    const QList<Bookmark> documents =
        packageDocuments ? packageDocuments->selectBookmarks(BookmarkFilter(17, 9, 1), 9999) : QList<Bookmark>();
    // The headings are deleted and their slots reset, so a later run with documents makes new
    // ones.
    if (documents.isEmpty()) {
        delete librariesGroup;
        delete cpuGroup;
        delete boardGroup;
        librariesGroup = cpuGroup = boardGroup = nullptr;
        return;
    }
    ContentsListViewItem *package = nullptr, *subGroup = nullptr;
    QString packageText, category;
    // Consecutive documents with the same packages() text share one package entry, and within it
    // consecutive ones of the same category share a heading. The grouping therefore depends on the
    // order of the list: packages in the order A, B, A would give A two entries.
    for (const Bookmark &document : documents) {
        const QStringList parts = document.packages().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Without a name and a title there is no package to hang the document under.
        if (parts.size() < 2)
            continue;
        if (!package || document.packages() != packageText) {
            packageText = document.packages();
            const QString &name = parts.at(0), &title = parts.at(1);
            Bookmark copy = document;
            copy.setTitle(title);
            copy.setUrl(packageDocsUrl + name);
            ContentsListViewItem *group = librariesGroup;
            if (title.contains(QLatin1String("Board Support")))
                group = boardGroup;
            else if (title.contains(QLatin1String("CPU Support")) || title.contains(QLatin1String("Core Support")))
                group = cpuGroup;
            package = new ContentsListViewItem(group, copy);
            package->setDragEnabled(true);
            // Without this, a new package whose first category equals the last one of the package
            // before would put its files under that package's heading.
            subGroup = nullptr;
        }
        // Compiled contents bring a tree of their own, which goes directly below the package; the
        // file itself gets no entry and no category heading.
        if (document.url().endsWith(QLatin1String("contents.bin"))) {
            if (helpSystem)
                helpSystem->loadCompiledContents(document.url(), package);
            continue;
        }
        const QString documentCategory = document.columnText(9);
        if (!subGroup || documentCategory != category) {
            category = documentCategory;
            const QString title = category == QLatin1String("ZZ") ? QStringLiteral("Other Files") : category;
            Bookmark copy = package->bookmark();
            // Only the "Package Documentation" heading leads to a page. The others have no
            // address, so they cannot be dragged and the topic commands pass over them.
            copy.setUrl(category == QLatin1String("Package Documentation") ? packageDocsUrl + parts.at(0) : QString());
            copy.setTitle(title);
            copy.setCategory(title);
            subGroup = new ContentsListViewItem(package, copy);
            subGroup->setOpen(true);
            subGroup->setDragEnabled(!copy.url().isEmpty());
        }
        auto *file = new ContentsListViewItem(subGroup, document);
        file->setDragEnabled(!document.url().isNull());
    }
    // A group that received no package stays in the tree but hidden, ready for the next rebuild.
    for (ContentsListViewItem *group : {librariesGroup, cpuGroup, boardGroup})
        group->setVisible(group->childCount() > 0);
}

const HelpIndexPages *HelpContentsWindow::findWord(const QString &word) const
{
    return words->find(word);
}

void HelpContentsWindow::doSearch()
{
    // Return and showHelpOnKeyword search at once, so the search still waiting from the typing is
    // dropped.
    searchTimer->stop();
    const QList<QByteArray> query = tokenizeSearchText(searchField->lineEdit()->text().toLatin1());
    if (query.isEmpty()) {
        stack->setCurrentWidget(view);
        return;
    }
    results->clear();
    // Each word found in the index adds its pages to the same list, and a word that is not there
    // adds nothing. showResults runs once, after the last word.
    for (const QByteArray &word : query)
        if (const HelpIndexPages *pages = findWord(QString::fromLatin1(word)))
            results->addHits(*pages, *view);
    results->showResults();
    // Selecting the first row gives the next and previous commands a starting point; it does not
    // open the page.
    if (Q3ListViewItem *first = results->firstChild()) {
        results->setCurrentItem(first);
        results->setSelected(first, true);
    }
    stack->setCurrentWidget(results);
    updateTopicActions();
}

void HelpContentsWindow::searchTextChanged()
{
    // Keys at 0, 200 and 400 ms lead to a single search at 900 ms.
    searchTimer->start();
}

void HelpContentsWindow::showHelpOnKeyword(const QString &keyword)
{
    // The main window owns placing and showing dock windows; inside a group the parent is the
    // group's stack, so the shell's host names the main window.
    QWidget *main = ShellHost::current()->mainWindow();
    if (!main)
        main = parentWidget();
    // The call goes by name, so this code does not depend on the main window's class; showWindow
    // has to be invocable there with a QWidget pointer.
    if (main)
        QMetaObject::invokeMethod(main, "showWindow", Q_ARG(QWidget *, this));
    // setText starts the search timer; doSearch stops it and fills the list right away, so that
    // the first row can be opened below.
    searchField->lineEdit()->setText(keyword.simplified());
    doSearch();
    if (Q3ListViewItem *first = results->firstChild())
        resultClicked(first);
}

void HelpContentsWindow::search(const QString &text, HistoryManager *collector)
{
    // The match ignores case, and an empty text matches every title. Entries without an address
    // are left out, as there would be nothing to open.
    const QString wanted = text.toLower();
    for (Q3ListViewItemIterator it(view->firstChild()); it.current(); ++it) {
        auto *entry = dynamic_cast<ContentsListViewItem *>(it.current());
        if (!entry || !entry->title().toLower().contains(wanted) || entry->url(true).isEmpty())
            continue;
        QString title = entry->title();
        int start = 0;
        // Skips a leading section number: for "3.2 Timers" start ends at 3, and simplified()
        // removes the blank that is left, giving "Timers".
        while (start < title.size() && (title.at(start).isDigit() || title.at(start) == QLatin1Char('.')))
            ++start;
        collector->addBookmark(
            Bookmark(entry->url(true), -1, -1, title.mid(start).simplified(), 1, QStringLiteral("Contents")));
    }
}

void HelpContentsWindow::find()
{
    focusSearchEdit();
}

void HelpContentsWindow::focusSearchEdit()
{
    // The main window owns placing and focusing dock windows; inside a group the parent is the
    // group's stack, so ask the shell's host.
    ShellHost::current()->focusWindow(this);
    // The strip has to be visible before the edit inside it can take the focus.
    showToolbar();
    searchField->lineEdit()->clear();
    searchField->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void HelpContentsWindow::contentsClicked(Q3ListViewItem *item)
{
    // Done before the early returns, because a click on a heading changes the neighbours as well.
    updateTopicActions();
    auto *entry = dynamic_cast<ContentsListViewItem *>(item);
    if (!entry || entry->opensExternally())
        return;
    const QString link = entry->url(true);
    if (link.isEmpty())
        return;
    const QString suffix = QFileInfo(link).suffix();
    if (suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0) {
        enum { Ok = 1, Cancel = 2, Default = 0x100, Escape = 0x200 };
        CorvelMessageBox box(QString(), QStringLiteral("Change solution?"),
                             QStringLiteral("You selected a solution file.  Continue and load '%1'?").arg(entry->title()),
                             CorvelMessageBox::Warning, Ok, Cancel | Default | Escape, 0, nullptr, 0, this);
        // Any answer but Ok, including closing the box, leaves the link unfollowed.
        if (box.exec() != Ok)
            return;
    }
    emit linkClicked(link);
}

void HelpContentsWindow::contentsDoubleClicked(Q3ListViewItem *item)
{
    auto *entry = dynamic_cast<ContentsListViewItem *>(item);
    if (entry && entry->opensExternally() && !entry->url(true).isEmpty())
        emit linkClicked(entry->url(true));
}

void HelpContentsWindow::resultClicked(Q3ListViewItem *item)
{
    // Column 1 of a result row holds the page's address. A null item, as from a click beside the
    // rows, only refreshes the commands.
    if (item)
        emit linkClicked(item->text(1));
    updateTopicActions();
}

void HelpContentsWindow::setTopic(Q3ListViewItem *item)
{
    if (item) {
        QWidget *shown = shownList();
        auto *list = static_cast<Q3ListView *>(shown);
        // An item of the list that is not on show is ignored. The item is followed just as a click
        // would, so a solution file still asks first and an entry that opens externally is
        // selected but not opened.
        if (item->listView() == list) {
            list->setCurrentItem(item);
            list->ensureItemVisible(item);
            if (shown == view)
                contentsClicked(item);
            else
                resultClicked(item);
        }
    }
    updateTopicActions();
}

void HelpContentsWindow::nextTopic()
{
    setTopic(nextTopicItem());
}

void HelpContentsWindow::previousTopic()
{
    setTopic(previousTopicItem());
}

void HelpContentsWindow::deferredPopulatePackages()
{
    // Many changes in a row, each less than a second after the last, cause one rebuild a second
    // after the final one.
    packagesTimer->start();
}

void HelpContentsWindow::editingFinished()
{
    shownList()->setFocus(Qt::OtherFocusReason);
}

QWidget *HelpContentsWindow::shownList() const
{
    return stack->currentWidget() == results ? static_cast<QWidget *>(results) : view;
}

Q3ListViewItem *HelpContentsWindow::adjacentTopic(bool below) const
{
    auto *list = static_cast<Q3ListView *>(shownList());
    Q3ListViewItem *item = list->selectedItem() ? list->selectedItem() : list->currentItem();
    if (!item)
        return nullptr;
    // Moves at least once, so the starting item is never its own neighbour. In the tree, with rows
    // A, a heading without address and B, going down from A gives B; in the results the next row
    // is taken as it is. The ends of the list give null.
    do
        item = below ? item->itemBelow() : item->itemAbove();
    while (item && list == view && !hasTopic(item));
    return item;
}

Q3ListViewItem *HelpContentsWindow::nextTopicItem() const
{
    return adjacentTopic(true);
}

Q3ListViewItem *HelpContentsWindow::previousTopicItem() const
{
    return adjacentTopic(false);
}

void HelpContentsWindow::updateTopicActions()
{
    if (nextTopicAction)
        nextTopicAction->setEnabled(nextTopicItem() != nullptr);
    if (previousTopicAction)
        previousTopicAction->setEnabled(previousTopicItem() != nullptr);
}
