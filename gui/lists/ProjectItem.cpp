/*
 * Orders explorer rows: files by size in columns 1 and 2, projects and folders against a solution
 * by kind, and everything else by the base class.
 */
#include "ProjectItem.h"

ProjectItem::ProjectItem(Q3ListView *parent, Q3ListViewItem *after, ProjectItemKind k, const QString &text)
    : CorvelListViewItem(parent, after, text), kind(k)
{
}

ProjectItem::ProjectItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectItemKind k, const QString &text)
    : CorvelListViewItem(parent, after, text), kind(k)
{
}

void ProjectItem::setSizes(qint64 code, qint64 data)
{
    codeSize = code;
    dataSize = data;
}

int ProjectItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    auto *o = dynamic_cast<ProjectItem *>(other);
    if (!o)
        return CorvelListViewItem::compare(other, column, ascending);
    if (kind == File && o->kind == File && (column == 1 || column == 2)) {
        // Both rows refresh their cached sizes before these are read; the cast is needed because
        // compare() is const and updateSizes() is not. Comparing numbers puts 900 before 1000,
        // which a text comparison would reverse.
        const_cast<ProjectItem *>(this)->updateSizes();
        o->updateSizes();
        const qint64 mine = column == 1 ? codeSize : dataSize;
        const qint64 theirs = column == 1 ? o->codeSize : o->dataSize;
        return mine < theirs ? -1 : mine > theirs ? 1 : 0;
    }
    const bool mineContainer = kind == Project || kind == Folder;
    const bool theirsContainer = o->kind == Project || o->kind == Folder;
    // A project or folder sorts before a solution, whatever the column; the mirrored test keeps
    // the result consistent when the operands are swapped.
    if (mineContainer && o->kind == Solution)
        return -1;
    if (kind == Solution && theirsContainer)
        return 1;
    return CorvelListViewItem::compare(other, column, ascending);
}
