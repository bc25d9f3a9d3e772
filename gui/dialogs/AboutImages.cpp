#include "AboutImages.h"

#include <base/core/ProductInformation.h>

#include <QPainter>

QPixmap aboutWordmark()
{
    QPixmap pixmap(296, 33);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.drawText(pixmap.rect(), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(corvelBrandingName()));
    return pixmap;
}

QPixmap aboutPicture()
{
    // A microcontroller: a package with pins on every side.
    QPixmap pixmap(180, 147);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x90, 0x90, 0x90));
    for (int i = 0; i < 8; ++i) {
        const int at = 40 + i * 14;
        p.drawLine(at, 10, at, 30);
        p.drawLine(at, 117, at, 137);
        p.drawLine(24, at - 14, 44, at - 14);
        p.drawLine(136, at - 14, 156, at - 14);
    }
    p.setBrush(QColor(0x30, 0x30, 0x38));
    p.drawRoundedRect(QRectF(40, 26, 100, 95), 6, 6);
    return pixmap;
}

void paintAboutPanel(QPainter &p, const QSize &size)
{
    // Outline pixels on columns 0 and width - 2, rows 0 and height - 2.
    p.fillRect(QRect(0, 0, size.width() - 1, size.height() - 1), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(0, 0, size.width() - 2, size.height() - 2);
    const QPixmap wordmark = aboutWordmark();
    const QPixmap picture = aboutPicture();
    p.drawPixmap(30, 30, wordmark);
    p.drawPixmap(size.width() - picture.width() - 30, wordmark.height() + 60, picture);
}
