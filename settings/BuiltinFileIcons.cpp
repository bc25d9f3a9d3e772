#include "BuiltinFileIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {
// A sheet with a folded corner; text files get lines, binary files a block of bits, unknown files nothing.
QPixmap drawIcon(BuiltinFileIcon icon)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPolygon sheet({QPoint(2, 0), QPoint(10, 0), QPoint(14, 4), QPoint(14, 15), QPoint(2, 15)});
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(icon == BuiltinFileIcon::UnknownType ? QColor(0xe8, 0xe8, 0xe8) : Qt::white);
    painter.drawPolygon(sheet);
    painter.drawLine(10, 0, 10, 4);
    painter.drawLine(10, 4, 14, 4);
    if (icon == BuiltinFileIcon::TextType) {
        painter.setPen(QColor(0x40, 0x60, 0xa0));
        for (int y = 6; y <= 12; y += 2)
            painter.drawLine(4, y, 11, y);
    } else if (icon == BuiltinFileIcon::BinaryType) {
        painter.fillRect(4, 6, 8, 7, QColor(0x50, 0x50, 0x50));
        for (int y = 7; y <= 11; y += 2)
            for (int x = 5 + (y / 2) % 2; x <= 10; x += 2)
                image.setPixel(x, y, qRgb(0xff, 0xff, 0xff));
    }
    painter.end();
    return QPixmap::fromImage(image);
}
}

QPixmap builtinFileIcon(BuiltinFileIcon icon)
{
    static const QPixmap binary = drawIcon(BuiltinFileIcon::BinaryType);
    static const QPixmap text = drawIcon(BuiltinFileIcon::TextType);
    static const QPixmap unknown = drawIcon(BuiltinFileIcon::UnknownType);
    switch (icon) {
    case BuiltinFileIcon::BinaryType:
        return binary;
    case BuiltinFileIcon::TextType:
        return text;
    default:
        return unknown;
    }
}
