#pragma once
// The message badge that an empty list shows over its viewport: a text in a fill style, or a
// progress bar when its progress lies between 0 and 1.
#include <QString>

class QFont;
class QPainter;
class QRect;
class QWidget;

class ViewportBadge
{
public:
    // Repaints the viewport when anything changed: at once for a progress bar, so that it moves
    // during work that keeps the event loop busy.
    void set(const QString &text, int style, float progress, QWidget *viewport);
    void paint(QPainter *painter, const QFont &font, const QRect &area) const;

    QString text;
    int style = 0;
    double progress = -1;
};
