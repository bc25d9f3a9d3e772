#include "NewProjectItem.h"

#include <QtGlobal>

namespace {
Q3ListViewItem *lastChildOf(Q3ListViewItem *group)
{
    Q3ListViewItem *last = group->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    return last;
}
} // namespace

NewProjectItem::NewProjectItem(Q3ListViewItem *group, NewProjectTemplate *entry)
    : CorvelListViewItem(group, lastChildOf(group)), shown(entry)
{
}

NewProjectItem::~NewProjectItem() = default;
