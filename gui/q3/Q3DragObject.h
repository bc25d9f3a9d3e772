#pragma once
// The Qt 3 drag object: the data a drag carries together with the picture shown under the pointer.
#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class Q3DragObject : public QMimeData
{
    Q_OBJECT

public:
    explicit Q3DragObject(QWidget *dragSource = nullptr, const char *name = nullptr);

    QWidget *source() const { return dragSource; }
    virtual void setPixmap(const QPixmap &pixmap, const QPoint &hotSpot);
    QPixmap pixmap() const { return picture; }
    QPoint pixmapHotSpot() const { return spot; }
    // Runs the drag as a copy; the drag machinery takes the object and deletes it when it ends.
    bool dragCopy();
    // Runs the drag as a move or a copy; true when it ended as a move, so that the source deletes
    // its own copy of the data.
    bool drag();

private:
    Qt::DropAction run(Qt::DropActions supported, Qt::DropAction preferred);

    QPointer<QWidget> dragSource;
    QPixmap picture;
    QPoint spot;
};
