/*
 * Shows a store's bookmarks in a list, carries out what the user does to them, and steps along the
 * waypoint trail. Store changes start a short timer, and its timeout repopulates the rows and
 * selects the current bookmark again by its identity; a hidden window postpones this until it is
 * shown. Clicks, Return and the context menu end in linkClicked() or in calls on the store. The
 * current bookmark links both roles: it is the row to reselect and the point from which previous
 * and next waypoints are searched.
 */
#include "HistoryWindow.h"
#include "BookmarkEditDialog.h"
#include "HistoryListView.h"
#include "HyperlinkListViewItem.h"
#include "RSSTip.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/MnemonicText.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <gui/frames/WidgetStrip.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {

HyperlinkListViewItem *linkRow(Q3ListViewItem *item)
{
    // Gives null for a null item as well as for another kind of row, so callers need one test.
    return dynamic_cast<HyperlinkListViewItem *>(item);
}

// The store's waypoint nearest the reference in order of making, on the chosen side.
Bookmark findWaypoint(HistoryManager *store, const Bookmark &reference, bool forward, bool pinnedOnly)
{
    Bookmark found;
    // The bound closes in on the reference, so the order of the list does not matter. With
    // waypoints 2, 5, 7 and 9 and reference 5, going forward ends at 7 and going back at 2. The
    // strict comparisons leave out the reference itself.
    int bound = forward ? INT_MAX : -1;
    for (const Bookmark &waypoint : store->bookmarksSortedBy(24, 9999)) {
        // Only the candidates must be pinned; the reference may be a passing position.
        if (pinnedOnly && !waypoint.isPinned())
            continue;
        const int sequence = waypoint.sequence();
        const bool beyond = forward ? sequence > reference.sequence() && sequence < bound
                                    : sequence < reference.sequence() && sequence > bound;
        if (beyond) {
            found = waypoint;
            bound = sequence;
        }
    }
    return found;
}

} // namespace

Bookmark findPreviousWaypoint(HistoryManager *store, const Bookmark &reference)
{
    return findWaypoint(store, reference, false, false);
}

Bookmark findNextWaypoint(HistoryManager *store, const Bookmark &reference)
{
    return findWaypoint(store, reference, true, false);
}

Bookmark findPreviousPinnedWaypoint(HistoryManager *store, const Bookmark &reference)
{
    return findWaypoint(store, reference, false, true);
}

Bookmark findNextPinnedWaypoint(HistoryManager *store, const Bookmark &reference)
{
    return findWaypoint(store, reference, true, true);
}

HistoryWindow::HistoryWindow(HistoryManager *manager, const QString &caption, const QIcon &icon, const char *name,
                             QWidget *parent, const char *identifier, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, name, parent, identifier, flags), store(manager)
{
    const QString plain = stripAmpersands(caption);
    // The class has to exist before the value, which is built on it.
    confirmClass = std::make_unique<PropertyClass>(
        QStringLiteral("Windows/") + plain + QStringLiteral("/Autoconfirm Delete"), QStringLiteral("(Internal)"),
        plain, QStringLiteral("Confirm Delete"), QStringLiteral("Ask before deleting bookmarks"), true, 0);
    confirmValue = new EnvironmentPropertyValue(confirmClass.get(), 1);

    for (const auto &button : {std::make_pair(QStringLiteral("Flat View"), &HistoryWindow::flatView),
                               std::make_pair(QStringLiteral("Group View"), &HistoryWindow::groupView)}) {
        auto *tool = new QToolButton(this);
        tool->setText(button.first);
        tool->setAutoRaise(true);
        connect(tool, &QToolButton::clicked, this, button.second);
        dockToolbar()->addWidget(tool);
    }
    dockToolbar()->hide();

    rows = new HistoryListView(store, this, nullptr);
    rows->setAllColumnsShowFocus(true);
    rows->setItemMargin(1);
    rows->header()->setStretchEnabled(true, 0);
    rows->populate();
    new RSSTip(rows->viewport());
    connect(rows, &Q3ListView::returnPressed, this, &HistoryWindow::linkClicked);
    connect(rows, qOverload<Q3ListViewItem *, const QPoint &, int>(&Q3ListView::pressed), this,
            &HistoryWindow::itemPressed);
    connect(rows, qOverload<Q3ListViewItem *, const QPoint &, int>(&Q3ListView::clicked), this,
            &HistoryWindow::itemClicked);
    connect(rows, &Q3ListView::contextMenuRequested, this, &HistoryWindow::contextMenuRequested);
    connect(rows, &HistoryListView::dropped, this, &HistoryWindow::dropped);
    connect(rows, &HistoryListView::locateBookmark, this, &HistoryWindow::locateBookmark);
    connect(rows->header(), &Q3Header::clicked, this, &HistoryWindow::headerClicked);
    // Changes arrive through the timer, so a slot here that alters the store is not interrupted by
    // updateHistory().
    connect(store, &HistoryManager::changed, this, &HistoryWindow::historyChanged);
    contentLayout()->addWidget(rows, 100);
    updateTimer.setSingleShot(true);
    connect(&updateTimer, &QTimer::timeout, this, &HistoryWindow::updateHistory);

    // The history menus end with this action: it needs a text there.
    if (showAction()->text().isEmpty())
        showAction()->setText(plain);
    // The columns and filter must be set before groupView(), which hands them to the list.
    setColumns({}, {}, BookmarkFilter(0, 1, 0));
    groupView();
}

