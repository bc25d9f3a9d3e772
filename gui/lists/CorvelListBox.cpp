/*
 * Widens a list box to its contents whenever it is shown, and hides one that has no parent when
 * the user presses outside it. The two don't depend on each other: the fits flag governs the
 * width, the missing parent the closing.
 */
#include "CorvelListBox.h"

#include <gui/q3/Q3ListBoxItem.h>

#include <QMouseEvent>
#include <QScrollBar>

CorvelListBox::CorvelListBox(bool fitsContents, QWidget *parent, const char *name, Qt::WindowFlags f)
    : Q3ListBox(parent, name, f), fits(fitsContents)
{
}

CorvelListBox::CorvelListBox(QWidget *parent, const char *name, Qt::WindowFlags f) : CorvelListBox(false, parent, name, f)
{
}

QSize CorvelListBox::minimumSizeHint() const { return fits ? QSize(1, 1) : Q3ListBox::minimumSizeHint(); }

void CorvelListBox::showEvent(QShowEvent *e)
{
    if (fits) {
        // A widest entry of 150 and a visible scroll bar of 16 give 186, which wins over a parent
        // 120 wide. The minimum is worked out anew at each showing.
        int extra = 20;
        if (verticalScrollBar()->isVisibleTo(this))
            extra += verticalScrollBar()->width();
        int widest = 0;
        for (uint i = 0; i < count(); ++i)
            widest = qMax(widest, item(int(i))->width(this));
        const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
        setMinimumWidth(qMax(extra + widest, parentWidth));
    }
    Q3ListBox::showEvent(e);
}

void CorvelListBox::mousePressEvent(QMouseEvent *e)
{
    // A pop-up gets the presses outside it; they close it and go no further.
    if (!parentWidget() && !rect().contains(e->pos())) {
        hide();
        return;
    }
    Q3ListBox::mousePressEvent(e);
}
