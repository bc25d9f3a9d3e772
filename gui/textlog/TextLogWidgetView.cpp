// What the log shows and how: links, icons, markers, header and filter box, sizes, scrolling, the
// cursor, the marked line and the filter.
#include "TextLogWidget.h"

#include <base/core/FileNameClasses.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/qtx/QTxWidgets.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

void TextLogWidget::setHighlightLinks(bool on)
{
    highlight = on;
    update();
}

void TextLogWidget::setShowLineIcons(bool on)
{
    lineIcons = on;
    updateLeftMargin();
}

void TextLogWidget::setShowScrollBarMarkers(bool on)
{
    scrollBarMarkers = on;
    vertical->update();
}

void TextLogWidget::setHeaderVisible(bool visible)
{
    if (visible && !header) {
        header = new QWidget(this);
        // The bar looks like the log's surroundings, not like its text.
        QWidget *around = parentWidget();
        header->setFont(around ? around->font() : QApplication::font());
        header->setCursor(around ? around->cursor() : QCursor(Qt::ArrowCursor));
        headerBox = new QHBoxLayout(header);
        headerBox->setAlignment(Qt::AlignLeft);
        headerBox->setContentsMargins(5, 0, 5, 5);
    }
    // isVisibleTo leaves out whether the log itself is on screen, so the header can be set up
    // before the log is shown. A call that changes nothing skips the new layout.
    if (header && header->isVisibleTo(this) != visible) {
        header->setVisible(visible);
        updateContentsMargins();
    }
}

void TextLogWidget::setFilterBoxVisible(bool visible)
{
    if (!visible || filter)
        return;
    // Comes first because it makes the header and its layout, which the box goes into.
    setHeaderVisible(true);
    filter = new SearchBox(header, "text-log-filter-box", SearchBox::ClearButton);
    filter->setHintText(QStringLiteral("Filter output"));
    filter->setMaximumWidth(int(QTx::averageCharacterWidth(fontMetrics(), 40)));
    connect(filter->lineEdit(), &QLineEdit::textChanged, this, &TextLogWidget::setFilterText);
    headerBox->addWidget(filter, 0);
    updateContentsMargins();
}

void TextLogWidget::updateContentsMargins()
{
    const int top = header && header->isVisibleTo(this) ? header->sizeHint().height() : 0;
    // The scroll bars lie in the right and bottom margins, so contentsRect() is the text area
    // alone. The margins have to be set before the bars are placed, as layoutScrollBars reads that
    // rectangle.
    setContentsMargins(0, top, vertical->width(), horizontal->height());
    // The header takes its rows from the text; before the first resize there are none to count.
    if (rowsShown >= 0)
        measureVisibleCells();
    layoutScrollBars();
    updateScrollBars();
    update();
}

void TextLogWidget::layoutScrollBars()
{
    const QRect area = contentsRect();
    // On a widget smaller than its margins the contents rectangle has negative sides, hence the
    // lower bound of 0.
    horizontal->setFixedWidth(qMax(0, area.width()));
    horizontal->move(area.left(), area.top() + area.height());
    vertical->setFixedHeight(qMax(0, area.height()));
    vertical->move(area.left() + area.width(), area.top());
    corner->move(area.left() + area.width(), area.top() + area.height());
    if (header)
        header->setGeometry(0, 0, width(), header->sizeHint().height());
}

QSize TextLogWidget::sizeHint() const
{
    return sizeForText(40, 25);
}

QSize TextLogWidget::minimumSizeHint() const
{
    return QSize(40, 30);
}

QSize TextLogWidget::sizeForText(int columns, int lineCount) const
{
    // The columns are multiplied before the cut to int: 40 columns of 7.5 pixels give 300, not
    // 280.
    return QSize(int(vertical->width() + columns * characterWidth()), horizontal->height() + lineCount * lineHeight());
}

QSize TextLogWidget::contentsSize() const
{
    return sizeForText(widest, lineCount());
}

// Only raises `widest`. To let it shrink, set `widest` and `measuredLines` to 0 first, as
// endUpdate does for MeasureWidth.
void TextLogWidget::measureWidth(int first)
{
    for (int i = first; i < lines.size(); ++i)
        widest = qMax(widest, visualWidth(lines[i]) + 1);
    measuredLines = lines.size();
}

void TextLogWidget::setLeftColumn(int column)
{
    const int shown = visibleColumns();
    column = qMax(0, column);
    // The view may go one column past the widest line: with a width of 100 and 80 columns shown,
    // column 20 is kept and 30 becomes 21. Text narrower than the view gives 0.
    if (column > widest - shown)
        column = qMax(0, widest - shown + 1);
    if (column == firstColumn)
        return;
    // Emitted before the change, so receivers still find the old column in the log.
    emit contentsMoving(column, topLine());
    firstColumn = column;
    // The bar's range may stop short of the stored column; its clamped value must not scroll back.
    const QSignalBlocker quiet(horizontal);
    horizontal->setValue(column);
    update();
}

void TextLogWidget::setTopLine(int row)
{
    if (visibleRows() <= 0)
        return;
    const int last = lastTopRow();
    // Callers may pass rows outside the range: pageUp at row 10 with 25 visible rows asks for -15
    // and gets 0.
    row = qBound(0, row, last);
    if (row == firstRow)
        return;
    emit contentsMoving(firstColumn, row);
    firstRow = row;
    {
        // The bar follows the view; its own moves come back here through valueChanged.
        const QSignalBlocker quiet(vertical);
        vertical->setValue(row);
    }
    // appendLines reads this to decide whether the view follows new text.
    atEnd = row >= last;
    update();
}

