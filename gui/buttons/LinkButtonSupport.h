#pragma once
// What the two link buttons share: their set-up, link colour, hover font and the drag of their
// bookmark.
#include <QColor>
#include <QPoint>

class Bookmark;
class QFont;
class QMouseEvent;
class QPainter;
class QPalette;
class QToolButton;

namespace LinkButtonSupport {

// Pointing-hand cursor, auto-raise, Expanding x Preferred unless told not to, font scaled unless
// the scale is 1.0.
void setUp(QToolButton *button, double scale, bool expanding = true);
// The palette's text colour under a theme style sheet, else #003380.
QColor linkColor(const QPalette &palette);
// The font for the text: underlined under the mouse unless the flag says no.
QFont textFont(const QToolButton *button, const QFont &painterFont, bool noUnderline);
// Starts a copy drag of the bookmark once the mouse has gone the drag distance; false otherwise.
bool dragBookmark(QToolButton *button, const Bookmark &bookmark, const QString &link, const QPoint &pressPos,
                  QMouseEvent *event);
// The base colour behind the text unless the background is switched off.
void paintBackground(QToolButton *button, QPainter &p);

} // namespace LinkButtonSupport
