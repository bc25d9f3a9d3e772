#pragma once
// The Qt 3 list view: a multi-column tree of Q3ListViewItems under a Q3Header, painted by the items
// themselves, with the branch lines and expand boxes the Qt 5 style no longer draws.
#include "Q3ScrollView.h"
#include "QColorGroup.h"

#include <vector>

class QLineEdit;
class QMimeData;
class Q3DragObject;
class Q3Header;
class Q3ListViewItem;

class Q3ListView : public Q3ScrollView
{
    Q_OBJECT

public:
    enum SelectionMode { Single, Multi, Extended, NoSelection };
    enum WidthMode { Manual, Maximum };
    enum RenameAction { Reject, Accept };
    // Which columns take up the width the view has left over.
    enum ResizeMode { NoColumn, AllColumns, LastColumn };

    explicit Q3ListView(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {});
    ~Q3ListView() override;

    int treeStepSize() const { return stepSize; }
    // True hands the branches to the style's Qt 3 list-view control instead of the dotted lines
    // and boxes drawn here.
    virtual bool styleDrawsBranches() const { return false; }
    virtual void setTreeStepSize(int size);
    virtual void insertItem(Q3ListViewItem *item);
    virtual void takeItem(Q3ListViewItem *item);
    virtual void removeItem(Q3ListViewItem *item) { takeItem(item); }
    Q3Header *header() const { return head; }

    virtual int addColumn(const QString &label, int width = -1);
    virtual void removeColumn(int index);
    virtual void setColumnText(int column, const QString &label);
    QString columnText(int column) const;
    virtual void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    virtual void setColumnWidthMode(int column, WidthMode mode);
    WidthMode columnWidthMode(int column) const;
    int columns() const;
    virtual void setResizeMode(ResizeMode mode);
    ResizeMode resizeMode() const { return resizing; }
    virtual void setColumnAlignment(int column, int alignment);
    int columnAlignment(int column) const;

    Q3ListViewItem *itemAt(const QPoint &viewportPos) const;
    QRect itemRect(const Q3ListViewItem *item) const;
    int itemPos(const Q3ListViewItem *item);
    void ensureItemVisible(const Q3ListViewItem *item);
    void repaintItem(const Q3ListViewItem *item) const;

    virtual void setMultiSelection(bool enable) { setSelectionMode(enable ? Multi : Single); }
    bool isMultiSelection() const { return selMode == Multi; }
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return selMode; }

    virtual void clearSelection();
    virtual void setSelected(Q3ListViewItem *item, bool selected);
    void setSelectionAnchor(Q3ListViewItem *item) { anchor = item; }
    bool isSelected(const Q3ListViewItem *item) const;
    Q3ListViewItem *selectedItem() const;
    virtual void setOpen(Q3ListViewItem *item, bool open);
    bool isOpen(const Q3ListViewItem *item) const;

    virtual void setCurrentItem(Q3ListViewItem *item);
    Q3ListViewItem *currentItem() const { return current; }
    Q3ListViewItem *firstChild() const;
    Q3ListViewItem *lastItem() const;
    int childCount() const;

    virtual void setAllColumnsShowFocus(bool on);
    bool allColumnsShowFocus() const { return allColumns; }
    virtual void setItemMargin(int margin);
    int itemMargin() const { return margin; }
    virtual void setRootIsDecorated(bool on);
    bool rootIsDecorated() const { return rootDecorated; }
    virtual void setSorting(int column, bool ascending = true);
    int sortColumn() const { return sortCol; }
    void setSortColumn(int column) { setSorting(column, sortAsc); }
    Qt::SortOrder sortOrder() const { return sortAsc ? Qt::AscendingOrder : Qt::DescendingOrder; }
    void setSortOrder(Qt::SortOrder order) { setSorting(sortCol, order == Qt::AscendingOrder); }
    virtual void sort();
    virtual void setShowSortIndicator(bool show);
    bool showSortIndicator() const { return sortIndicator; }
    virtual void setShowToolTips(bool on) { toolTips = on; }
    bool showToolTips() const { return toolTips; }
    virtual void setDefaultRenameAction(RenameAction action) { renameAction = action; }
    RenameAction defaultRenameAction() const { return renameAction; }
    bool isRenaming() const { return renameBox != nullptr; }

    bool eventFilter(QObject *watched, QEvent *e) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Rebuilds the row list (sorting, heights, positions) if anything changed since the last time.
    void ensureLayout() const;
    // The height of the view's font, kept so that rows need not measure it one by one.
    int fontHeight() const { return fontHeightCache; }
    // What dragging the selected item carries; none by default. The caller owns the object.
    virtual Q3DragObject *dragObject() { return nullptr; }
    // Drags the drag object, when there is one; run when a drag-enabled item is pulled.
    virtual void startDrag();

