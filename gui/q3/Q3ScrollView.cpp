#include "Q3ScrollView.h"

#include <QDropEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

Q3ScrollView::Q3ScrollView(QWidget *parent, const char *name, Qt::WindowFlags f) : QAbstractScrollArea(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    if (f)
        setWindowFlags(f);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

Q3ScrollView::~Q3ScrollView()
{
    // The children outlive the table of their places: they go with the QWidget part.
    for (auto it = children.cbegin(); it != children.cend(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
    children.clear();
}

int Q3ScrollView::contentsX() const { return horizontalScrollBar()->value(); }
int Q3ScrollView::contentsY() const { return verticalScrollBar()->value(); }
int Q3ScrollView::visibleWidth() const { return viewport()->width(); }
int Q3ScrollView::visibleHeight() const { return viewport()->height(); }

void Q3ScrollView::resizeContents(int w, int h)
{
    if (w == contentsW && h == contentsH)
        return;
    contentsW = w;
    contentsH = h;
    updateScrollBars();
}

void Q3ScrollView::updateScrollBars()
{
    QScrollBar *hs = horizontalScrollBar();
    QScrollBar *vs = verticalScrollBar();
    hs->setRange(0, qMax(0, contentsW - viewport()->width()));
    hs->setPageStep(viewport()->width());
    hs->setSingleStep(20);
    vs->setRange(0, qMax(0, contentsH - viewport()->height()));
    vs->setPageStep(viewport()->height());
    vs->setSingleStep(20);
}

void Q3ScrollView::setContentsPos(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void Q3ScrollView::ensureVisible(int x, int y, int xmargin, int ymargin)
{
    int cx = contentsX();
    int cy = contentsY();
    const int vw = visibleWidth();
    const int vh = visibleHeight();
    if (xmargin * 2 > vw)
        xmargin = vw / 2;
    if (ymargin * 2 > vh)
        ymargin = vh / 2;
    if (x < cx + xmargin)
        cx = x - xmargin;
    else if (x > cx + vw - xmargin)
        cx = x - vw + xmargin;
    if (y < cy + ymargin)
        cy = y - ymargin;
    else if (y > cy + vh - ymargin)
        cy = y - vh + ymargin;
    setContentsPos(cx, cy);
}

void Q3ScrollView::center(int x, int y)
{
    setContentsPos(x - visibleWidth() / 2, y - visibleHeight() / 2);
}

void Q3ScrollView::viewportToContents(int vx, int vy, int &x, int &y) const
{
    x = vx + contentsX();
    y = vy + contentsY();
}

void Q3ScrollView::contentsToViewport(int x, int y, int &vx, int &vy) const
{
    vx = x - contentsX();
    vy = y - contentsY();
}

void Q3ScrollView::addChild(QWidget *child, int x, int y)
{
    if (child->parentWidget() != viewport())
        child->setParent(viewport());
    moveChild(child, x, y);
}

void Q3ScrollView::moveChild(QWidget *child, int x, int y)
{
    if (child->parentWidget() != viewport())
        child->setParent(viewport());
    if (!children.contains(child))
        connect(child, &QObject::destroyed, this, [this, child] { children.remove(child); });
    children.insert(child, QPoint(x, y));
    child->move(contentsToViewport(QPoint(x, y)));
}

void Q3ScrollView::removeChild(QWidget *child)
{
    children.remove(child);
}

int Q3ScrollView::childX(QWidget *child) const { return children.value(child, child->pos()).x(); }
int Q3ScrollView::childY(QWidget *child) const { return children.value(child, child->pos()).y(); }

static Qt::ScrollBarPolicy policyOf(Q3ScrollView::ScrollBarMode mode)
{
    switch (mode) {
    case Q3ScrollView::AlwaysOff:
        return Qt::ScrollBarAlwaysOff;
    case Q3ScrollView::AlwaysOn:
        return Qt::ScrollBarAlwaysOn;
    default:
        return Qt::ScrollBarAsNeeded;
    }
}

void Q3ScrollView::setHScrollBarMode(ScrollBarMode mode)
{
    hMode = mode;
    setHorizontalScrollBarPolicy(policyOf(mode));
}

void Q3ScrollView::setVScrollBarMode(ScrollBarMode mode)
{
    vMode = mode;
    setVerticalScrollBarPolicy(policyOf(mode));
}

void Q3ScrollView::updateContents(int x, int y, int w, int h)
{
    viewport()->update(QRect(contentsToViewport(QPoint(x, y)), QSize(w, h)));
}

void Q3ScrollView::updateContents() { viewport()->update(); }

void Q3ScrollView::repaintContents(int x, int y, int w, int h)
{
    viewport()->repaint(QRect(contentsToViewport(QPoint(x, y)), QSize(w, h)));
}

void Q3ScrollView::drawContents(QPainter *, int, int, int, int) {}

void Q3ScrollView::viewportPaintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QRect r = e->rect();
    p.setClipRect(r);
    p.translate(-contentsX(), -contentsY());
    drawContents(&p, r.x() + contentsX(), r.y() + contentsY(), r.width(), r.height());
}

void Q3ScrollView::viewportResizeEvent(QResizeEvent *) {}

void Q3ScrollView::contentsMousePressEvent(QMouseEvent *e) { e->ignore(); }
void Q3ScrollView::contentsMouseReleaseEvent(QMouseEvent *e) { e->ignore(); }
void Q3ScrollView::contentsMouseDoubleClickEvent(QMouseEvent *e) { e->ignore(); }
void Q3ScrollView::contentsMouseMoveEvent(QMouseEvent *e) { e->ignore(); }
void Q3ScrollView::contentsWheelEvent(QWheelEvent *e) { e->ignore(); }
void Q3ScrollView::contentsContextMenuEvent(QContextMenuEvent *e) { e->ignore(); }
void Q3ScrollView::contentsDragEnterEvent(QDragEnterEvent *e) { e->ignore(); }
void Q3ScrollView::contentsDragMoveEvent(QDragMoveEvent *e) { e->ignore(); }
void Q3ScrollView::contentsDragLeaveEvent(QDragLeaveEvent *) {}
void Q3ScrollView::contentsDropEvent(QDropEvent *e) { e->ignore(); }

bool Q3ScrollView::contentsDrag(QDropEvent *e)
{
    const QPoint at = viewportToContents(e->pos());
    const auto run = [this, e](auto &&moved, auto handler) {
        moved.setDropAction(e->dropAction());
        moved.setAccepted(e->isAccepted());
        (this->*handler)(&moved);
        e->setDropAction(moved.dropAction());
        e->setAccepted(moved.isAccepted());
    };
    const Qt::DropActions actions = e->possibleActions();
    if (e->type() == QEvent::DragEnter)
        run(QDragEnterEvent(at, actions, e->mimeData(), e->mouseButtons(), e->keyboardModifiers()),
            &Q3ScrollView::contentsDragEnterEvent);
    else if (e->type() == QEvent::DragMove)
        run(QDragMoveEvent(at, actions, e->mimeData(), e->mouseButtons(), e->keyboardModifiers()),
            &Q3ScrollView::contentsDragMoveEvent);
    else
        run(QDropEvent(at, actions, e->mimeData(), e->mouseButtons(), e->keyboardModifiers()),
            &Q3ScrollView::contentsDropEvent);
    return true;
}

QMouseEvent Q3ScrollView::contentsEvent(QMouseEvent *e) const
{
    return QMouseEvent(e->type(), viewportToContents(e->pos()), e->windowPos(), e->screenPos(), e->button(),
                       e->buttons(), e->modifiers());
}

void Q3ScrollView::viewportMousePressEvent(QMouseEvent *e)
{
    QMouseEvent ce = contentsEvent(e);
    contentsMousePressEvent(&ce);
    e->setAccepted(ce.isAccepted());
}

void Q3ScrollView::viewportMouseReleaseEvent(QMouseEvent *e)
{
    QMouseEvent ce = contentsEvent(e);
    contentsMouseReleaseEvent(&ce);
    e->setAccepted(ce.isAccepted());
}

void Q3ScrollView::viewportMouseDoubleClickEvent(QMouseEvent *e)
{
    QMouseEvent ce = contentsEvent(e);
    contentsMouseDoubleClickEvent(&ce);
    e->setAccepted(ce.isAccepted());
}

void Q3ScrollView::viewportMouseMoveEvent(QMouseEvent *e)
{
    QMouseEvent ce = contentsEvent(e);
    contentsMouseMoveEvent(&ce);
    e->setAccepted(ce.isAccepted());
}

bool Q3ScrollView::viewportEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Paint:
        viewportPaintEvent(static_cast<QPaintEvent *>(e));
        return true;
    case QEvent::Resize:
        updateScrollBars();
        viewportResizeEvent(static_cast<QResizeEvent *>(e));
        return true;
    case QEvent::MouseButtonPress:
        viewportMousePressEvent(static_cast<QMouseEvent *>(e));
        return true;
    case QEvent::MouseButtonRelease:
        viewportMouseReleaseEvent(static_cast<QMouseEvent *>(e));
        return true;
    case QEvent::MouseButtonDblClick:
        viewportMouseDoubleClickEvent(static_cast<QMouseEvent *>(e));
        return true;
    case QEvent::MouseMove:
        viewportMouseMoveEvent(static_cast<QMouseEvent *>(e));
        return true;
    case QEvent::Wheel: {
        auto *w = static_cast<QWheelEvent *>(e);
        w->ignore();
        contentsWheelEvent(w);
        if (w->isAccepted())
            return true;
        return QAbstractScrollArea::viewportEvent(e);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return contentsDrag(static_cast<QDropEvent *>(e));
    case QEvent::DragLeave:
        contentsDragLeaveEvent(static_cast<QDragLeaveEvent *>(e));
        return true;
    case QEvent::ContextMenu: {
        auto *c = static_cast<QContextMenuEvent *>(e);
        QContextMenuEvent ce(c->reason(), viewportToContents(c->pos()), c->globalPos(), c->modifiers());
        contentsContextMenuEvent(&ce);
        return true;
    }
    default:
        return QAbstractScrollArea::viewportEvent(e);
    }
}

bool Q3ScrollView::event(QEvent *e)
{
    // Presses on the frame itself (or outside a pop-up) reach the Qt 3 handlers as they did there.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return QFrame::event(e);
    default:
        return QAbstractScrollArea::event(e);
    }
}

void Q3ScrollView::scrollContentsBy(int dx, int dy)
{
    emit contentsMoving(contentsX(), contentsY());
    viewport()->scroll(dx, dy);
    for (auto it = children.cbegin(); it != children.cend(); ++it)
        it.key()->move(contentsToViewport(it.value()));
}

void Q3ScrollView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void Q3ScrollView::setViewportTopMargin(int margin)
{
    // Setting the margins lays the scroll area out again: done from inside a resize of the
    // viewport (a list view's header follows each one) while the layout that resized it is not
    // done yet, each layout turns a scroll bar on or off again and the two resize the viewport
    // for ever.
    if (viewportMargins().top() == margin)
        return;
    setViewportMargins(0, margin, 0, 0);
}
