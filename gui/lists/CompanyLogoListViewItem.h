#pragma once
// A vendor group of the new-project dialog's template list, headed by the vendor's logo. Company
// rows stay open, and all but the first visible one leave room for a separator band above the logo.
#include "CorvelListViewItem.h"

class CompanyLogoListViewItem : public CorvelListViewItem
{
public:
    // The row of the company, headed by its logo; the logos are made once and kept for the program's lifetime.
    CompanyLogoListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &companyName);

    void setFirstGroup(bool first);
    bool isFirstGroup() const { return firstGroup; }
    // The logo for column 0, nothing for the others.
    const QPixmap *pixmap(int column) const override;
    // Only opens: company rows cannot be collapsed.
    void setOpen(bool open) override;
    void updateHeight() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    const QPixmap *logoPixmap;
    bool firstGroup = false;
};
