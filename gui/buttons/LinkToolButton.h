#pragma once
// What both link buttons are: a tool button with a text, a link and a bookmark that a drag takes
// away, a pointing-hand cursor, link-coloured text underlined under the mouse, sized by its
// minimum size hint.
#include <project/diagnostics/Bookmark.h>

#include <QToolButton>

class LinkToolButton : public QToolButton
{
public:
    LinkToolButton(QWidget *parent, const QString &text, const QString &link, const Bookmark &bookmark);

    Bookmark bookmark() const { return mark; }
    QString text() const { return label; }
    QString link() const { return target; }
    void setNoUnderline(bool on);
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Starts a copy drag of the bookmark once the mouse has gone the drag distance.
    void mouseMoveEvent(QMouseEvent *event) override;

    // Pointing-hand cursor, auto-raise, Expanding x Preferred unless told not to, font scaled
    // unless the scale is 1.0.
    void setUp(double scale, bool expanding = true);
    // The font for the text: underlined under the mouse unless the flag says no.
    QFont textFont(const QFont &painterFont) const;
    // The base colour behind the text unless the background is switched off.
    void paintBackground(QPainter &p);
    // The palette's text colour under a theme style sheet, else #003380.
    static QColor linkColor(const QPalette &palette);

    QString label;
    QString target;
    bool noUnderline = false;
    Bookmark mark;
    QPoint pressPos;
};
