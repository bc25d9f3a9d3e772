/*
 * Walks the sibling chain of a list's or an item's direct rows through firstChild and nextSibling,
 * so texts come in chain order and deeper levels are left out.
 */
#pragma once
// The texts of a repository explorer's rows, and a directory row by its name.
#include <sourcecontrol/SourceCodeControlExplorer.h>

#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3ListViewItem.h>

#include <QStringList>

inline QStringList childTexts(Q3ListViewItem *parent)
{
    QStringList texts;
    for (Q3ListViewItem *child = parent->firstChild(); child; child = child->nextSibling())
        texts << child->text(0);
    return texts;
}

inline QStringList rowTexts(CorvelListView *list)
{
    QStringList texts;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
        texts << row->text(0);
    return texts;
}

inline SourceCodeControlExplorerDirectoryItem *childNamed(Q3ListViewItem *parent, const QString &name)
{
    // The first exact match in column 0 wins. The static_cast checks nothing, so the parent's
    // children must be directory items.
    for (Q3ListViewItem *child = parent->firstChild(); child; child = child->nextSibling())
        if (child->text(0) == name)
            return static_cast<SourceCodeControlExplorerDirectoryItem *>(child);
    return nullptr;
}
