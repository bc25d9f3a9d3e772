#include "MenuTitle.h"

#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>

#include <QPainter>
#include <QPainterPath>

MenuTitle::MenuTitle(QWidget *parent) : QLabel(parent)
{
    init();
}

MenuTitle::MenuTitle(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    init();
}

QLabel *createMenuTitleLabel(const QString &text, QWidget *parent)
{
    return new MenuTitle(text, parent);
}

void MenuTitle::init()
{
    setMargin(3);
    badgeFont = font();
    badgeFont.setPointSize(int(badgeFont.pointSize() * 0.8));
}

void MenuTitle::setTitle(const QString &text)
{
    if (text == badge)
        return;
    badge = text;
    update();
}

QSize MenuTitle::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    if (size.width() >= 0)
        size.rwidth() += 30;
    if (!badge.isEmpty())
        size.rwidth() += QFontMetrics(badgeFont).horizontalAdvance(badge) + 10;
    return size;
}

QSize MenuTitle::sizeHint() const
{
    return minimumSizeHint();
}

void MenuTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont bold = p.font();
    bold.setWeight(QFont::Bold);
    p.setFont(bold);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(2, 1, width() - 4, height() - 2), 5, 5);
    p.fillPath(panel, palette().color(QPalette::Mid));
    QRect textRect = QRect(0, 0, width(), height()).adjusted(2, 1, -2, -1);
    textRect.setLeft(textRect.left() + 10);
    p.setPen(palette().color(themeStyleSheetActive ? QPalette::Text : QPalette::Light));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!badge.isEmpty())
        FillStyle(50).paintText(&p, badge, badgeFont, textRect.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                                -1, 5, 0, 7, 0);
    p.restore();
}
