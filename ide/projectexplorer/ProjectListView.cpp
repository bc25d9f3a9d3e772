#include "ProjectListView.h"
#include "ProjectListViewToolTip.h"

#include <gui/q3/Q3Header.h>
#include <mainwindow/CorvelWindow.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

ProjectListView::ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelListView(parent, name, flags)
{
    addColumn(QStringLiteral("Options"));
    header()->hide();
    setAllColumnsShowFocus(true);
    setSorting(0, true);
    setHScrollBarMode(AlwaysOff);
    connect(this, &ProjectListView::dropped, this, &ProjectListView::listViewDropEvent);
    new ProjectListViewToolTip(this);
}

void ProjectListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ProjectListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ProjectListView::dropEvent(QDropEvent *event)
{
    emit dropped(event);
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
            event->acceptProposedAction();
            if (corvelWindow)
                corvelWindow->openSolution(file.filePath(), true);
            return;
        }
    }
}
