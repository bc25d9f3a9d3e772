#pragma once
// A text on a fill style's rounded background, as logos, pad displays and panes show it.
#include <QPixmap>

class FillStyle;
class QFont;
class QString;

// As wide as the text plus the margins (truncated) and one pixel taller than the font plus them.
QPixmap makeTextPixmap(const FillStyle &fill, const QString &text, const QFont &font, int hMargin, int vMargin,
                       int radius);
