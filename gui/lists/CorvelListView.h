#pragma once
// The Qt 3 style list view of the IDE's lists: hover row, check boxes and buttons in items, title
// and link rows, an overlay message (optionally a progress bar) over an empty view, alternating
// rows and column widths kept in the environment settings.
#include <gui/paint/ViewportBadge.h>
#include <gui/qtx/QTxListView.h>

#include <QColor>
#include <QFont>

class CorvelListViewItem;
class EnvironmentPropertyValue;
class PropertyClass;

class CorvelListView : public QTx::ListView
{
    Q_OBJECT

public:
    // Construction flags: remember the column widths (with a non-empty name), draw a box frame.
    enum { RememberHeaderSizes = 0x1, BoxFrame = 0x2 };
    // Style flags: grid line under every cell, grid line left of every column but the first,
    // alternating row colours.
    enum { HorizontalGrid = 0x400, VerticalGrid = 0x800, AlternatingRows = 0x1000 };

    CorvelListView(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {}, int flags = 0);
    ~CorvelListView() override;
    // Under the IDE's style the branches are its small open and closed markers.
    bool styleDrawsBranches() const override;

    void saveHeaderSizes();
    int styleFlags() const { return flags; }
    void setStyleFlags(int flags);
    bool hasVisibleTopLevelItem() const;
    void setOverlayText(const QString &text, int style, float progress);
    QString overlayText() const { return overlay.text; }
    int overlayStyle() const { return overlay.style; }
    double overlayProgress() const { return overlay.progress; }
    void setOpenRecursive(Q3ListViewItem *item, bool open);
    CorvelListViewItem *lastTopLevelItem() const;
    void suspendSorting();
    void resumeSorting();
    CorvelListViewItem *hoverItem() const { return hovered; }
    const QString &headerSettingsKey() const { return settingsKey; }
    bool savesHeaderSizes() const { return remembersWidths; }
    // Whether an earlier view of this name left its column widths in the settings.
    bool hasStoredHeaderSizes() const;

    // The font of a cell: column 0 (and every column of a fixed-pitch row) with the weight and
    // underline of the row; the view's font elsewhere.
    static QFont itemFont(const QWidget *view, int column, bool bold, bool underline, bool fixedFont);
    static QColor firstRowColor;
    static QColor secondRowColor;

    bool eventFilter(QObject *watched, QEvent *e) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setSorting(int column, bool ascending = true) override;
    void clear() override;

public slots:
    void expandAll();
    void collapseAll();
    void hyperlinkOnItem(Q3ListViewItem *item);
    void hyperlinkOnViewport();
    void updateAdornments(Q3ListViewItem *item);
    void headerSizeChange(int section, int oldSize, int newSize);

signals:
    void checkboxClicked(Q3ListViewItem *item);
    void userHeaderSizeChange(int section, int oldSize, int newSize);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void contentsMousePressEvent(QMouseEvent *e) override;
    void contentsMouseReleaseEvent(QMouseEvent *e) override;
    void contentsMouseMoveEvent(QMouseEvent *e) override;
    void viewportPaintEvent(QPaintEvent *e) override;
    void viewportResizeEvent(QResizeEvent *e) override;

private:
    friend class CorvelListViewItem;
    void applyHeaderSizes();
    bool overlayShowing() const { return !overlay.text.isEmpty() && !hasVisibleTopLevelItem(); }
    void forgetHover(CorvelListViewItem *item);

    int sortSuspendCount = 0;
    int sortColumnKept = 0;
    bool sortAscendingKept = true;
    int flags = 1;
    bool inResizeEvent = false;
    bool remembersWidths = false;
    bool widthsApplied = false;
    PropertyClass *headerSizesProperty = nullptr;
    EnvironmentPropertyValue *headerSizesValue = nullptr;
    QString settingsKey;
    ViewportBadge overlay;
    bool headerPressed = false;
    // Whether the user sized a column since the header was pressed.
    bool headerSized = false;
    CorvelListViewItem *hovered = nullptr;
    // Rows with word wrap, so that a resize walks the rows only when some wrap.
    int wrappedItems = 0;
};
