#pragma once
// The dump widget of the memory window: a buffer of memory units shown as rows of an address, data
// cells in one of five bases and a text column, with a cursor for editing units, a selection and
// start-address moves past the first and last rows.
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <vector>

class CorvelScrollBar;
class QFrame;
class QPainter;

using SymbolicDebuggerAddress = uint64_t;

// One unit of the buffer, zero-extended.
struct MemoryEntry
{
    enum Flag { Valid = 1, Known = 2, Changed = 4 };
    uint64_t value = 0;
    uint32_t flags = 0;
};

// The units a character position lands on.
struct MemoryHit
{
    int index = 0;
    bool inText = false;
    int digit = 0;
    bool valid = false;
    bool onCell = false;
};

struct MemorySelection
{
    uint64_t anchor = 0, end = 0;
    bool anchorSet = false, endSet = false;
    bool exists() const { return anchorSet && endSet; }
    void clear() { anchorSet = endSet = false; }
};

class MemoryWindowView : public QWidget
{
    Q_OBJECT

public:
    enum ViewType { Binary = 0, Octal = 1, UnsignedDecimal = 2, SignedDecimal = 3, Hexadecimal = 4 };
    // Pending work of a batch, applied in this order when the outermost batch ends.
    enum Pending {
        Relayout = 0x01, AutoColumns = 0x08, Group = 0x20, AutoCount = 0x04, ScrollRanges = 0x02,
        FirstIndex = 0x10, RepaintNow = 0x40
    };

    MemoryWindowView(QWidget *parent, const char *name);
    ~MemoryWindowView() override;

    void setViewFont(const QFont &font);
    void dumpStart(uint64_t start, int addressDigits, int unitSize, uint32_t &n, int columnsWanted);
    void setEntry(uint64_t address, uint64_t value);
    void clearData();
    void setViewType(ViewType type);
    void setViewMode(int mode);
    void setAddressOrder(int order);
    void setColumns(int n);
    void selectAll();
    void copySelection();
    void copyAll();
    void setMessage(const QString &text, int flag);

    ViewType viewType() const { return type; }
    int viewMode() const { return mode; }
    int addressOrder() const { return order; }
    uint64_t addressMask() const { return addrMask; }
    bool hasSelection() const { return selection.exists(); }
    uint64_t selectionLow() const;
    uint64_t selectionHigh() const;
    int visibleUnits() const { return visibleRows * columns; }
    int unitCount() const { return count; }
    int columnCount() const { return columns; }
    int groupSize() const { return group; }
    int cellWidth() const { return cellChars; }
    int rows() const;
    int rowWidth() const;
    int visibleRowCount() const { return visibleRows; }
    QString message() const { return messageText; }
    uint64_t startAddress() const { return start; }
    // The entry shown at a display index, and its address.
    const MemoryEntry &displayEntry(int k) const { return entries[size_t(entryIndex(k))]; }
    uint64_t displayAddress(int k) const;
    int cursorArea() const { return area; }
    int cursorIndex() const { return curIndex; }
    int cursorDigit() const { return curDigit; }
    QString editBuffer() const { return editText; }

    void beginUpdate();
    void endUpdate(int bits);

    // Texts of values: right-justified to the cell width of the type when justify is set.
    static QString valueText(uint64_t value, int type, int unitSize, bool pad, bool justify);
    static int cellWidthFor(int type, int unitSize);
    static int baseOf(int type);
    QString addressText(uint64_t address) const;
    // The text row as copying gives it, without the line feed.
    QString rowText(int row) const;

    // Layout in character positions.
    int dataColumn(int i) const;
    int textColumn(int i) const;
    QPoint characterPosition(const QPoint &pixel) const;
    bool hitTest(int col, int row, MemoryHit &hit) const;
    void moveCursor(int index, int digit);
    // The tool tip over a pixel: the unit's value in the switched-on bases and the selection's
    // extent, with the rectangle it belongs to; empty away from the units.
    QString toolTipText(const QPoint &pixel, QRect &rect) const;

signals:
    void entryChanged(SymbolicDebuggerAddress address, uint64_t &value);
    void adjustStartAddress(int bytes);
    void delayedRefreshRequired();

public slots:
    void vScrollBarValueChanged(int value);
    void hScrollBarValueChanged(int value);
    void blinkCursor();
    void mouseTick();
    void pageUp(bool adjust);
    void pageUp() { pageUp(true); }
    void pageDown(bool adjust);
    void pageDown() { pageDown(true); }
    void moveStartAddressDownLine() { moveStartAddressDownLines(1); }
    void moveStartAddressUpLine() { moveStartAddressUpLines(1); }
    void moveStartAddressDownLines(int n);
    void moveStartAddressUpLines(int n);
    void moveStartAddressDownPage() { moveStartAddressDownLines(visibleRows); }
    void moveStartAddressUpPage() { moveStartAddressUpLines(visibleRows); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int entryIndex(int k) const { return reverse ? firstIndex - k : firstIndex + k; }
    void recomputeCellWidth();
    int automaticColumns() const;
    void recomputeGroup();
    void relayout();
    void updateScrollRanges();
    void autoCountCheck();
    void recomputeFirstIndex();
    void setFirstRow(int row);
    void setFirstColumn(int column);
    void makeVisible(int col, int row);
    // Where the entry at a display index starts in the cursor's column.
    QPoint cellPositionOf(int index) const;
    // The cursor's box at a pixel, n cells wide: filled, or an outline.
    void drawCursorBox(QPainter &painter, int x, int y, int n, bool filled) const;
    void showCursor();
    void hideCursor();
    void repaintCursorRow();
    void setCursorArea(int newArea);
    void endDecimalEdit();
    void editKey(QKeyEvent *event);
    void writeValue(uint64_t value, bool moveRight);
    void cursorRight();
    bool inRange(int64_t value) const;
    bool parseText(const QString &text, uint64_t &value) const;
    int displayIndexOf(uint64_t address) const;
    QString unitCharacter(const MemoryEntry &entry, bool plain) const;
    void refreshLastBatch();

    int lineSpacing = 1, fontHeight = 1, charWidth = 1, ascent = 0;
    uint64_t start = 0;
    int addressDigits = 8;
    uint64_t addrMask = 0xFFFFFFFFu;
    int cellChars = 2;
    int unitSize = 1;
    uint64_t valueMask = 0xFF;
    int count = 0;
    int capacity = 0;
    std::vector<MemoryEntry> entries;
    bool zeroPad = true;
    int columns = 0;
    int group = 0;
    ViewType type = Hexadecimal;
    int mode = 0;
    bool decimalEntry = false;
    QString editText;
    QString placeholder = QStringLiteral("--");
    bool autoColumns = false;
    bool autoCount = false;
    int order = 0;
    bool reverse = false;
    int firstIndex = 0;
    bool hasFocus = false;
    int visibleRows = 0, visibleColumns = 0;
    int firstRow = 0, firstColumn = 0;
    int updateDepth = 0, pendingFlags = 0, lastBatchFlags = 0;
    int area = 1;
    int curIndex = 0, curDigit = 0;
    bool cursorShown = false;
    QPoint lastMousePosition;
    MemorySelection selection;
    QString messageText;
    int messageFlag = 0;
    QTimer blinkTimer, dragTimer;
    CorvelScrollBar *vBar = nullptr;
    CorvelScrollBar *hBar = nullptr;
    QFrame *corner = nullptr;
};
