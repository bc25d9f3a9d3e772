/*
 * Shows a rich-text tip near a widget and hides it through one single-shot timer. showText places
 * the tip and stops that timer; the application-wide event filter and the tip's own mouse moves
 * start it. Clicked links hide the tip and go to the shared linkHandler.
 */
#include "CorvelToolTip.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

std::function<void(const QString &)> CorvelToolTip::linkHandler;

CorvelToolTip::CorvelToolTip(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    QPalette base = palette();
    const QBrush fill(base.color(QPalette::Base));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        base.setBrush(group, backgroundRole(), fill);
    setPalette(base);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box);
    ensurePolished();
    // The events that end a tip go to other widgets, so the filter has to sit on the application.
    qApp->installEventFilter(this);
    // Without tracking, moves over the tip would arrive only while a button is pressed.
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    layout->addWidget(label);
    hideTimer.setSingleShot(true);
    connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(label, &QLabel::linkActivated, this, &CorvelToolTip::linkActivated);
    hide();
}

void CorvelToolTip::showText(const QPoint &position, const QString &text, QWidget *owner, const QRect &rect)
{
    widget = owner;
    hotRect = rect;
    label->setText(text);
    // A countdown left from the previous text would otherwise hide the new one early.
    hideTimer.stop();
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    adjustSize();
    QPoint at = position;
    // Edges are inclusive: a moved tip ends one pixel short of the screen's edge.
    if (area.isValid()) {
        // On a screen from 0 to 1919, a tip 200 wide at x 1800 would reach 2000, so it moves to
        // 1719. The qMax keeps the left edge of an overwide tip on the screen.
        if (at.x() + width() > area.right() + 1)
            at.setX(qMax(area.left(), area.right() - width()));
        if (at.y() + height() > area.bottom() + 1)
            at.setY(qMax(area.top(), area.bottom() - height()));
    }
    move(at);
    show();
}

void CorvelToolTip::startHideTimer()
{
    // A running countdown is not restarted, so a steady flow of events cannot keep the tip up.
    if (!hideTimer.isActive())
        hideTimer.start(300);
}

QString CorvelToolTip::text() const
{
    return label->text();
}

void CorvelToolTip::linkActivated(const QString &link)
{
    hide();
    if (linkHandler)
        linkHandler(link);
}

bool CorvelToolTip::eventFilter(QObject *watched, QEvent *event)
{
    // This runs for every event of the application, hence the early exit. A case with a type above
    // Wheel would need this bound raised.
    if (isHidden() || event->type() > QEvent::Wheel)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        startHideTimer();
        break;
    case QEvent::MouseMove:
        // Positions are in the watched widget's coordinates, which fit hotRect only for the tip's
        // own widget. A null hotRect means that moves do not hide the tip.
        if (watched == widget && !hotRect.isNull() && !hotRect.contains(static_cast<QMouseEvent *>(event)->pos()))
            startHideTimer();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            startHideTimer();
        break;
    default:
        break;
    }
    return false;
}

void CorvelToolTip::mouseMoveEvent(QMouseEvent *event)
{
    if (hotRect.isNull())
        return;
    // The pointer may be over either the hot rectangle or the tip, so the global position is
    // mapped into both; a deleted widget counts as left.
    const bool onWidget = widget && hotRect.contains(widget->mapFromGlobal(event->globalPos()));
    if (!onWidget && !rect().contains(mapFromGlobal(event->globalPos())))
        startHideTimer();
    QFrame::mouseMoveEvent(event);
}
