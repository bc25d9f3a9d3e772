#pragma once
// The suite's base of Qt 3 list views and items: a double click opens or closes only items that
// allow it, while the keyboard and the expand box still work on every item.
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItem.h>

namespace QTx {

class ListViewItem : public Q3ListViewItem
{
public:
    using Q3ListViewItem::Q3ListViewItem;
    ~ListViewItem() override;

    bool opensOnDoubleClick = true;
};

class ListView : public Q3ListView
{
    Q_OBJECT

public:
    ListView(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {});

    void setOpen(Q3ListViewItem *item, bool open) override;
    using Q3ListView::isOpen;

protected:
    void contentsMouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool inDoubleClick = false;
};

} // namespace QTx
