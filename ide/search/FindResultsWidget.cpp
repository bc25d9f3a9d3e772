/*
 * Gathers search results outside the tree and shows them in batches. addTextResult() and
 * addLinkResult() build rows and groups that wait in pending, and showPendingItems() hands them to
 * the tree, which owns them from then on. The groups map leads from a file path or link caption to
 * its group and is kept across batches, so later results join the group already made. setMode()
 * picks file groups or a flat list and empties everything, so it has to come before the results it
 * is meant for. Filtering and stepping work on the items in the tree.
 */
#include "FindResultsWidget.h"

#include "URLTextFileResultItem.h"

#include <mainwindow/CorvelWindow.h>

#include <editor/find/TextFileResultItem.h>

#include <gui/lists/TreeNavigation.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

FindResultsWidget::FindResultsWidget(QWidget *parent) : CorvelTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHeaderHidden(true);
    // The only column grows with its widest row and is not stretched to the view, so long lines
    // scroll sideways.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { locateItem(item); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &FindResultsWidget::customContextMenuRequested);
    setEmptyMessage(QStringLiteral("No results"), 0xF21, -1);
    // The window is looked up just once, here. Without a parent inside a CorvelWindow no line
    // changes arrive, and the rows keep their line numbers.
    if (auto *window = qobject_cast<CorvelWindow *>(parent ? parent->window() : nullptr))
        connect(window, &CorvelWindow::fileLinesChanged, this, &FindResultsWidget::fileLinesChanged);
}

FindResultsWidget::~FindResultsWidget()
{
    // Waiting flat rows are children of flatPending and entries of pending at once. Detaching them
    // leaves pending as their one owner before it deletes them.
    flatPending.takeChildren();
    qDeleteAll(pending);
}

void FindResultsWidget::clear()
{
    // The tree deletes the items it holds; the waiting ones are not in it and are deleted on their
    // own. The groups map points into both sets, so it is emptied along with them.
    QTreeWidget::clear();
    flatPending.takeChildren();
    qDeleteAll(pending);
    pending.clear();
    groups.clear();
}

void FindResultsWidget::setMode(bool tree, bool collapsedGroups)
{
    clear();
    setRootIsDecorated(tree);
    treeMode = tree;
    collapsed = collapsedGroups;
}

void FindResultsWidget::addTextResult(const Path &path, int column, int line, int length, const QString &text)
{
    if (!treeMode) {
        auto *row = new TextFileResultItem(&flatPending);
        row->setResult(path, column, line, length, text, true);
        pending.append(row);
        return;
    }
    // fileLinesChanged() looks the group up by the same string, so the key has to be formed alike
    // in both places.
    const QString key = path.toString();
    GroupItem *parent =
        group(key, path.fileName() + QStringLiteral(" - ") + Path::normalised(path.directoryPath(false)));
    (new TextFileResultItem(parent))->setResult(path, column, line, length, text, false);
}

GroupItem *FindResultsWidget::group(const QString &key, const QString &caption)
{
    // A new group gets no parent and waits in pending. One that was made earlier is returned as it
    // is and not queued again.
    GroupItem *found = groups.value(key);
    if (!found) {
        found = new GroupItem(nullptr, caption, key);
        pending.append(found);
        groups.insert(key, found);
    }
    return found;
}

void FindResultsWidget::addLinkResult(const QString &caption, const QUrl &url, const QString &title)
{
    // The caption is also the key, so links with the same caption share a group, in a flat list
    // too.
    new URLTextFileResultItem(group(caption, caption), title, url);
}

void FindResultsWidget::fileLinesChanged(const Path &path, int line, int delta)
{
    if (topLevelItemCount() == 0)
        return;
    QList<TextFileResultItem *> rows;
    if (treeMode) {
        if (GroupItem *found = groups.value(path.toString()))
            for (int index = 0; index < found->childCount(); ++index)
                if (auto *row = dynamic_cast<TextFileResultItem *>(found->child(index)))
                    rows.append(row);
    } else {
        for (int index = 0; index < topLevelItemCount(); ++index)
            if (auto *row = dynamic_cast<TextFileResultItem *>(topLevelItem(index)))
                if (row->filePath() == path)
                    rows.append(row);
    }
    const int first = line - 1;
    for (TextFileResultItem *row : rows) {
        const int at = row->line();
        if (at < first)
            continue;
        if (delta >= 0)
            row->setLine(at + delta);
        else
            row->setLine(at < first - delta ? -1 : at + delta);
    }
}

void FindResultsWidget::showPendingItems()
{
    // The flat rows are in the list already, in their place among the link groups.
    flatPending.takeChildren();
    if (pending.isEmpty())
        return;
    // Qt skips items that still have a parent, hence the detaching above. The batch goes in front
    // of what is already shown. Expanding and installing row widgets follow, because both need the
    // item to be in the tree.
    insertTopLevelItems(0, pending);
    // The row widgets go in only now, so that many results do not lay the tree out row by row.
    const auto install = [this](QTreeWidgetItem *item) {
        if (auto *row = dynamic_cast<TextFileResultItem *>(item))
            setItemWidget(row, 0, row);
    };
    for (QTreeWidgetItem *item : pending) {
        if (treeMode && !collapsed)
            item->setExpanded(true);
        if (treeMode)
            for (int child = 0; child < item->childCount(); ++child)
                install(item->child(child));
        else
            install(item);
    }
    pending.clear();
}

