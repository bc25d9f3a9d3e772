#pragma once
// A hyperlink button with a pixmap in front of the text and an optional one after it.
#include "LinkToolButton.h"

#include <QPixmap>

class LinkButton : public LinkToolButton
{
public:
    LinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member, const QPixmap &pixmap,
               double scale = 1.0);
    LinkButton(QWidget *parent, const QString &text, const QString &link, const QPixmap &pixmap, double scale = 1.0);
    // Leads to the bookmark, shown with its medium icon and its address as the tool tip.
    LinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale = 1.0);

    void setTrailingPixmap(const QPixmap &pixmap);
    // Where the trailing pixmap was drawn last; null without one.
    QRect trailingPixmapRect() const { return trailingRect; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init(double scale, bool expanding = true);

    QPixmap picture;
    QPixmap trailing;
    QRect trailingRect;
};
