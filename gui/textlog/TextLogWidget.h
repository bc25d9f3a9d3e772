#pragma once
// The line-oriented output view that build logs, consoles and terminals derive from: its lines as
// appended (carriage returns, backspaces and erase sequences applied, colours kept as SGR escape
// sequences), update batches, a line limit, the filter words of its "Filter output" box, a marked
// line, line icons and scroll-bar markers, and the links in its text, opened by Ctrl+click.
#include "TextLogWidgetLine.h"

#include <gui/bars/CorvelScrollBar.h>

#include <QColor>
#include <QCursor>
#include <QRegExp>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QHBoxLayout;
class QMenu;
class QPainter;
class SearchBox;
class TextLogWidget;
class TextLogWidgetFindIncrementalDialog;

// A place in the log: x the index into the line's stored text, y the line index.
using TextPosition = QPoint;

// A scroll bar of the log, with the arrow cursor over the log's I-beam.
class TextLogWidgetScrollBar : public CorvelScrollBar
{
    Q_OBJECT
public:
    TextLogWidgetScrollBar(Qt::Orientation orientation, TextLogWidget *log);
};

// The log's vertical scroll bar; it also marks the lines that have a marker colour and, when
// asked, the cursor's line.
class TextLogWidgetVerticalScrollBar : public TextLogWidgetScrollBar
{
    Q_OBJECT
public:
    explicit TextLogWidgetVerticalScrollBar(TextLogWidget *log);
    void setShowCursorMarker(bool on);
    bool showCursorMarker() const { return cursorMarker; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextLogWidget *log;
    bool cursorMarker = false;
};

// The log's horizontal scroll bar, as high as the style's scroll bars.
class TextLogWidgetHorizontalScrollBar : public TextLogWidgetScrollBar
{
    Q_OBJECT
public:
    explicit TextLogWidgetHorizontalScrollBar(TextLogWidget *log);
};

class TextLogWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int maximumLines READ maximumLines WRITE setMaximumLines)
    Q_PROPERTY(bool canPaste READ canPaste WRITE setCanPaste)