HistoryWindow::~HistoryWindow()
{
    // The value goes first: confirmClass, on which it was built, is a member and is destroyed only
    // after this body.
    delete confirmValue;
}

// This only stores the settings; a table already on display takes them up at the next groupView().
void HistoryWindow::setColumns(const QList<int> &columns, const QList<int> &cycle, const BookmarkFilter &filter)
{
    groupColumns = columns;
    groupingCycle = cycle;
    groupFilter = filter;
}

void HistoryWindow::clearAll()
{
    // The rows vanish at once instead of waiting for the timer that the store's change starts.
    rows->clear();
    store->clear();
}

void HistoryWindow::setEmptyText(const QString &text)
{
    // Style 33 with all four borders, and no progress bar.
    rows->setOverlayText(text, 3873, -1);
}

// A grouping chosen through the header is not written to groupFilter, so this returns to the
// configured one.
void HistoryWindow::groupView()
{
    rows->showGrouped(groupFilter, groupColumns);
}

void HistoryWindow::flatView()
{
    rows->showFlat(flatFilter);
}

// Each call starts the wait anew: changes at 0, 300 and 600 ms lead to one update at 1000 ms.
void HistoryWindow::restartUpdate()
{
    // Changes in quick succession repopulate the list once.
    updateTimer.start(400);
}

void HistoryWindow::historyChanged()
{
    restartUpdate();
}

void HistoryWindow::updateHistory()
{
    // A direct call does the work of a waiting update, which would otherwise repopulate the list a
    // second time.
    updateTimer.stop();
    if (!isVisible()) {
        pendingUpdate = true;
        return;
    }
    rows->populate();
    // Populating replaces the rows, so the selection has to be found again by identity.
    selectBookmark(currentBookmark);
    pendingUpdate = false;
}

void HistoryWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    // The flag stays set until updateHistory() has run on the visible window, so hiding it again
    // before the timeout loses nothing.
    if (pendingUpdate)
        restartUpdate();
}

void HistoryWindow::selectBookmark(const Bookmark &bookmark)
{
    // The bookmark becomes current even when no row shows it, as the waypoint search needs only
    // the bookmark.
    currentBookmark = bookmark;
    if (!bookmark.hasUuid())
        return;
    for (Q3ListViewItem *item = rows->firstChild(); item; item = item->itemBelow())
        if (const Bookmark *shown = HistoryListView::rowBookmark(item))
            if (shown->uuid() == bookmark.uuid()) {
                rows->setSelected(item, true);
                rows->setCurrentItem(item);
                rows->ensureItemVisible(item);
                // The row's copy may be newer than the one passed in. Since updateHistory() passes
                // currentBookmark itself, the parameter can change here too and is not read
                // afterwards.
                currentBookmark = *shown;
                return;
            }
}

void HistoryWindow::linkClicked(Q3ListViewItem *item)
{
    const Bookmark *shown = HistoryListView::rowBookmark(item);
    if (!shown)
        return;
    // The pointer leads into the row, and whoever handles the signal may cause the rows to be
    // rebuilt; the copy outlives that.
    const Bookmark bookmark = *shown;
    emit locateBookmark(bookmark);
    selectBookmark(bookmark);
}

void HistoryWindow::openBookmark()
{
    linkClicked(rows->currentItem());
}

void HistoryWindow::itemClicked(Q3ListViewItem *item, const QPoint &, int column)
{
    const Bookmark *shown = HistoryListView::rowBookmark(item);
    if (!shown || column != 0)
        return;
    // A row without a URL stands for a group, so a click opens or closes it instead of locating
    // anything.
    if (!shown->url().isEmpty())
        linkClicked(item);
    else if (item->firstChild())
        item->setOpen(!item->isOpen());
}

