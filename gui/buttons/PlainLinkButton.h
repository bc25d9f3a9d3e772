#pragma once
// A tool button that looks like a hyperlink: link-coloured text, underlined under the mouse.
#include "LinkToolButton.h"

class PlainLinkButton : public LinkToolButton
{
public:
    PlainLinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member, double scale = 1.0);
    PlainLinkButton(QWidget *parent, const QString &text, const QString &link, double scale = 1.0);
    PlainLinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale = 1.0);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
