#include "ListBoxNavigation.h"

#include <gui/q3/Q3ListBox.h>

#include <QtGlobal>

void listBoxPageUp(Q3ListBox *box)
{
    const int n = box->numItemsVisible();
    const int top = box->topItem();
    box->setCurrentItem(qMax(0, box->currentItem() - n));
    box->setTopItem(qMax(0, top - n));
}

void listBoxPageDown(Q3ListBox *box)
{
    const int n = box->numItemsVisible();
    const int last = int(box->count()) - 1;
    const int top = box->topItem();
    box->setCurrentItem(qMin(box->currentItem() + n, last));
    box->setTopItem(qMin(top + n, last));
}

bool listBoxAtTop(const Q3ListBox *box) { return box->currentItem() < 1; }

bool listBoxAtBottom(const Q3ListBox *box) { return box->currentItem() + 1 == int(box->count()); }

void listBoxSelectFirst(Q3ListBox *box)
{
    box->setCurrentItem(0);
    box->setSelected(0, true);
}

void listBoxNext(Q3ListBox *box, bool wrap)
{
    if (!listBoxAtBottom(box))
        box->setCurrentItem(box->currentItem() + 1);
    else if (wrap)
        listBoxSelectFirst(box);
}

void listBoxSelectLast(Q3ListBox *box)
{
    const int last = int(box->count()) - 1;
    box->setCurrentItem(last);
    box->setSelected(last, true);
}

void listBoxPrevious(Q3ListBox *box, bool wrap)
{
    const int c = box->currentItem();
    if (c > 0)
        box->setCurrentItem(c - 1);
    else if (c == 0 ? wrap : true)
        listBoxSelectLast(box);
}
