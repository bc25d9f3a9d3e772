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
    auto *drag = new QDrag(dragSource ? static_cast<QObject *>(dragSource.data()) : this);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(spot);
    }
    drag->setMimeData(this);
    return drag->exec(Qt::CopyAction) == Qt::CopyAction;
}
