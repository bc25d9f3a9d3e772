#pragma once
// The Qt 3 scroll view over QAbstractScrollArea: a contents plane larger than the viewport,
// contents-coordinate mouse and paint hooks, and child widgets placed in contents coordinates.
#include <QAbstractScrollArea>
#include <QHash>
#include <QPoint>

class QPainter;

class Q3ScrollView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum ScrollBarMode { Auto, AlwaysOff, AlwaysOn };

    explicit Q3ScrollView(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {});
    ~Q3ScrollView() override;

    int contentsWidth() const { return contentsW; }
    int contentsHeight() const { return contentsH; }
    int contentsX() const;
    int contentsY() const;
    int visibleWidth() const;
    int visibleHeight() const;
    virtual void resizeContents(int w, int h);
    void setContentsPos(int x, int y);
    void scrollBy(int dx, int dy) { setContentsPos(contentsX() + dx, contentsY() + dy); }
    // Scrolls as little as possible so that (x, y) lies at least xmargin/ymargin inside the viewport.
    void ensureVisible(int x, int y, int xmargin = 50, int ymargin = 50);
    void center(int x, int y);

    QPoint viewportToContents(const QPoint &p) const { return p + QPoint(contentsX(), contentsY()); }
    QPoint contentsToViewport(const QPoint &p) const { return p - QPoint(contentsX(), contentsY()); }
    void viewportToContents(int vx, int vy, int &x, int &y) const;
    void contentsToViewport(int x, int y, int &vx, int &vy) const;

    // Children of the viewport that keep their contents position while the view scrolls.
    void addChild(QWidget *child, int x = 0, int y = 0);
    void moveChild(QWidget *child, int x, int y);
    void removeChild(QWidget *child);
    int childX(QWidget *child) const;
    int childY(QWidget *child) const;

    void setHScrollBarMode(ScrollBarMode mode);
    void setVScrollBarMode(ScrollBarMode mode);
    ScrollBarMode hScrollBarMode() const { return hMode; }
    ScrollBarMode vScrollBarMode() const { return vMode; }

    void updateContents(int x, int y, int w, int h);
    void updateContents(const QRect &r) { updateContents(r.x(), r.y(), r.width(), r.height()); }
    void updateContents();
    void repaintContents(int x, int y, int w, int h);
    void repaintContents(const QRect &r) { repaintContents(r.x(), r.y(), r.width(), r.height()); }

    QWidget *clipper() const { return viewport(); }

signals:
    void contentsMoving(int x, int y);

protected:
    // Paints the part of the contents plane that needs it; the painter is in contents coordinates.
    virtual void drawContents(QPainter *p, int clipx, int clipy, int clipw, int cliph);
    virtual void viewportPaintEvent(QPaintEvent *e);
    virtual void viewportResizeEvent(QResizeEvent *e);
    virtual void contentsMousePressEvent(QMouseEvent *e);
    virtual void contentsMouseReleaseEvent(QMouseEvent *e);
    virtual void contentsMouseDoubleClickEvent(QMouseEvent *e);
    virtual void contentsMouseMoveEvent(QMouseEvent *e);
    virtual void contentsWheelEvent(QWheelEvent *e);
    virtual void contentsContextMenuEvent(QContextMenuEvent *e);
    // Drags over the viewport, their positions in contents coordinates; ignored by default.
    virtual void contentsDragEnterEvent(QDragEnterEvent *e);
    virtual void contentsDragMoveEvent(QDragMoveEvent *e);
    virtual void contentsDragLeaveEvent(QDragLeaveEvent *e);
    virtual void contentsDropEvent(QDropEvent *e);
    virtual void viewportMousePressEvent(QMouseEvent *e);
    virtual void viewportMouseReleaseEvent(QMouseEvent *e);
    virtual void viewportMouseDoubleClickEvent(QMouseEvent *e);
    virtual void viewportMouseMoveEvent(QMouseEvent *e);

    bool viewportEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *e) override;
    void setViewportTopMargin(int margin);

private:
    void updateScrollBars();
    // The event moved into contents coordinates.
    QMouseEvent contentsEvent(QMouseEvent *e) const;
    // Hands a viewport drag to the contents handler, moved into contents coordinates, and its
    // answer back.
    bool contentsDrag(QDropEvent *e);

    int contentsW = 0;
    int contentsH = 0;
    ScrollBarMode hMode = Auto;
    ScrollBarMode vMode = Auto;
    QHash<QWidget *, QPoint> children;
};
