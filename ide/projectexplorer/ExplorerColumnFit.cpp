#include "ExplorerColumnFit.h"
#include "ProjectListView.h"

#include <gui/lists/ProjectItem.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItem.h>

#include <QEvent>
#include <QTimer>

ExplorerColumnFit::ExplorerColumnFit(ProjectListView *list) : QObject(list), list(list)
{
    // The fit stretches the names itself; the header's own stretch would give them the excess first.
    for (int column = 0; column < list->columns(); ++column)
        list->header()->setStretchEnabled(false, column);
    list->viewport()->installEventFilter(this);
    connect(list, &Q3ListView::expanded, this, &ExplorerColumnFit::schedule);
    connect(list, &Q3ListView::collapsed, this, &ExplorerColumnFit::schedule);
    // A row grown wider widens its column at once; a section the user drags is the user's.
    connect(list->header(), &Q3Header::sizeChange, this, [this] {
        if (!fitting && !dragging)
            schedule();
    });
    connect(list->header(), &Q3Header::pressed, this, [this] { dragging = true; });
    connect(list->header(), &Q3Header::released, this, [this] { dragging = false; });
    schedule();
}

bool ExplorerColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        schedule();
    return QObject::eventFilter(watched, event);
}

void ExplorerColumnFit::schedule()
{
    if (scheduled)
        return;
    scheduled = true;
    QTimer::singleShot(0, this, [this] {
        scheduled = false;
        fit();
    });
}

QVector<int> ExplorerColumnFit::wantedWidths() const
{
    QVector<int> wanted(list->columns());
    const QFontMetrics labels = list->header()->fontMetrics();
    for (int column = 0; column < wanted.size(); ++column)
        wanted[column] = labels.horizontalAdvance(list->columnText(column)) + 16;
    const QFontMetrics metrics = list->fontMetrics();
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->itemBelow()) {
        // The rows of properties, groups and output files may be cut; the names of the solution's
        // elements may not.
        auto *item = dynamic_cast<ProjectItem *>(row);
        if (item && item->itemKind() > ProjectItem::File)
            continue;
        for (int column = 0; column < wanted.size(); ++column) {
            if (column > 0 && list->columnWidthMode(column) != Q3ListView::Maximum)
                continue;
            wanted[column] =
                qMax(wanted[column], column == 0 ? list->nameWidth(row) : row->width(metrics, list, column));
        }
    }
    return wanted;
}

void ExplorerColumnFit::fit()
{
    // A view not shown has no width of its own yet: its columns keep theirs until it is shown.
    const int columns = list->columns();
    if (columns == 0 || !list->viewport()->isVisible())
        return;
    const QVector<int> wanted = wantedWidths();
    int room = list->viewport()->width();
    int numbers = 0;
    for (int column = 1; column < columns; ++column) {
        if (list->columnWidthMode(column) == Q3ListView::Maximum)
            numbers += wanted[column];
        else
            room -= list->columnWidth(column);
    }
    room = qMax(room, 0);
    const int names = wanted[0] + numbers <= room ? room - numbers : qMin(wanted[0], room);
    int left = room - names;
    fitting = true;
    list->setColumnWidth(0, names);
    for (int column = 1; column < columns; ++column)
        if (list->columnWidthMode(column) == Q3ListView::Maximum) {
            const int width = qMin(wanted[column], left);
            list->setColumnWidth(column, width);
            left -= width;
        }
    fitting = false;
    list->triggerUpdate();
}
