#include "ListBoxSeparator.h"

#include <gui/q3/Q3ListBox.h>

#include <QPainter>

ListBoxSeparator::ListBoxSeparator(Q3ListBox *box) : Q3ListBoxText(QString())
{
    setSelectable(false);
    if (box)
        box->insertItem(this);
}

ListBoxSeparator::ListBoxSeparator() : ListBoxSeparator(nullptr) {}

int ListBoxSeparator::width(const Q3ListBox *box) const { return Q3ListBoxText::width(box); }

void ListBoxSeparator::paint(QPainter *p)
{
    Q3ListBox *box = listBox();
    const int h = height(box);
    const int w = qMax(box->contentsWidth(), box->visibleWidth());
    p->fillRect(0, 0, w, h, box->palette().color(QPalette::Base));
    p->setPen(box->palette().color(QPalette::Mid));
    p->drawLine(0, h / 2, w - 1, h / 2);
}
