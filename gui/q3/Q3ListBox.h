#pragma once
// The Qt 3 list box: one column of self-painting entries (Q3ListBoxItem) in a scroll view, with
// the Qt 3 signal shapes (highlighted, selected, clicked, returnPressed).
#include "Q3ScrollView.h"

#include <QStringList>
#include <vector>

class Q3ListBoxItem;

class Q3ListBox : public Q3ScrollView
{
    Q_OBJECT

public:
    enum SelectionMode { Single, Multi, Extended, NoSelection };

    explicit Q3ListBox(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {});
    ~Q3ListBox() override;

    uint count() const { return uint(items.size()); }
    void insertStringList(const QStringList &list, int index = -1);
    void insertItem(const Q3ListBoxItem *item, int index = -1);
    void insertItem(const Q3ListBoxItem *item, const Q3ListBoxItem *after);
    void insertItem(const QString &text, int index = -1);
    void removeItem(int index);
    void takeItem(const Q3ListBoxItem *item);
    QString text(int index) const;
    Q3ListBoxItem *item(int index) const;
    int index(const Q3ListBoxItem *item) const;
    void changeItem(const QString &text, int index);

    int currentItem() const { return current; }
    QString currentText() const { return text(current); }
    virtual void setCurrentItem(int index);
    virtual void setCurrentItem(Q3ListBoxItem *item);
    void centerCurrentItem();
    int topItem() const;
    virtual void setTopItem(int index);
    virtual void setBottomItem(int index);
    int numItemsVisible() const;
    int maxItemWidth() const;
    int itemHeight(int index = 0) const;
    QRect itemRect(Q3ListBoxItem *item) const;
    Q3ListBoxItem *itemAt(const QPoint &viewportPos) const;
    bool itemVisible(int index);
    void ensureCurrentVisible();

    virtual void setSelectionMode(SelectionMode mode) { selMode = mode; }
    SelectionMode selectionMode() const { return selMode; }
    virtual void setSelected(int index, bool select);
    void setSelected(Q3ListBoxItem *item, bool select) { setSelected(index(item), select); }
    bool isSelected(int index) const;
    Q3ListBoxItem *selectedItem() const;
    Q3ListBoxItem *firstItem() const { return items.empty() ? nullptr : items.front(); }
    void triggerUpdate(bool doLayout);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    virtual void clear();
    virtual void clearSelection();

signals:
    void highlighted(int index);
    void highlighted(const QString &text);
    void highlighted(Q3ListBoxItem *item);
    void selected(int index);
    void selected(const QString &text);
    void selected(Q3ListBoxItem *item);
    void selectionChanged();
    void selectionChanged(Q3ListBoxItem *item);
    void currentChanged(Q3ListBoxItem *item);
    void clicked(Q3ListBoxItem *item);
    void clicked(Q3ListBoxItem *item, const QPoint &pos);
    void pressed(Q3ListBoxItem *item);
    void doubleClicked(Q3ListBoxItem *item);
    void returnPressed(Q3ListBoxItem *item);
    void onItem(Q3ListBoxItem *item);
    void onViewport();

protected:
    void drawContents(QPainter *p, int clipx, int clipy, int clipw, int cliph) override;
    void viewportResizeEvent(QResizeEvent *e) override;
    void contentsMousePressEvent(QMouseEvent *e) override;
    void contentsMouseReleaseEvent(QMouseEvent *e) override;
    void contentsMouseDoubleClickEvent(QMouseEvent *e) override;
    void contentsMouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Adds the item without laying the list out; false when it belongs to a list already.
    bool placeItem(Q3ListBoxItem *item, int index);
    friend class Q3ListBoxItem;
    void ensureLayout() const;
    void itemDestroyed(Q3ListBoxItem *item);
    void emitSelected(int index);
    int stepSelectable(int from, int step) const;

    std::vector<Q3ListBoxItem *> items;
    mutable std::vector<int> tops;
    mutable bool layoutDirty = true;
    int current = -1;
    int pressedIndex = -1;
    Q3ListBoxItem *hovered = nullptr;
    SelectionMode selMode = Single;
    bool clearing = false;
};
