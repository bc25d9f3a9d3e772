#include "CorvelStatusBar.h"

#include <gui/actions/GuiSettings.h>
#include <gui/paint/FillStyle.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QContextMenuEvent>
#include <QDateTime>
#include <QPainter>

static int pendingKind = 0;

static QDateTime &lastStyledMessage()
{
    static QDateTime time = QDateTime::currentDateTime();
    return time;
}

CorvelStatusBar::CorvelStatusBar(QWidget *parent, const char *name) : QStatusBar(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    connect(this, &QStatusBar::messageChanged, this, &CorvelStatusBar::newText);
}

void CorvelStatusBar::removeMessage()
{
    remembered.clear();
}

void CorvelStatusBar::showStyled(int styledKind, const QString &text)
{
    pendingKind = styledKind;
    showMessage(text);
    pendingKind = 0;
}

void CorvelStatusBar::error(const QString &text)
{
    showStyled(Error, text);
}

void CorvelStatusBar::warning(const QString &text)
{
    showStyled(Warning, text);
}

void CorvelStatusBar::find(const QString &text)
{
    showStyled(Find, text);
}

void CorvelStatusBar::note(const QString &text)
{
    pendingKind = 0;
    showMessage(text);
}

void CorvelStatusBar::newText(const QString &text)
{
    if (inContextMenu)
        return;
    if (pendingKind != 0) {
        lastStyledMessage() = QDateTime::currentDateTime();
        kind = pendingKind;
        remembered = text;
        return;
    }
    EnvironmentPropertyValue *timeout = environmentSetting(QStringLiteral("Environment/Error Display Timeout"));
    const int seconds = timeout ? timeout->intValue() : 3;
    if (lastStyledMessage().secsTo(QDateTime::currentDateTime()) < seconds)
        return;
    kind = Plain;
    remembered = text;
}

void CorvelStatusBar::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    inContextMenu = true;
    emit contextMenuRequested(event->globalPos());
    inContextMenu = false;
}

void CorvelStatusBar::paintEvent(QPaintEvent *event)
{
    QStatusBar::paintEvent(event);
    if (kind == Plain || remembered.isEmpty())
        return;
    int right = width();
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->x() > width() / 2)
            right = qMin(right, child->x());
    const QRect box(0, 0, right, height());
    QPainter p(this);
    FillStyle style;
    if (kind == Find) {
        style.setStyle(FillStyle::AllSides);
        style.setGradientColor(QColor(202, 187, 232), 0.0f);
        style.setGradientColor(QColor(149, 123, 210), 0.5f);
        style.setGradientColor(QColor(183, 201, 238), 0.51f);
        style.setGradientColor(QColor(118, 157, 218), 1.0f);
        style.setBorderColor(FillStyle::AllSides, QColor(77, 49, 141));
        style.setTextColor(palette().color(QPalette::Text));
    } else {
        style.setStyle((kind == Warning ? 43 : kind == Error ? 44 : 8) | FillStyle::AllSides);
    }
    // Edges on pixel centres, so that the borders stay crisp.
    style.paint(&p, QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), true, 0);
    p.setPen(style.textColor());
    p.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(remembered, Qt::ElideRight, box.width() - 13));
}
