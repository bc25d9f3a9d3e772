#pragma once
// An unselectable horizontal line between groups of a Qt 3 list box.
#include <gui/q3/Q3ListBoxItem.h>

class ListBoxSeparator : public Q3ListBoxText
{
public:
    explicit ListBoxSeparator(Q3ListBox *box);
    ListBoxSeparator();

    int width(const Q3ListBox *box) const override;

protected:
    void paint(QPainter *p) override;
};
