#pragma once
// Walks the items of a Q3ListView depth first, in display order, optionally only those with
// the given properties.
class Q3ListView;
class Q3ListViewItem;

class Q3ListViewItemIterator
{
public:
    enum IteratorFlag {
        Visible = 0x1,
        Invisible = 0x2,
        Selected = 0x4,
        Unselected = 0x8,
        Selectable = 0x10,
        NotSelectable = 0x20,
        Checked = 0x1000,
        NotChecked = 0x2000,
    };

    Q3ListViewItemIterator() = default;
    explicit Q3ListViewItemIterator(Q3ListViewItem *item, int flags = 0);
    explicit Q3ListViewItemIterator(Q3ListView *view, int flags = 0);

    Q3ListViewItemIterator &operator++();
    Q3ListViewItem *operator*() const { return item; }
    Q3ListViewItem *current() const { return item; }

private:
    static Q3ListViewItem *following(Q3ListViewItem *item);
    bool matches(Q3ListViewItem *item) const;
    void skipUnmatched();

    Q3ListViewItem *item = nullptr;
    int flags = 0;
};
