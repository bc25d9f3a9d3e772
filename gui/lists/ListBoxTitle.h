#pragma once
// A bold, unselectable group title in a Qt 3 list box, painted across the whole row.
#include <gui/q3/Q3ListBoxItem.h>

class ListBoxTitle : public Q3ListBoxText
{
public:
    ListBoxTitle(Q3ListBox *box, const QString &text);

    int width(const Q3ListBox *box) const override;

protected:
    void paint(QPainter *p) override;
};
