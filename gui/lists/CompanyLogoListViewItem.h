#pragma once
// A vendor group of the new-project dialog's template list, headed by the vendor's logo.
#include "CorvelListViewItem.h"

class CompanyLogoListViewItem : public CorvelListViewItem
{
public:
    CompanyLogoListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QPixmap &logo);
    ~CompanyLogoListViewItem() override;

    void setFirstGroup(bool first);
    bool isFirstGroup() const { return firstGroup; }
    void setup() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    QPixmap *logoPixmap;
    bool firstGroup = false;
};
