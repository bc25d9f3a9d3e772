#include "QTxListView.h"

namespace QTx {

ListViewItem::~ListViewItem() = default;

ListView::ListView(QWidget *parent, const char *name, Qt::WindowFlags f) : Q3ListView(parent, name, f) {}

void ListView::setOpen(Q3ListViewItem *item, bool open)
{
    if (inDoubleClick) {
        // Items learn whether they open on a double click through their dynamic type.
        auto *suiteItem = dynamic_cast<ListViewItem *>(item);
        if (!suiteItem || !suiteItem->opensOnDoubleClick)
            return;
    }
    Q3ListView::setOpen(item, open);
}

void ListView::contentsMouseDoubleClickEvent(QMouseEvent *e)
{
    inDoubleClick = true;
    Q3ListView::contentsMouseDoubleClickEvent(e);
    inDoubleClick = false;
}

} // namespace QTx
