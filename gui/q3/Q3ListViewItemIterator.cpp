/*
 * Walks a tree depth first, parents before children, and stops only at items that pass all set
 * flags. The constructors and operator++ both end in skipUnmatched(), so item is either a match or
 * null, which marks the end.
 */
#include "Q3ListViewItemIterator.h"

#include "Q3CheckListItem.h"
#include "Q3ListView.h"

Q3ListViewItemIterator::Q3ListViewItemIterator(Q3ListViewItem *start, int f) : item(start), flags(f)
{
    skipUnmatched();
}

Q3ListViewItemIterator::Q3ListViewItemIterator(Q3ListView *view, int f)
    : item(view ? view->firstChild() : nullptr), flags(f)
{
    skipUnmatched();
}

Q3ListViewItem *Q3ListViewItemIterator::following(Q3ListViewItem *i)
{
    // Closed and hidden items are entered too. The climb ends where parent() is null, so a walk
    // begun at an inner item runs on past its subtree.
    if (Q3ListViewItem *child = i->firstChild())
        return child;
    while (i && !i->nextSibling())
        i = i->parent();
    return i ? i->nextSibling() : nullptr;
}

bool Q3ListViewItemIterator::matches(Q3ListViewItem *i) const
{
    if ((flags & Visible) && !i->isVisible())
        return false;
    if ((flags & Invisible) && i->isVisible())
        return false;
    if ((flags & Selected) && !i->isSelected())
        return false;
    if ((flags & Unselected) && i->isSelected())
        return false;
    if ((flags & Selectable) && !i->isSelectable())
        return false;
    if ((flags & NotSelectable) && i->isSelectable())
        return false;
    if (flags & (Checked | NotChecked)) {
        // The cast below relies on rtti() being 1 only for check items; other items fail both
        // flags.
        if (i->rtti() != 1)
            return false;
        const bool on = static_cast<Q3CheckListItem *>(i)->isOn();
        if ((flags & Checked) && !on)
            return false;
        if ((flags & NotChecked) && on)
            return false;
    }
    return true;
}

void Q3ListViewItemIterator::skipUnmatched()
{
    while (item && !matches(item))
        item = following(item);
}

Q3ListViewItemIterator &Q3ListViewItemIterator::operator++()
{
    if (item) {
        item = following(item);
        skipUnmatched();
    }
    return *this;
}