public:
    // Flags of a batch's end: what the batch leaves to do.
    enum UpdateFlags {
        UpdateScrollBars = 0x01,
        ShowCursor = 0x02,
        ClearSelection = 0x04,
        MeasureWidth = 0x08,
        Trim = 0x10,
        MoveCursorToEnd = 0x20,
        RepaintNow = 0x40,
        RecountHidden = 0x80,
    };

    // How a mouse selection grows.
    enum SelectionMode { SelectCharacters, SelectWords, SelectLines };

    // Progress dots count up once a second after the end of the text.
    enum CursorStyle { NoCursor, BlockCursor, BarCursor, UnderlineCursor, ProgressDotsCursor };

    explicit TextLogWidget(QWidget *parent = nullptr, const char *name = nullptr);
    ~TextLogWidget() override;

    // Indexes 0 to 7 are black, red, green, yellow, blue, magenta, cyan and white (bright or not),
    // 8 the default foreground and 9 the default background; larger indexes read as 0.
    virtual QColor terminalColor(int index, bool bright) const;
    // The background of selected text; an invalid colour asks for inverse video.
    virtual QColor selectionColor() const;
    // Applies one SGR parameter in the parser state; non-zero when it changed the word.
    static int applySgrParameter(TextAttributes &attributes, const QString &parameter, int &state);
    // Applies every SGR sequence of the text in order; other sequences change nothing.
    static void applyEscapeSequences(const QString &text, TextAttributes &attributes);
    // Pen, background brush and font of the word.
    void applyAttributes(QPainter &painter, TextAttributes attributes, bool selected, bool inLink) const;

    // The lines in their shown order; subclasses may order them otherwise than they came.
    virtual int lineCount() const;
    // Null outside the lines.
    virtual TextLogWidgetLine *line(int index) const;
    virtual int indexOfLine(const TextLogWidgetLine *line) const;
    // A shared iterator over the shown order: null out of range or at the end.
    virtual TextLogWidgetLine *seekLine(int index);
    virtual TextLogWidgetLine *nextLine();
    virtual TextLogWidgetLine *previousLine();
    QString lineText(int index) const;
    virtual TextLogWidgetLine *createLine(const QString &text, TextAttributes attributes);
    // The last line; an empty log gets an empty one first.
    TextLogWidgetLine *lastLine();
    int visibleLineCount() const { return TextLogWidget::lineCount() - hiddenLines; }
    int hiddenLineCount() const { return hiddenLines; }
    bool hasHiddenLines() const { return hiddenLines != 0; }
    // The row of the line index among the shown lines; an index past the last line counts the
    // missing lines as shown.
    int visualRow(int lineIndex) const;
    // The index of the line shown in the row; past the last line, the row plus the hidden lines.
    int lineIndexOfRow(int row) const;
    // (screen column, row) of a position.
    QPoint visualPosition(const TextPosition &position) const;

    // The first piece up to a line feed continues the last line, every further piece starts a line.
    virtual void appendText(const QString &text);
    void appendLines(const QStringList &pieces);
    void newLine(const QString &text);
    void appendToLastLine(const QString &text);
    // A line that grew past the widest one widens the horizontal range.
    void lineChanged(TextLogWidgetLine *line);
    // Drops characters from the end; with `countLineBreaks` a line break counts as one.
    void removeTrailingCharacters(int count, bool countLineBreaks);
    void clearCurrentLine();
    void removeLastLines(int count);

    // Changes inside a batch cost one recomputation and one repaint at its end.
    void beginUpdate();
    void endUpdate(int flags);
    // Views shown side by side scroll together: the one of the pair that did not send the move takes
    // the position, with its signals blocked, inside update batches of both.
    static void followScroll(TextLogWidget *first, TextLogWidget *second, const QObject *sender, int column, int row);
    // The view that did not change its selection is refreshed, with its signals blocked.
    static void followSelection(TextLogWidget *other);

    int maximumLines() const { return lineLimit; }
    // 0 keeps every line.
    void setMaximumLines(int lines);
    bool canPaste() const { return pasteAllowed; }
    void setCanPaste(bool on) { pasteAllowed = on; }
    void setCopyEscapeSequences(bool on) { copyEscapes = on; }
    // From 0 on, only runs with that background colour index look selected; -1 turns the limit off.
    void setSelectionBackgroundIndex(int index) { selectionBackground = index; }
    int selectionBackgroundIndex() const { return selectionBackground; }
    // Appends keep the end in view while the view is at the end.
    void setAutoScroll(bool on) { autoScrollOn = on; }
    bool autoScroll() const { return autoScrollOn; }
    // Whether the view shows the last rows; kept as the top row moves, so a view that follows its
    // output goes on following when its pane shrinks and the range grows under it.
    bool isAtEnd() const { return atEnd; }
    TextPosition cursorPosition() const { return cursor; }
    void setCursorPosition(const TextPosition &position);
    // "No results" while filter words hide every line.
    QString statusText() const { return status; }
    // Links are found, drawn in the link colour and underlined, explained in tool tips and opened.
    void setHighlightLinks(bool on);
    bool highlightLinks() const { return highlight; }
    // The font of the text; the metrics and the left margin follow it.
    virtual void setTextFont(const QFont &font);
    // 2 pixels, or room for a line icon (one and a half line heights) while icons show.
    void updateLeftMargin();
    // Where the text starts, in pixels from the contents' left edge.
    int textLeft() const { return leftMargin; }
    // A row's height in pixels: the font's line spacing and one more.
    int lineHeight() const;
    // A column's width in pixels, that of a space.
    qreal characterWidth() const;
    void setShowLineIcons(bool on);
    bool showLineIcons() const { return lineIcons; }
    void setShowScrollBarMarkers(bool on);
    bool showScrollBarMarkers() const { return scrollBarMarkers; }
    void setHeaderVisible(bool visible);
    void setFilterBoxVisible(bool visible);
    QWidget *headerBar() const { return header; }
    QHBoxLayout *headerLayout() const { return headerBox; }
    SearchBox *filterBox() const { return filter; }
    void updateContentsMargins();
    TextLogWidgetVerticalScrollBar *verticalBar() const { return vertical; }
    TextLogWidgetHorizontalScrollBar *horizontalBar() const { return horizontal; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The pixels that show the columns and lines, scroll bars included.
    QSize sizeForText(int columns, int lines) const;
    // As wide as the longest line and as high as every line.
    virtual QSize contentsSize() const;
    // The widest line's columns and one more, for the cursor after its end.
    int maximumWidth() const { return widest; }

    // Steady styles blink while the log has focus and no mouse selection runs.
    void setCursorStyle(int style);
    int cursorStyle() const { return cursorShape; }
    // Above 0 while a blinking cursor shows; the number of dots of the progress cursor.
    int cursorPhase() const { return phase; }
    void repaintCursorRow();

    // The line framed as the current one; with `ensureVisible` it is scrolled into view.
    void setMarkedLine(TextLogWidgetLine *line, bool ensureVisible);
    TextLogWidgetLine *markedLine() const { return marked; }
    // The first shown row.
    int topLine() const { return firstRow; }
    // The first shown column.
    int leftColumn() const { return firstColumn; }
    // The whole columns and rows the contents show; -1 until the first resize.
    int visibleColumns() const { return columnsShown; }

    // The screen column at which the stored character at the index starts (tabs expanded, escape
    // sequences of no width).
    int visualColumn(TextLogWidgetLine *line, int index) const;
    int visualWidth(TextLogWidgetLine *line) const;
    // The stored index of the character that starts at or after the column; with `exact`, -1 when
    // no character starts there.
    int rawIndexAtColumn(TextLogWidgetLine *line, int column, bool exact) const;
    // The position under the point, rounded to the nearest character boundary; with `exact` the
    // index is -1 where no character starts at that column.
    TextPosition positionAt(const QPoint &point, bool exact = false) const;
    // Scrolls the position's row and column into view, with `margin` columns to its right.
    void ensureVisible(const TextPosition &position, int margin);
    void ensureCursorVisible();
    virtual QCursor mouseCursorAt(Qt::KeyboardModifiers modifiers, int line, int column) const;
    virtual QString toolTipAt(int line, int column) const;
    // Double click: the identifier (or the single character) at the position, else its whole line.
    virtual void selectWordAt(const TextPosition &position);
    void startSelection(const TextPosition &from, const TextPosition &to, int mode);
    void stopMouseSelection();
    void updateMouseCursor(Qt::KeyboardModifiers modifiers);
    void setSelection(const TextPosition &anchor, const TextPosition &end);
    bool hasSelection() const { return anchor != selectionEnd; }
    TextPosition selectionAnchor() const { return anchor; }
    // The earlier and the later end of the selection.
    TextPosition selectionStart() const;
    TextPosition selectionStop() const;
    bool isMouseSelecting() const { return mouseSelecting; }
    QString selectedText();
    // Stored text (escape sequences kept) from one position to the other; hidden lines give nothing.
    QString textBetween(const TextPosition &start, const TextPosition &end);
    // Whether the position lies in the selection, from its earlier end up to, not at, its later end.
    bool isInSelection(const TextPosition &position) const;
    // Whether the selection shows as selected: with focus, or with the focus in a child.
    virtual bool showsSelection() const;
    // The next match of the expression from the position, wrapping once round the log; the match
    // becomes the selection. No match clears the selection.
    bool findFrom(const TextPosition &start, QRegExp &expression, bool backwards, bool wholeWord);
    void findFailed();
    // The find bar's search: a growing text keeps extending the current match.
    void incrementalFind(int flags, const QString &text);
    TextLogWidgetFindIncrementalDialog *findBar() const { return findDialog; }
    // What pasting hands on; the log itself takes nothing.
    virtual void pasteText(const QString &text);
    // Base test: no filter words, or one of them in the line's plain text (case ignored).
    virtual bool isLineFilteredOut(TextLogWidgetLine *line) const;
    virtual void populateContextMenu(QMenu *menu);

public slots:
    virtual void clear();
    virtual void applyFilter();
    void setFilterText(const QString &text);
    virtual void paste();
    // The selection to the clipboard.
    virtual void copy();
    virtual void copyLink();
    virtual void selectAll();
    virtual void find();
    virtual void findNext();
    virtual void findPrev();
    void findIncrementalDialogClosed();
    void mouseTick();
    void controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers);
    void setLeftColumn(int column);
    void setTopLine(int row);
    void setContentsPos(int column, int row);
    void setContentsCenterLine(int row);
    void pageUp();
    void pageDown();
    void horizontalScrollBarValueChanged(int value);
    void verticalScrollBarValueChanged(int value);
    void blinkCursor();

