#pragma once
// A scroll bar that also tells its owner when the user scrolls beyond its range (an arrow at the
// end, or the slider with nothing to scroll), repeating while the button is held.
#include <QScrollBar>

class QPainter;
class QTimer;

class CorvelScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    enum Move { None, Down, Up, Left, Right, PageDown, PageUp, PageLeft, PageRight };

    CorvelScrollBar(Qt::Orientation orientation, QWidget *parent, const char *name);

    void stopRepeat();
    void setWheelEnabled(bool enabled) { wheel = enabled; }
    bool isWheelEnabled() const { return wheel; }
    int pendingMove() const { return pending; }
    // A 5 x 5 marker centred on (x, y), for find and diagnostic marks.
    static void paintMarker(QPainter *p, int y, const QColor &color, double x);

signals:
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    void moveUpPage();
    void moveDownPage();
    void moveLeftPage();
    void moveRightPage();

public slots:
    void repeaterTimeout();
    void doEmit();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int moveBeyondRange(const QPoint &pos) const;

    QTimer *repeatTimer;
    int pending = None;
    bool wheel = true;
    bool emitting = false;
};
