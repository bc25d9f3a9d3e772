#pragma once
// The Qt 3 list-view item: one row in a tree of rows, with its column texts and pixmaps and the
// virtual hooks (setup, paintCell, paintBranches, compare, width, activate) subclasses override.
#include "QColorGroup.h"

#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVector>

class QFontMetrics;
class QDropEvent;
class QMimeData;
class QPainter;
class QRect;
class Q3ListView;

class Q3ListViewItem
{
public:
    Q3ListViewItem(Q3ListView *parent);
    Q3ListViewItem(Q3ListViewItem *parent);
    Q3ListViewItem(Q3ListView *parent, Q3ListViewItem *after);
    Q3ListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after);
    Q3ListViewItem(Q3ListView *parent, const QString &, const QString & = QString(), const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString(),
                   const QString & = QString(), const QString & = QString());
    Q3ListViewItem(Q3ListViewItem *parent, const QString &, const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString());
    Q3ListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &, const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString());
    Q3ListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &, const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString(),
                   const QString & = QString(), const QString & = QString(), const QString & = QString());
    virtual ~Q3ListViewItem();

    virtual void insertItem(Q3ListViewItem *item);
    virtual void takeItem(Q3ListViewItem *item);
    void removeItem(Q3ListViewItem *item) { takeItem(item); }

    int height() const;
    virtual void invalidateHeight();
    int totalHeight() const;
    virtual int width(const QFontMetrics &fm, const Q3ListView *view, int column) const;
    void widthChanged(int column = -1) const;
    int depth() const;

    virtual void setText(int column, const QString &text);
    virtual QString text(int column) const;
    virtual void setPixmap(int column, const QPixmap &pixmap);
    virtual const QPixmap *pixmap(int column) const;
    virtual QString key(int column, bool ascending) const;
    // Negative, zero or positive as this item sorts before, with or after the other (ascending).
    virtual int compare(Q3ListViewItem *other, int column, bool ascending) const;
    virtual void sortChildItems(int column, bool ascending);
    int childCount() const { return children; }
    bool isOpen() const { return open; }
    virtual void setOpen(bool open);
    virtual void setup();
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected; }
    virtual void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment);
    // Paints the branch strip left of this item's children: (0, 0) to (w, h) is the area to paint,
    // y the top of the first child in that area's coordinates.
    virtual void paintBranches(QPainter *p, const QColorGroup &cg, int w, int y, int h);
    virtual void paintFocus(QPainter *p, const QColorGroup &cg, const QRect &r);

    Q3ListViewItem *firstChild() const;
    Q3ListViewItem *nextSibling() const { return sibling; }
    Q3ListViewItem *parent() const;
    Q3ListViewItem *itemAbove() const;
    Q3ListViewItem *itemBelow() const;
    int itemPos() const;
    Q3ListView *listView() const;

    virtual void setSelectable(bool enable) { selectable = enable; }
    bool isSelectable() const { return selectable && enabled; }
    virtual void setExpandable(bool enable);
    bool isExpandable() const { return expandable || children > 0; }
    void repaint() const;
    virtual void sort();
    void moveItem(Q3ListViewItem *after);
    virtual void setDragEnabled(bool on) { dragOn = on; }
    virtual void setDropEnabled(bool on) { dropOn = on; }
    bool dragEnabled() const { return dragOn; }
    bool dropEnabled() const { return dropOn; }
    // Whether a drop of the data onto a drop-enabled item is taken; none is by default.
    virtual bool acceptDrop(const QMimeData *data) const;
    // A drop the item took.
    virtual void dropped(QDropEvent *event);
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }
    virtual void setRenameEnabled(int column, bool on);
    bool renameEnabled(int column) const;
    virtual void startRename(int column);
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    virtual int rtti() const { return 0; }
    virtual void setMultiLinesEnabled(bool on) { multiLines = on; }
    bool multiLinesEnabled() const { return multiLines; }

protected:
    virtual void enforceSortOrder() const;
    virtual void setHeight(int height);
    virtual void activate();
    // During activate(): the point of the activating click in item coordinates.
    bool activatedPos(QPoint &pos);
    virtual void okRename(int column);
    virtual void cancelRename(int column);

private:
    friend class Q3ListView;
    void paintStyledBranches(QPainter *p, const QColorGroup &cg, int w, int y, int h);
    friend class Q3ListViewItemIterator;
    // The hidden root item that holds a view's top-level items.
    struct RootTag {};
    Q3ListViewItem(RootTag, Q3ListView *view) : view(view), open(true), configured(true) {}
    void insertAfter(Q3ListViewItem *parent, Q3ListViewItem *after);
    void setTexts(const QString *texts, int count);
    void sortSubtree(int column, bool ascending);
    // The item and everything below it, depth first.
    template <typename Visit> static void forSubtree(Q3ListViewItem *top, Visit visit);

    Q3ListView *view = nullptr;
    Q3ListViewItem *parentItem = nullptr;
    Q3ListViewItem *childItem = nullptr;
    Q3ListViewItem *sibling = nullptr;
    QVector<QString> texts;
    QVector<QPixmap> pixmaps;
    QVector<bool> renameColumns;
    int ownHeight = 0;
    int children = 0;
    // Place in the view's row list while laid out: its top, bottom of its subtree, and row number.
    int ypos = 0;
    int subtreeEnd = 0;
    int row = -1;
    unsigned generation = 0;
    bool open = false;
    bool selected = false;
    bool selectable = true;
    bool expandable = false;
    bool configured = false;
    bool visible = true;
    bool enabled = true;
    bool childrenSorted = true;
    bool multiLines = false;
    bool dragOn = false;
    bool dropOn = false;
    bool deleting = false;
};

// The last item of the sibling chain that starts at the item; null for null.
Q3ListViewItem *lastSiblingOf(Q3ListViewItem *first);

Q_DECLARE_METATYPE(Q3ListViewItem *)
