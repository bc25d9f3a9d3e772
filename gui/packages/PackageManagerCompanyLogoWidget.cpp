/*
 * Paints a group row's logo and package count and expands the row on a click. The paint handler
 * stores the badge rectangle it has just drawn, and the mouse handlers test against that stored
 * one, so clickable area and picture agree.
 */
#include "PackageManagerCompanyLogoWidget.h"

#include "VendorLogos.h"

#include <gui/paint/ToolkitLook.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItem>

PackageManagerCompanyLogoWidget::PackageManagerCompanyLogoWidget(const QString &companyName, QTreeWidgetItem *groupRow,
                                                                 QWidget *parent)
    : QWidget(parent), row(groupRow), picture(companyLogoPixmap(companyName, font()))
{
    // Without tracking, moves arrive only while a button is held and the cursor would not change
    // on hovering.
    setMouseTracking(true);
    // Room for the white plate a theme puts behind the logo.
    setMinimumHeight(picture.height() + (themeStyleSheetActive ? 45 : 25));
}

void PackageManagerCompanyLogoWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing);
    if (themeStyleSheetActive) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(QRect(10, 20, picture.width() + 20, picture.height() + 20), 10, 10);
        p.drawPixmap(20, 30, picture);
    } else {
        p.drawPixmap(10, 20, picture);
    }
    if (row->isExpanded()) {
        // An empty rectangle contains no point, which turns off both hand cursor and click while
        // expanded.
        badge = QRect();
        return;
    }
    const int count = row->childCount();
    const QString text = count == 1 ? QStringLiteral("1 Package") : QString::number(count) + QStringLiteral(" Packages");
    p.setFont(font());
    const QFontMetrics metrics(font());
    const QSize size = metrics.boundingRect(text).size();
    const int w = width(), h = height();
    // For text of 60 by 14 with ascent 11 in a 300 by 80 widget: badge at 212, 45, sized 76 by 22,
    // radius 11, text from x 220 on baseline 60.
    badge = QRect(w - size.width() - 28, h - 24 - metrics.ascent(), size.width() + 16, size.height() + 8);
    const int radius = (size.height() + 8) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(palette().window());
    p.drawRoundedRect(badge, radius, radius);
    p.setPen(palette().color(QPalette::Link));
    p.drawText(w - size.width() - 20, h - 20, text);
}

void PackageManagerCompanyLogoWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (badge.contains(event->pos()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PackageManagerCompanyLogoWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && badge.contains(event->pos()))
        row->setExpanded(true);
}
