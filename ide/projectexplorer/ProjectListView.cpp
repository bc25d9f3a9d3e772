/*
 * Sets up the explorer's tree and handles both ends of drag and drop: the selected row becomes a
 * drag object, and a dropped solution file goes to the main window.
 */
#include "ProjectListView.h"
#include "ProjectItemDrag.h"
#include "ProjectListViewToolTip.h"

#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItem.h>
#include <mainwindow/CorvelWindow.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

ProjectListView::ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelListView(parent, name, flags)
{
    // A placeholder: ProjectWindow::setUpColumns removes column 0 before it adds its own columns.
    addColumn(QStringLiteral("Options"));
    header()->hide();
    setAllColumnsShowFocus(true);
    setSorting(0, true);
    setHScrollBarMode(AlwaysOff);
    connect(this, &Q3ListView::dropped, this, &ProjectListView::listViewDropEvent);
    viewport()->setAcceptDrops(true);
    new ProjectListViewToolTip(this);
}

Q3DragObject *ProjectListView::dragObject()
{
    return selectedItem() ? new ProjectItemDrag(this, "ProjectItemDrag") : nullptr;
}

int ProjectListView::nameWidth(const Q3ListViewItem *row) const
{
    // The row's own width leaves out the tree indent: at indent 2 and a step of 22 pixels, 44 are
    // added.
    return row->width(fontMetrics(), this, 0) + indentOf(row) * treeStepSize();
}

void ProjectListView::listViewDropEvent(QDropEvent *event)
{
    if (!event || !event->mimeData()->hasUrls())
        return;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo file(url.toLocalFile());
        if ((file.suffix() == QLatin1String("duz") || file.suffix() == QLatin1String("olnProject")) &&
            file.exists()) {
            // The drop is accepted only once a file qualifies, and the return keeps a second
            // solution from being opened.
            event->acceptProposedAction();
            if (corvelWindow)
                corvelWindow->openSolution(file.filePath(), true);
            return;
        }
    }
}
