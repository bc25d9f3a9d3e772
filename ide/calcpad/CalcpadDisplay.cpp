/*
 * Paints the calculator's state: a background, two badges, then the stack upwards from the bottom
 * line. The widget calculates nothing itself; paintEvent reads the state last handed over and
 * passes the cells it has room for to formatCell, which turns raw bits into text by mode and
 * width.
 */
#include "CalcpadDisplay.h"

#include <base/link/NumberText.h>
#include <gui/icons/TextPixmap.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>

#include <QFontMetrics>
#include <QPainter>

namespace {

QString modeLabel(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("FLT");
    case 16: return QStringLiteral("HEX");
    case 2: return QStringLiteral("BIN");
    case 10: return QStringLiteral("DEC");
    default: return QString();
    }
}

} // namespace

CalcpadDisplay::CalcpadDisplay(QWidget *parent) : QWidget(parent) {}

CalcpadDisplay::~CalcpadDisplay() = default;

QString CalcpadDisplay::formatCell(quint64 cell, int mode, int width)
{
    // A single-precision value sits in the low 32 bits of the cell, so the upper half is dropped
    // before the bits are read.
    if (mode == 1 && width == 32)
        return QString::number(double(singleFromBits(quint32(cell))), 'g', 7);
    if (mode == 1 && width == 64)
        return QString::number(doubleFromBits(cell), 'g', 13);
    // Floating mode at 8 or 16 bits has no base of its own: the cells show in hexadecimal.
    const int base = mode >= 2 && mode <= 36 ? mode : 16;
    return QString::number(cell, base);
}

void CalcpadDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width(), h = height();
    FillStyle(0x331).paint(&p, QRectF(0, 0, w, h), true, 0);

    const QPixmap modeBadge = makeTextPixmap(FillStyle(50), modeLabel(shown.mode), font(), 5, 0, 7);
    p.drawPixmap(10, 5, modeBadge);
    p.drawPixmap(modeBadge.width() + 15, 5,
                 makeTextPixmap(FillStyle(50), QString::number(shown.width), font(), 5, 0, 7));

    const QFont stackFont = defaultMonospaceFont(15);
    p.setFont(stackFont);
    const int line = QFontMetrics(stackFont).height();
    if (line <= 0)
        return;
    const int lines = h / line;
    // The height left over is split between top and bottom. With h = 100 and line = 23, four lines
    // fit and 8 pixels remain, so y starts at 73 and goes on to 50, 27 and 4.
    int y = h - (h % line) / 2 - line;
    p.setPen(QColor(26, 75, 104));
    for (int i = 0; i < lines && i < shown.stack.size(); ++i, y -= line)
        p.drawText(QRect(0, y, w - 10, line), Qt::AlignRight | Qt::AlignVCenter,
                   formatCell(shown.stack.at(i), shown.mode, shown.width));
}
