#pragma once
// What both link buttons are: a tool button with a text, a link and a bookmark that a drag takes
// away, sized by its minimum size hint.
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
    void mouseMoveEvent(QMouseEvent *event) override;

    QString label;
    QString target;
    bool noUnderline = false;
    Bookmark mark;
    QPoint pressPos;
};
