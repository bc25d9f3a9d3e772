/*
 * Hands itself as mime data to a new QDrag and runs it; dragCopy and drag differ in the actions
 * they offer and the result they report as true.
 */
#include "Q3DragObject.h"

#include <QDrag>
#include <QWidget>

Q3DragObject::Q3DragObject(QWidget *source, const char *name) : dragSource(source)
{
    if (name)
        setObjectName(QLatin1String(name));
}

void Q3DragObject::setPixmap(const QPixmap &pixmap, const QPoint &hotSpot)
{
    picture = pixmap;
    spot = hotSpot;
}

bool Q3DragObject::dragCopy()
{
    return run(Qt::CopyAction, Qt::CopyAction) == Qt::CopyAction;
}

bool Q3DragObject::drag()
{
    return run(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction) == Qt::MoveAction;
}

Qt::DropAction Q3DragObject::run(Qt::DropActions supported, Qt::DropAction preferred)
{
    auto *drag = new QDrag(dragSource ? static_cast<QObject *>(dragSource.data()) : this);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(spot);
    }
    // Ownership passes to the drag here, so the object must have been created with new.
    drag->setMimeData(this);
    return drag->exec(supported, preferred);
}
