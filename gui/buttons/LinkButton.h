#pragma once
// A hyperlink button with a pixmap in front of the text and an optional one after it.
#include <project/diagnostics/Bookmark.h>

#include <QPixmap>
#include <QToolButton>

class LinkButton : public QToolButton
{
public:
    LinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member, const QPixmap &pixmap,
               double scale = 1.0);
    LinkButton(QWidget *parent, const QString &text, const QString &link, const QPixmap &pixmap, double scale = 1.0);
    // Leads to the bookmark, shown with its medium icon and its address as the tool tip.
    LinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale = 1.0);

    Bookmark bookmark() const { return mark; }
    QString text() const { return label; }
    QString link() const { return target; }
    void setNoUnderline(bool on);
    void setTrailingPixmap(const QPixmap &pixmap);
    // Where the trailing pixmap was drawn last; null without one.
    QRect trailingPixmapRect() const { return trailingRect; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init(double scale, bool expanding = true);

    QString label;
    QString target;
    QPixmap picture;
    QPixmap trailing;
    bool noUnderline = false;
    Bookmark mark;
    QPoint pressPos;
    QRect trailingRect;
};
