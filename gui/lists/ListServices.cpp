#include "ListServices.h"

#include "CorvelListView.h"
#include "CorvelListViewItem.h"
#include "ProjectItem.h"

#include <gui/q3/Q3ListViewItemIterator.h>

void collapseToProjectKind(CorvelListView *view, int kind)
{
    view->collapseAll();
    for (Q3ListViewItemIterator it(view); *it; ++it) {
        auto *node = dynamic_cast<ProjectItem *>(*it);
        if (!node || node->itemKind() != kind)
            continue;
        for (Q3ListViewItem *p = node->parent(); p; p = p->parent())
            view->setOpen(p, true);
    }
    if (Q3ListViewItem *first = view->firstChild()) {
        view->setCurrentItem(first);
        view->ensureItemVisible(first);
    }
}

// Depth first over the rows that are CorvelListViewItems, from the first top-level row.
template <typename Visit> static void walkRows(Q3ListViewItem *item, Visit visit)
{
    for (; item; item = item->nextSibling()) {
        auto *row = dynamic_cast<CorvelListViewItem *>(item);
        if (!row)
            continue;
        visit(row);
        walkRows(row->firstChild(), visit);
    }
}

void showBoldRows(CorvelListView *view, bool on)
{
    walkRows(view->firstChild(), [view](CorvelListViewItem *row) { view->setOpen(row, false); });
    if (!on) {
        view->setOpen(view->firstChild(), true);
        return;
    }
    walkRows(view->firstChild(), [view](CorvelListViewItem *row) {
        if (!row->isBold())
            return;
        for (Q3ListViewItem *i = row; i; i = i->parent())
            view->setOpen(i, true);
    });
}

void showRowsContaining(CorvelListView *view, const QString &text)
{
    walkRows(view->firstChild(), [view](CorvelListViewItem *row) { view->setOpen(row, false); });
    if (text.isEmpty()) {
        view->setOpen(view->firstChild(), true);
        return;
    }
    walkRows(view->firstChild(), [view, &text](CorvelListViewItem *row) {
        if (!row->text(0).contains(text))
            return;
        for (Q3ListViewItem *i = row; i; i = i->parent())
            view->setOpen(i, true);
    });
}

void toggleCheckBox(Q3ListViewItem *item)
{
    auto *row = dynamic_cast<CorvelListViewItem *>(item);
    if (row && row->hasCheckBox())
        row->setChecked(!row->isChecked());
}

void showListMessage(CorvelListView *view, const QString &text) { view->setOverlayText(text, 3873, -1); }

void showListProgress(CorvelListView *view, const QString &text, float progress)
{
    view->setOverlayText(text, 0, progress);
}
