#pragma once
// The rows of the solution, its projects, folders and files whose name the explorer's first column
// cuts, as "name (needed > width)".
#include <projectexplorer/ProjectListView.h>

#include <gui/lists/ProjectItem.h>

#include <QStringList>

inline QStringList explorerCutNames(ProjectListView *list)
{
    QStringList cut;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->itemBelow()) {
        if (static_cast<ProjectItem *>(row)->itemKind() > ProjectItem::File)
            continue;
        const int needed = list->nameWidth(row);
        if (needed > list->columnWidth(0))
            cut << QStringLiteral("%1 (%2 > %3)").arg(row->text(0)).arg(needed).arg(list->columnWidth(0));
    }
    return cut;
}
