#pragma once
// A label on a fill-style background that reports double clicks and context-menu requests.
#include <gui/paint/FillStyle.h>

#include <QLabel>

class CorvelLabel : public QLabel
{
    Q_OBJECT
public:
    CorvelLabel(QWidget *parent, const char *name, Qt::WindowFlags flags = {});
    CorvelLabel(const QString &text, QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    // Takes the label's text colours from the style too.
    void setFillStyle(const FillStyle &style);
    const FillStyle &fillStyle() const { return fill; }

signals:
    void contextMenuRequested(const QPoint &globalPos);
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The fill over the contents rectangle, as a horizontal gradient with square corners.
    void paintFill(QPainter &p) const;

private:
    FillStyle fill;
};