void HistoryWindow::itemPressed(Q3ListViewItem *item, const QPoint &point, int column)
{
    HyperlinkListViewItem *row = linkRow(item);
    if (!row || row->bookmark().url().isEmpty())
        return;
    switch (rows->columnField(column)) {
    case 3: {
        // Set first, so that updateHistory() selects the pressed row again after repopulating.
        currentBookmark = row->bookmark();
        const int x = mapFromGlobal(point).x() - rows->header()->sectionPos(1);
        // Each rating step is 16 pixels wide, counted from the start of section 1: 10 pixels give
        // 0, 40 give 2, and 200 would give 12 but are held to 5. The rating goes to the selected
        // row, which setRating() looks up itself.
        setRating(qBound(0, x / 16, 5));
        updateHistory();
        break;
    }
    case 10: {
        currentBookmark = row->bookmark();
        // The toggle goes by the store's state, not by the row's copy, which may be behind.
        store->setPinned(row->bookmark(), !store->isPinned(row->bookmark()));
        // The row draws its pin from its copy of the bookmark.
        Bookmark pinned = row->bookmark();
        // Reading the state back shows what the store actually kept.
        pinned.setPinned(store->isPinned(pinned));
        row->setBookmark(pinned);
        updateHistory();
        break;
    }
    default:
        break;
    }
}

void HistoryWindow::setRating(int rating)
{
    const Bookmark *shown = HistoryListView::rowBookmark(rows->selectedItem());
    if (!shown || shown->url().isEmpty())
        return;
    // The store's change signal only starts this window's timer, so the selected row can still be
    // updated below.
    store->setRating(*shown, rating);
    // A link row draws its stars from its copy of the bookmark.
    if (HyperlinkListViewItem *row = linkRow(rows->selectedItem())) {
        Bookmark rated = row->bookmark();
        rated.setRating(rating);
        row->setBookmark(rated);
    }
}

void HistoryWindow::headerClicked(int section)
{
    int grouping = rows->columnField(section);
    // Section 0 steps through the cycle; another section groups by its own field. With a cycle of
    // 4, 7 and 9, grouping 7 leads to 9, while 9 or a grouping outside the cycle leads to 4.
    if (section <= 0) {
        if (groupingCycle.isEmpty())
            return;
        const int at = groupingCycle.indexOf(rows->grouping().first());
        grouping = at < 0 || at + 1 >= groupingCycle.size() ? groupingCycle.first() : groupingCycle.at(at + 1);
    }
    rows->setFilter(BookmarkFilter(grouping, 1, 0));
    // The new filter has just regrouped the rows, so a waiting update is dropped and only the
    // selection is restored.
    updateTimer.stop();
    selectBookmark(currentBookmark);
}

// The menu depends on the row: a bookmark with a URL gets the full set, one without gets the group
// entries, and headings or empty space get just the two store-wide removals.
CorvelPopupMenu *HistoryWindow::contextMenuFor(Q3ListViewItem *item)
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    if (const Bookmark *shown = HistoryListView::rowBookmark(item)) {
        if (!shown->url().isEmpty()) {
            menu->addAction(QStringLiteral("&Open"), this, &HistoryWindow::openBookmark);
            menu->addAction(QStringLiteral("&Edit..."), this, &HistoryWindow::editBookmark);
            // The main window's tools, offered for this bookmark's file.
            if (corvelWindow && corvelWindow->openWithMenu) {
                // The submenu is shared and is filled for this bookmark before it is attached.
                // QMenu::addMenu() takes no ownership, so it outlives the context menu.
                corvelWindow->fillOpenWithMenu(*shown);
                menu->addMenu(corvelWindow->openWithMenu)->setText(QStringLiteral("Open Wit&h"));
            }
            menu->addAction(QStringLiteral("&Remove"), this, &HistoryWindow::removeBookmark);
        } else {
            menu->addAction(QStringLiteral("&Open Group"), this, &HistoryWindow::openBookmark);
            menu->addAction(QStringLiteral("&Remove Group"), this, &HistoryWindow::removeBookmark);
        }
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Remove &All"), this, &HistoryWindow::removeAllBookmarks);
    menu->addAction(QStringLiteral("Remove &Unpinned"), this, &HistoryWindow::removeUnpinnedBookmarks);
    return menu;
}

void HistoryWindow::contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int)
{
    // Open, Edit and Remove act on the current item, not on a row passed to them, so it must be
    // the clicked row before an entry is chosen.
    if (item)
        rows->setCurrentItem(item);
    CorvelPopupMenu *menu = contextMenuFor(item);
    // Return right after opening carries out the first entry; a separator cannot be the active one.
    const QList<QAction *> entries = menu->actions();
    const auto first = std::find_if(entries.begin(), entries.end(), [](QAction *entry) { return !entry->isSeparator(); });
    if (first != entries.end())
        menu->setActiveAction(*first);
    execMenuForId(menu, point);
    // Deletion waits for the event loop, so the menu is not destroyed while its own events are
    // still being handled.
    menu->deleteLater();
}

