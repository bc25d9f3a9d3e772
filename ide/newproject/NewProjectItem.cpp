/*
 * Hangs a template row under its group, placed after the group's last child instead of at the
 * front, where Qt 3 list items go by default.
 */
#include "NewProjectItem.h"

#include <QtGlobal>

namespace {
Q3ListViewItem *lastChildOf(Q3ListViewItem *group)
{
    return lastSiblingOf(group->firstChild());
}
} // namespace

NewProjectItem::NewProjectItem(Q3ListViewItem *group, NewProjectTemplate *entry)
    : CorvelListViewItem(group, lastChildOf(group)), shown(entry)
{
}

NewProjectItem::~NewProjectItem() = default;