int FindResultsWidget::filter(const QStringList &words)
{
    int count = 0;
    const auto keep = [&](QTreeWidgetItem *item) {
        auto *result = dynamic_cast<ResultItemInterface *>(item);
        if (!result)
            return false;
        const bool shown = result->matches(words);
        item->setHidden(!shown);
        count += shown;
        return shown;
    };
    // Link results stay grouped in a flat list too: a group is refined by its rows in either mode.
    for (int index = 0; index < topLevelItemCount(); ++index) {
        QTreeWidgetItem *top = topLevelItem(index);
        if (keep(top) || !dynamic_cast<GroupItem *>(top))
            continue;
        bool anyShown = false;
        // The |= calls keep() on every child, even after a match, so each one is shown or hidden
        // and counted. A group with one match among three rows stays visible and adds 1 to the
        // count.
        for (int child = 0; child < top->childCount(); ++child)
            anyShown |= keep(top->child(child));
        top->setHidden(!anyShown);
    }
    return count;
}

void FindResultsWidget::locateItem(QTreeWidgetItem *item)
{
    // The cast yields null for a null item too, so locating without a current item does nothing.
    if (auto *result = dynamic_cast<ResultItemInterface *>(item))
        result->locate();
}

void FindResultsWidget::step(int direction)
{
    // The walk starts after the current row, be it a group or a row the refine words hide.
    const bool forward = direction > 0;
    const auto select = [this](QTreeWidgetItem *item) {
        setCurrentItem(item);
        locateItem(item);
    };
    if (QTreeWidgetItem *current = currentItem()) {
        QTreeWidgetItemIterator it(current);
        for (forward ? ++it : --it; *it; forward ? ++it : --it) {
            QTreeWidgetItem *item = *it;
            // A row does not report a hidden parent as its own state, so the group is asked as
            // well. Rows in a collapsed group are not hidden and can be stepped to.
            const bool hidden = item->isHidden() || (item->parent() && item->parent()->isHidden());
            if (hidden || dynamic_cast<GroupItem *>(item))
                continue;
            select(item);
            return;
        }
    }
    // Wrapping takes only the first (last) visible group's first (last) visible row: with that
    // group empty, later groups are not tried.
    QTreeWidgetItem *item = forward ? firstVisibleTopLevelItem(this) : lastVisibleTopLevelItem(this);
    if (item && dynamic_cast<GroupItem *>(item))
        item = forward ? firstVisibleChild(item) : lastVisibleChild(item);
    // If the current row is the only visible one, wrapping ends on it again and locates it once
    // more.
    if (item)
        select(item);
}

void FindResultsWidget::locateNext()
{
    step(1);
}

void FindResultsWidget::locatePrevious()
{
    step(-1);
}

void FindResultsWidget::locateCurrent()
{
    locateItem(currentItem());
}

void FindResultsWidget::expandAll()
{
    for (int index = 0; index < topLevelItemCount(); ++index)
        topLevelItem(index)->setExpanded(true);
}

void FindResultsWidget::collapseAll()
{
    for (int index = 0; index < topLevelItemCount(); ++index)
        topLevelItem(index)->setExpanded(false);
}

void FindResultsWidget::customContextMenuRequested(const QPoint &position)
{
    CorvelPopupMenu menu(this, nullptr);
    // A separator stands between two groups of entries.
    const auto group = [&menu] {
        if (!menu.actions().isEmpty())
            menu.addSeparator();
    };
    QTreeWidgetItem *row = itemAt(position);
    if (auto *result = dynamic_cast<ResultItemInterface *>(row)) {
        // The Locate entry goes through locateCurrent(), so the clicked row has to become the
        // current one first.
        setCurrentItem(row);
        menu.addAction(QStringLiteral("&Locate ") + result->description(), this, &FindResultsWidget::locateCurrent);
    }
    const bool any = topLevelItemCount() > 0;
    if (treeMode && any) {
        group();
        menu.addAction(QStringLiteral("&Expand All"), this, &FindResultsWidget::expandAll);
        menu.addAction(QStringLiteral("C&ollapse All"), this, &FindResultsWidget::collapseAll);
    }
    if (row || any) {
        group();
        if (row)
            menu.addAction(QStringLiteral("&Copy"), this, &CorvelTreeWidget::copy);
        if (any)
            menu.addAction(QStringLiteral("Copy &All"), this, &CorvelTreeWidget::copyAllText);
    }
    group();
    menu.addAction(QStringLiteral("Clea&r"), this, &FindResultsWidget::clear);
    // Clear is added in every case, so the menu has a first action even over an empty list.
    menu.setActiveAction(menu.actions().first());
    menu.exec(viewport()->mapToGlobal(position));
}
