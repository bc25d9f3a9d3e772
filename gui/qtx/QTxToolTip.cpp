/*
 * Catches the widget's tool tip events and lets maybeTip answer through tip, which works only
 * while currentEvent is set.
 */
#include "QTxToolTip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace QTx {

ToolTip::ToolTip(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

ToolTip::~ToolTip() = default;

QWidget *ToolTip::widget() const { return static_cast<QWidget *>(parent()); }

void ToolTip::tip(const QRect &rect, const QString &text)
{
    if (!currentEvent)
        return;
    QToolTip::showText(currentEvent->globalPos(), text, widget(), rect);
}

bool ToolTip::eventFilter(QObject *, QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // A tool tip event arriving while maybeTip runs is swallowed, so currentEvent stays that
        // of the outer call.
        if (currentEvent)
            return true;
        currentEvent = static_cast<QHelpEvent *>(e);
        maybeTip(currentEvent->pos());
        currentEvent = nullptr;
        return true;
    }
    // Empty text hides a visible tip.
    if (e->type() == QEvent::KeyPress)
        QToolTip::showText(QPoint(), QString());
    return false;
}

} // namespace QTx
