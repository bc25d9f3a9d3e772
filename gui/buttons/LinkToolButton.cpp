#include "LinkToolButton.h"

#include <gui/help/BookmarkDragObject.h>
#include <gui/paint/ToolkitLook.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

LinkToolButton::LinkToolButton(QWidget *parent, const QString &text, const QString &link, const Bookmark &bookmark)
    : QToolButton(parent), label(text), target(link), mark(bookmark)
{
}

void LinkToolButton::setNoUnderline(bool on)
{
    noUnderline = on;
    repaint();
}

QSize LinkToolButton::sizeHint() const
{
    return minimumSizeHint();
}

QColor LinkToolButton::linkColor(const QPalette &palette)
{
    return themeStyleSheetActive ? palette.color(QPalette::Text) : QColor(0, 51, 128);
}

void LinkToolButton::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->pos();
    QToolButton::mousePressEvent(event);
}

void LinkToolButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->pos() - pressPos).manhattanLength() < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The drag takes the release, so the button would otherwise stay pressed and click on the next one.
    setDown(false);
    makeLinkDragObject(this, nullptr, mark)->dragCopy();
}

void LinkToolButton::setUp(double scale, bool expanding)
{
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    if (expanding)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (scale != 1.0) {
        QFont f = font();
        f.setPointSize(int(f.pointSize() * scale));
        setFont(f);
    }
}

QFont LinkToolButton::textFont(const QFont &painterFont) const
{
    QFont f = painterFont;
    if (testAttribute(Qt::WA_UnderMouse))
        f.setUnderline(!noUnderline);
    return f;
}

void LinkToolButton::paintBackground(QPainter &p)
{
    if (!testAttribute(Qt::WA_NoSystemBackground))
        p.fillRect(rect(), palette().color(QPalette::Base));
}
