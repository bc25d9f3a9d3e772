#include "ProjectListViewToolTip.h"
#include "ProjectElementItem.h"
#include "ProjectListView.h"

ProjectListViewToolTip::ProjectListViewToolTip(ProjectListView *view) : QTx::ToolTip(view->viewport()) {}

void ProjectListViewToolTip::maybeTip(const QPoint &pos)
{
    // The tip lives on the viewport, whose parent is the list.
    auto *view = static_cast<ProjectListView *>(widget()->parentWidget());
    auto *row = dynamic_cast<ProjectElementItem *>(view->itemAt(pos));
    if (row && !row->filePathText().isEmpty())
        tip(view->itemRect(row), row->filePathText());
}
