#include "ListBoxTitle.h"

#include <gui/groups/ShellHost.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ListBox.h>

#include <QApplication>
#include <QPainter>

ListBoxTitle::ListBoxTitle(Q3ListBox *box, const QString &text) : Q3ListBoxText(text)
{
    setSelectable(false);
    if (box)
        box->insertItem(this);
}

int ListBoxTitle::width(const Q3ListBox *box) const { return Q3ListBoxText::width(box) + 20; }

void ListBoxTitle::paint(QPainter *p)
{
    Q3ListBox *box = listBox();
    const QRect r(QPoint(0, 0), QPoint(box->visibleWidth() - 1, height(box) - 1));
    if (themeStyleSheetActive) {
        // A pop-up list is its own window: the title takes the main window's colour.
        QWidget *main = ShellHost::current()->mainWindow();
        if (!main)
            main = box->window();
        p->fillRect(r, main->palette().color(QPalette::Window));
    } else {
        FillStyle(821).paint(p, r, true, 0);
    }
    p->save();
    QFont bold = p->font();
    bold.setWeight(75);
    p->setFont(bold);
    p->setPen(box->palette().color(QPalette::Text));
    p->drawText(r, Qt::AlignCenter, text());
    p->restore();
}
