#pragma once
// A top-level title row with real buttons at its right end, placed at every paint.
#include "CorvelListViewItem.h"

#include <QList>

class QWidget;

class TitleItemWithButtons : public CorvelListViewItem
{
public:
    // Appended after the view's last top-level row, open.
    explicit TitleItemWithButtons(Q3ListView *view);
    ~TitleItemWithButtons() override;

    // Takes the button; the first added sits rightmost.
    void addButton(QWidget *button);
    const QList<QWidget *> &buttons() const { return buttonList; }
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    QList<QWidget *> buttonList;
};
