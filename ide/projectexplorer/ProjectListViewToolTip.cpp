#include "ProjectListViewToolTip.h"
#include "ProjectElementItem.h"
#include "ProjectListView.h"

ProjectListViewToolTip::ProjectListViewToolTip(ProjectListView *view) : QTx::ToolTip(view->viewport()), view(view) {}

void ProjectListViewToolTip::maybeTip(const QPoint &pos)
{
    auto *row = dynamic_cast<ProjectElementItem *>(view->itemAt(pos));
    if (row && !row->filePathText().isEmpty())
        tip(view->itemRect(row), row->filePathText());
}