void TextLogWidget::setContentsPos(int column, int row)
{
    beginUpdate();
    setLeftColumn(column);
    setTopLine(row);
    endUpdate(0);
}

void TextLogWidget::setContentsCenterLine(int row)
{
    beginUpdate();
    setTopLine(row - visibleRows() / 2);
    endUpdate(0);
}

void TextLogWidget::pageUp()
{
    beginUpdate();
    setTopLine(topLine() - visibleRows());
    endUpdate(0);
}

void TextLogWidget::pageDown()
{
    beginUpdate();
    setTopLine(topLine() + visibleRows());
    endUpdate(0);
}

void TextLogWidget::ensureCursorVisible()
{
    ensureVisible(cursor, 1);
}

void TextLogWidget::verticalScrollBarValueChanged(int value)
{
    beginUpdate();
    setTopLine(value);
    endUpdate(0);
}

void TextLogWidget::horizontalScrollBarValueChanged(int value)
{
    beginUpdate();
    setLeftColumn(value);
    endUpdate(0);
}

void TextLogWidget::setCursorStyle(int style)
{
    // `cursorShape` holds the old style until the end of the method, so choosing the dots again
    // while they run does not restart their delay.
    if (style != ProgressDotsCursor) {
        if (style != NoCursor && !mouseSelecting && focused) {
            phase = 1;
            // A non-positive flash time keeps the cursor steady.
            if (QApplication::cursorFlashTime() > 0)
                cursorTimer.start(QApplication::cursorFlashTime() / 2);
            else
                cursorTimer.stop();
        } else {
            cursorTimer.stop();
            phase = 0;
        }
    } else if (cursorShape != ProgressDotsCursor) {
        // The first dot shows three seconds after the dots start.
        phase = -2;
        cursorTimer.start(1000);
    }
    cursorShape = style;
    repaintCursorRow();
}

void TextLogWidget::blinkCursor()
{
    // The dots go through -2, -1, 0, 1, 2, 3 and from then on 0 to 3, one step a call. The other
    // cursors toggle between 1 and 0, and keep their phase without focus or while the mouse
    // selects.
    if (cursorShape == ProgressDotsCursor)
        phase = phase >= 3 ? 0 : phase + 1;
    else if (focused && !mouseSelecting)
        phase = phase > 0 ? 0 : 1;
    repaintCursorRow();
}

void TextLogWidget::repaintCursorRow()
{
    const QRect area = contentsRect();
    const int y = area.top() + (visualRow(cursor.y()) - topLine()) * lineHeight();
    // A row outside the view needs no painting: with the area starting at 20, rows 16 high and the
    // cursor one row above the top, y is 4, and 4 + 16 does not exceed 20.
    if (y + lineHeight() > area.top() && y <= area.bottom())
        update(QRect(0, y, width(), lineHeight()));
}

QPoint TextLogWidget::cursorPoint() const
{
    // (-1, -1) stands for no cursor to draw: either there is no style or a blink is in its dark
    // half. The dots have a point in every phase.
    if (cursorShape == NoCursor || (cursorShape != ProgressDotsCursor && phase <= 0))
        return QPoint(-1, -1);
    const QRect area = contentsRect();
    const int column = visualColumn(line(cursor.y()), cursor.x());
    return QPoint(int((column - firstColumn) * characterWidth()) + area.left() + textLeft(),
                  area.top() + (visualRow(cursor.y()) - topLine()) * lineHeight());
}

void TextLogWidget::setMarkedLine(TextLogWidgetLine *wanted, bool ensureVisible)
{
    if (wanted == marked)
        return;
    beginUpdate();
    // Only borrowed from the list of lines; forgetLine and clear() reset it when the line goes.
    marked = wanted;
    if (wanted && ensureVisible)
        this->ensureVisible(TextPosition(0, indexOfLine(wanted)), 1);
    endUpdate(0);
}

void TextLogWidget::setFilterText(const QString &text)
{
    filterWords = splitCommandLine(text);
    applyFilter();
}

bool TextLogWidget::isLineFilteredOut(TextLogWidgetLine *candidate) const
{
    if (filterWords.isEmpty())
        return false;
    const QString plain = candidate->plainText();
    // One matching word is enough: with the words "error" and "warn", the line "Warning: disk"
    // stays. The plain text is searched, so an escape sequence inside a word does not hide it from
    // the filter.
    for (const QString &word : filterWords)
        if (plain.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

void TextLogWidget::applyFilter()
{
    beginUpdate();
    // Only the lines left shown give the horizontal range.
    widest = 0;
    for (TextLogWidgetLine *each : lines) {
        const bool hidden = isLineFilteredOut(each);
        // setHidden leaves the count of hidden lines alone; RecountHidden brings it up to date
        // when the bracket closes, along with the "No results" status.
        each->setHidden(hidden);
        if (!hidden)
            widest = qMax(widest, visualWidth(each) + 1);
    }
    measuredLines = lines.size();
    endUpdate(RecountHidden | UpdateScrollBars);
}
