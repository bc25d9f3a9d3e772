#pragma once
// A tool button that looks like a hyperlink: link-coloured text, underlined under the mouse.
#include <project/diagnostics/Bookmark.h>

#include <QToolButton>

class PlainLinkButton : public QToolButton
{
public:
    PlainLinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member, double scale = 1.0);
    PlainLinkButton(QWidget *parent, const QString &text, const QString &link, double scale = 1.0);
    PlainLinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale = 1.0);

    Bookmark bookmark() const { return mark; }
    QString text() const { return label; }
    QString link() const { return target; }
    void setNoUnderline(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString label;
    QString target;
    bool noUnderline = false;
    Bookmark mark;
    QPoint pressPos;
};