bool HistoryWindow::confirmed(const QString &heading, const QString &what)
{
    // Only the answer 1 counts as consent; with another result the callers leave the store as it
    // is.
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), heading,
                                 QStringLiteral("Are you sure you wish to delete ") + what +
                                     QStringLiteral(" from the ") + windowTitle() + QStringLiteral(" list?"),
                                 0x1001, 0x302, 0, confirmValue) == 1;
}

void HistoryWindow::removeBookmark()
{
    if (const Bookmark *shown = HistoryListView::rowBookmark(rows->currentItem())) {
        // A single removal asks no question, unlike the two that clear many bookmarks.
        store->removeBookmark(*shown);
        updateHistory();
    }
}

void HistoryWindow::removeAllBookmarks()
{
    // The empty store is tested first, so no question appears when there is nothing to delete.
    if (store->isEmpty() || !confirmed(QStringLiteral("Delete all bookmarks"), QStringLiteral("all bookmarks")))
        return;
    store->clear();
    updateHistory();
}

void HistoryWindow::removeUnpinnedBookmarks()
{
    if (store->bookmarksSortedBy(10, 9999).isEmpty() ||
        !confirmed(QStringLiteral("Delete unpinned bookmarks"), QStringLiteral("all unpinned bookmarks")))
        return;
    // The list is fetched again because the store may have changed while the question was open.
    for (const Bookmark &bookmark : store->bookmarksSortedBy(10, 9999))
        if (!bookmark.isPinned())
            store->removeBookmark(bookmark);
}

void HistoryWindow::editBookmark()
{
    const Bookmark *shown = HistoryListView::rowBookmark(rows->currentItem());
    if (!shown)
        return;
    // A copy: storing the edit rebuilds the rows, the row's own bookmark with them.
    const Bookmark given = *shown;
    BookmarkEditDialog dialog(store, given, this);
    // exec() runs an event loop of its own, in which the update timer can fire and replace the
    // rows.
    dialog.exec();
}

void HistoryWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (HistoryListView::canDecode(event->mimeData()))
        event->acceptProposedAction();
}

// Drops beside the list take the same path as those the list reports through its signal.
void HistoryWindow::dropEvent(QDropEvent *event)
{
    dropped(event);
}

void HistoryWindow::dropped(QDropEvent *event)
{
    rows->dropMimeSource(event->mimeData());
}

void HistoryWindow::recordWaypoint(const Bookmark &position)
{
    // An editor without a file is no place to come back to; kept, it would also end every step
    // back at it, since a waypoint without an address reads as none.
    if (!store->isEnabled() || position.url().isEmpty())
        return;
    // A passing position gives way to the new one. At the very start there is no current URL, so
    // nothing is removed and the position is simply stored.
    if (!currentBookmark.isPinned()) {
        if (!currentBookmark.url().isEmpty())
            store->removeFrom(currentBookmark);
        // The stored bookmark becomes current, not the position as given, because rows are found
        // by identity.
        selectBookmark(store->storeBookmark(position));
        return;
    }
    // From here on the current waypoint is a snap point. If it has sequence 4 and the greatest is
    // 9, a move within its file updates it in place and keeps the later waypoints; if it is itself
    // the newest, the move is stored as a waypoint of its own.
    if (position.url() == currentBookmark.url() && currentBookmark.sequence() != store->maxSequence()) {
        // The snap point keeps its identity and place, now at the new line.
        Bookmark moved = currentBookmark;
        moved.setLine(position.line());
        moved.setTitle(position.title());
        store->storeBookmark(moved);
        return;
    }
    const Bookmark next = nextWaypoint();
    // Going elsewhere from a snap point drops the old way ahead, unless the next waypoint already
    // lies in the file of the new position.
    if (!next.url().isEmpty() && next.url() != position.url())
        store->removeFrom(next);
    selectBookmark(store->storeBookmark(position));
}

// This and the three searches below only look; the current waypoint changes when a caller passes
// the result to selectBookmark(). At an end of the trail the result has no URL.
Bookmark HistoryWindow::previousWaypoint() const
{
    return findPreviousWaypoint(store, currentBookmark);
}

Bookmark HistoryWindow::nextWaypoint() const
{
    return findNextWaypoint(store, currentBookmark);
}

Bookmark HistoryWindow::previousPinnedWaypoint() const
{
    return findPreviousPinnedWaypoint(store, currentBookmark);
}

Bookmark HistoryWindow::nextPinnedWaypoint() const
{
    return findNextPinnedWaypoint(store, currentBookmark);
}