public slots:
    virtual void clear();
    virtual void invertSelection();
    virtual void selectAll(bool select);
    void triggerUpdate();
    void setContentsPos(int x, int y) { Q3ScrollView::setContentsPos(x, y); }
    void adjustColumn(int column);

signals:
    void selectionChanged();
    void selectionChanged(Q3ListViewItem *item);
    void currentChanged(Q3ListViewItem *item);
    void clicked(Q3ListViewItem *item);
    void clicked(Q3ListViewItem *item, const QPoint &pos, int column);
    void pressed(Q3ListViewItem *item);
    void pressed(Q3ListViewItem *item, const QPoint &pos, int column);
    void doubleClicked(Q3ListViewItem *item);
    void doubleClicked(Q3ListViewItem *item, const QPoint &pos, int column);
    void returnPressed(Q3ListViewItem *item);
    void spacePressed(Q3ListViewItem *item);
    void rightButtonClicked(Q3ListViewItem *item, const QPoint &pos, int column);
    void rightButtonPressed(Q3ListViewItem *item, const QPoint &pos, int column);
    void mouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &pos, int column);
    void mouseButtonClicked(int button, Q3ListViewItem *item, const QPoint &pos, int column);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column);
    void onItem(Q3ListViewItem *item);
    void onViewport();
    void expanded(Q3ListViewItem *item);
    void collapsed(Q3ListViewItem *item);
    void itemRenamed(Q3ListViewItem *item, int column, const QString &text);
    void itemRenamed(Q3ListViewItem *item, int column);
    // A drop on the viewport that no item took.
    void dropped(QDropEvent *event);

protected:
    void contentsMousePressEvent(QMouseEvent *e) override;
    void contentsMouseReleaseEvent(QMouseEvent *e) override;
    void contentsMouseMoveEvent(QMouseEvent *e) override;
    void contentsMouseDoubleClickEvent(QMouseEvent *e) override;
    void contentsContextMenuEvent(QContextMenuEvent *e) override;
    // Drops go to the drop-enabled item under the pointer that accepts the data, else to `dropped`.
    void contentsDragEnterEvent(QDragEnterEvent *e) override;
    void contentsDragMoveEvent(QDragMoveEvent *e) override;
    void contentsDropEvent(QDropEvent *e) override;
    Q3ListViewItem *dropTarget(const QPoint &viewportPos, const QMimeData *data) const;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void viewportResizeEvent(QResizeEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void drawContents(QPainter *p, int clipx, int clipy, int clipw, int cliph) override;
    void scrollContentsBy(int dx, int dy) override;
    // The column under a contents x, or -1.
    int columnAt(int contentsX) const;
    // Indent of column 0 for an item: its depth plus the root decoration, in tree steps.
    int indentOf(const Q3ListViewItem *item) const;

private:
    ResizeMode resizing = NoColumn;
    void applyResizeMode();
    friend class Q3ListViewItem;
    void itemDestroyed(Q3ListViewItem *item);
    void structureChanged();
    void layoutHeader();
    void paintBranchesOf(QPainter *p, const QColorGroup &cg, Q3ListViewItem *parent, int top, int height);
    void moveCurrent(Q3ListViewItem *item, Qt::KeyboardModifiers modifiers);
    void selectRange(Q3ListViewItem *from, Q3ListViewItem *to);
    void finishRename(bool accept);
    // Every item of the view, depth first, closed subtrees included.
    template <typename Visit> void forEachItem(Visit visit) const;
    // Every item sets itself up again (heights) at the next layout.
    void reconfigureItems();
    void startRename(Q3ListViewItem *item, int column);

    Q3ListViewItem *root;
    Q3Header *head;
    Q3ListViewItem *current = nullptr;
    Q3ListViewItem *anchor = nullptr;
    Q3ListViewItem *pressedItem = nullptr;
    QPoint pressPosition;
    Q3ListViewItem *hovered = nullptr;
    QVector<int> widthModes;
    QVector<int> alignments;
    mutable std::vector<Q3ListViewItem *> rows;
    mutable bool layoutDirty = true;
    mutable unsigned generation = 1;
    bool anyMaximumColumn = false;
    int fontHeightCache = 0;
    SelectionMode selMode = Single;
    RenameAction renameAction = Reject;
    int stepSize = 20;
    int margin = 1;
    int sortCol = 0;
    bool sortAsc = true;
    bool rootDecorated = false;
    bool allColumns = false;
    bool sortIndicator = false;
    bool toolTips = true;
    bool updatePending = false;
    bool clearing = false;
    // The rename editor, "qt_renamebox", and what it edits.
    QLineEdit *renameBox = nullptr;
    Q3ListViewItem *renameItem = nullptr;
    int renameColumn = -1;
    // The click being turned into activate(): item and point in item coordinates.
    Q3ListViewItem *activating = nullptr;
    QPoint activatePos;
};