signals:
    void textAppended(const QString &text);
    void selectionChanged();
    // Before the shown column or row changes.
    void contentsMoving(int column, int row);

protected:
    // Line stores in arrival order; an override first drops the lines from its own order.
    // Deletes the stored lines of [first, last); the line that followed them.
    virtual TextLogWidgetLines::iterator eraseLines(TextLogWidgetLines::iterator first,
                                                    TextLogWidgetLines::iterator last);
    // The lines in arrival order, whose iterators eraseLines takes.
    TextLogWidgetLines &storedLines() { return lines; }
    virtual void removeFirstLine();
    virtual void removeLastLine();
    // Each removal keeps the hidden-line count and the marked line right.
    void forgetLine(TextLogWidgetLine *line);
    void setLineHidden(TextLogWidgetLine *line, bool hidden);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The selection shows only with focus.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The link covering the stored index of the line while links are highlighted, else null.
    TextLogWidgetLineAnnotation *linkAt(int line, int column) const;
    int visibleRows() const { return rowsShown; }
    void measureVisibleCells();
    // One row: the margin cell with the line's icon, the text and the marked line's frame. Without a
    // line (below the last one) an empty row in the rendition `attributes` carries over; a line
    // leaves there the rendition its end is in.
    void paintLine(QPainter &painter, int index, int top, const QPoint &cursorAt, TextAttributes &attributes);
    void paintText(QPainter &painter, TextLogWidgetLine *line, int index, int top, const QPoint &cursorAt,
                   TextAttributes &attributes);
    // Whether the row at `top` meets the rectangle being painted.
    bool meetsPaintArea(int top) const;
    // Erases and draws the run from `x` on, with the cursor where it falls; `x` moves past it. With
    // `fill` the run reaches the right edge.
    void paintTextRun(QPainter &painter, const QString &run, qreal &x, int top, const QPoint &cursorAt, bool fill);
    // The clipboard's text, escape sequences removed unless they are copied.
    void copyText(const QString &text) const;
    void updateScrollBars();
    // The top row that shows the last full page.
    int lastTopRow() const { return qMax(0, visibleLineCount() - visibleRows()); }
    void layoutScrollBars();
    // The cursor's top-left in widget pixels, (-1, -1) while it does not show.
    QPoint cursorPoint() const;
    // Widens the widest line over the lines from `first` on; a full measure starts from 0.
    void measureWidth(int first);
    // Whether lines went.
    bool trim();

    static const int tabWidth = 8;
    TextLogWidgetLines lines;
    int iterator = -1;
    bool highlight = false;
    bool lineIcons = false;
    int leftMargin = 2;
    bool scrollBarMarkers = false;
    bool pasteAllowed = false;
    bool copyEscapes = true;
    int selectionBackground = -1;
    bool autoScrollOn = true;
    bool carriageReturnPending = false;
    int lineLimit = 0;
    int hiddenLines = 0;
    int nesting = 0;
    int pendingFlags = 0;
    QStringList filterWords;
    TextLogWidgetLine *marked = nullptr;
    QWidget *header = nullptr;
    QHBoxLayout *headerBox = nullptr;
    SearchBox *filter = nullptr;
    TextLogWidgetVerticalScrollBar *vertical;
    TextLogWidgetHorizontalScrollBar *horizontal;
    QWidget *corner;
    int firstColumn = 0;
    int rowsShown = -1;
    int columnsShown = -1;
    // Follows the vertical bar, which only moves after contentsMoving has told of the new row.
    int firstRow = 0;
    bool atEnd = true;
    int widest = 0;
    int measuredLines = 0;
    int cursorShape = NoCursor;
    int phase = 0;
    bool focused = false;
    bool paintedOnce = false;
    QTimer cursorTimer;
    QString status;
    QRect paintArea;
    TextPosition cursor;
    TextPosition anchor, selectionEnd, anchorStart, anchorEnd, pressed;
    int selectionMode = SelectCharacters;
    QTimer mouseTimer;
    bool mouseSelecting = false;
    bool mouseMoved = false;
    QPoint lastMousePoint;
    QRegExp findExpression;
    bool findWholeWord = false;
    // Cleared when the bar is destroyed.
    TextLogWidgetFindIncrementalDialog *findDialog = nullptr;
};
