#pragma once
// The Qt 3 simple rich text over QTextDocument: formatted text laid out to a width and drawn.
#include <QTextDocument>

class QColorGroup;
class QPainter;

class Q3SimpleRichText
{
public:
    Q3SimpleRichText(const QString &text, const QFont &font);

    void setWidth(int width);
    int width() const;
    int height() const;
    // Draws with its top-left corner at (x, y), clipped to clip, in the colour group's text colour.
    void draw(QPainter *p, int x, int y, const QRect &clip, const QColorGroup &cg) const;
    // The link target at a point of the laid-out text; empty off a link.
    QString anchorAt(const QPoint &pos) const;

private:
    QTextDocument document;
};
