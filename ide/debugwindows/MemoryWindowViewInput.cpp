// The memory view's cursor, keys, typing into units, mouse selection, wheel and focus.
#include "MemoryWindowView.h"

#include <mainwindow/WindowLookups.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

// Cursor --------------------------------------------------------------------------------------

QPoint MemoryWindowView::characterPosition(const QPoint &pixel) const
{
    // Integer division rounds toward zero, so a negative pixel is first moved back by one cell;
    // otherwise the strip just outside the view would count as its first column or row. With
    // 8-pixel characters, x = -1 becomes -9 and (-9 - 3) / 8 gives -1 instead of 0.
    const int x = pixel.x() < 0 ? pixel.x() - charWidth : pixel.x();
    const int y = pixel.y() < 0 ? pixel.y() - lineSpacing : pixel.y();
    return QPoint((x - 3) / charWidth + firstColumn, (y - 1) / lineSpacing + firstRow);
}

// Finds the unit by arithmetic on the row layout. True means the position falls in the data or
// text block; callers must still check valid, as the index may lie outside the buffer, and onCell,
// as the position may be a blank between cells.
bool MemoryWindowView::hitTest(int col, int row, MemoryHit &hit) const
{
    hit = MemoryHit();
    if (col < addressDigits + 2 || columns <= 0)
        return false;
    int d = col - addressDigits - 2;
    const int f = cellChars + 1, w = columns * f;
    if (mode != 2) {
        if (group > 0) {
            // h counts the extra blanks between groups, m is the width of a group with its blank,
            // and o is the position inside the group. With 8 columns, 2-character cells and groups
            // of 4, f = 3, h = 1 and m = 13, so d = 16 gives o = 3: unit 5 of the row, digit 0.
            const int h = (columns - 1) / group;
            if (d < w + h - 1) {
                const int m = group * f + 1, o = d % m;
                hit.index = columns * row + (d / m) * group + o / f;
                if (o < group * f) {
                    hit.digit = o % f;
                    hit.onCell = hit.digit != cellChars;
                }
                // A row above the buffer gives a negative index, which the cast turns into a huge
                // number, so one comparison rejects both ends.
                hit.valid = unsigned(hit.index) < unsigned(count);
                return true;
            }
            // Two blanks separate the last data character from the text: in the example above the
            // data ends at 23 and the text starts at 26.
            d -= w + h + 1;
        } else {
            if (d < w - 1) {
                hit.digit = d % f;
                hit.index = columns * row + d / f;
                hit.onCell = hit.digit != cellChars;
                hit.valid = unsigned(hit.index) < unsigned(count);
                return true;
            }
            d -= w + 1;
        }
        if (mode == 1)
            return false;
    }
    if (d < 0 || d >= columns)
        return false;
    hit.index = columns * row + d;
    hit.inText = true;
    hit.onCell = true;
    hit.valid = unsigned(hit.index) < unsigned(count);
    return true;
}

QPoint MemoryWindowView::cellPositionOf(int index) const
{
    if (columns <= 0)
        return {};
    const int row = index / columns, i = index % columns;
    // Area 0, where no unit has the cursor, also gets the data column.
    return QPoint(area == 2 ? textColumn(i) : dataColumn(i), row);
}

// Scrolls by the least amount that brings the character into view: with 10 visible rows from row
// 0, row 12 makes row 3 the first. The batch joins the column and row changes.
void MemoryWindowView::makeVisible(int col, int row)
{
    int newColumn = firstColumn, newRow = firstRow;
    if (col < firstColumn)
        newColumn = col;
    else if (col >= firstColumn + visibleColumns)
        newColumn = col - visibleColumns + 1;
    if (row < firstRow)
        newRow = row;
    else if (row >= firstRow + visibleRows)
        newRow = row - visibleRows + 1;
    if (newColumn != firstColumn || newRow != firstRow) {
        beginUpdate();
        setFirstColumn(newColumn);
        setFirstRow(newRow);
        endUpdate(0);
    }
}

void MemoryWindowView::moveCursor(int index, int digit)
{
    // Out-of-range targets are dropped here, so callers may pass -1 for an empty buffer. Outside
    // the data area a change of digit alone does not count as a move.
    if (area == 0 || unsigned(index) >= unsigned(count) || (index == curIndex && (area != 1 || digit == curDigit)))
        return;
    hideCursor();
    curIndex = index;
    curDigit = digit;
    const QPoint p = cellPositionOf(curIndex);
    makeVisible(p.x(), p.y());
    showCursor();
    // Text typed so far belongs to the unit just left, so the next digit starts a new number.
    endDecimalEdit();
}

void MemoryWindowView::repaintCursorRow()
{
    if (columns <= 0 || unsigned(curIndex) >= unsigned(count))
        return;
    const int row = curIndex / columns;
    if (row >= firstRow && row < firstRow + visibleRows)
        update(0, (row - firstRow) * lineSpacing + 1, width(), lineSpacing);
}

void MemoryWindowView::showCursor()
{
    // Callers rely on this check: a press, a drag or a lost focus leaves the cursor hidden, even
    // when moveCursor asks for it.
    if (area == 0 || dragTimer.isActive() || !hasFocus)
        return;
    cursorShown = true;
    repaintCursorRow();
    // Qt's flash time covers a full on and off cycle, so 1000 ms means a toggle each 500 ms. Zero
    // or less leaves the cursor steadily on.
    const int flash = QApplication::cursorFlashTime() / 2;
    if (flash >= 1)
        blinkTimer.start(flash);
}

void MemoryWindowView::hideCursor()
{
    blinkTimer.stop();
    if (cursorShown) {
        cursorShown = false;
        repaintCursorRow();
    }
}

void MemoryWindowView::blinkCursor()
{
    if (hasFocus && !dragTimer.isActive()) {
        cursorShown = !cursorShown;
        repaintCursorRow();
    }
}

void MemoryWindowView::setCursorArea(int newArea)
{
    hideCursor();
    area = newArea;
    showCursor();
}

void MemoryWindowView::endDecimalEdit()
{
    // A lone minus was stored as 0, so the typed text and the unit's value differ once it is
    // dropped and a refresh is needed. Inside a batch that is left to the batch, as in
    // mousePressEvent.
    const bool loneMinus = editText == QLatin1String("-");
    editText.clear();
    if (loneMinus && updateDepth == 0)
        refreshLastBatch();
}

// Keys and editing ----------------------------------------------------------------------------

void MemoryWindowView::cursorRight()
{
    if (area == 1 && !decimalEntry) {
        if (curDigit < cellChars - 1)
            moveCursor(curIndex, curDigit + 1);
        else if (curIndex + 1 != count)
            moveCursor(curIndex + 1, 0);
        else {
            // Past the last unit the start address moves down a line and the cursor goes to the
            // start of the last row: with 64 units in 8 columns, from 63 to 56.
            moveStartAddressDownLine();
            moveCursor(curIndex - columns + 1, 0);
        }
    } else if (area != 0) {
        if (curIndex + 1 != count)
            moveCursor(curIndex + 1, curDigit);
        else {
            moveStartAddressDownLine();
            moveCursor(curIndex - columns + 1, curDigit);
        }
    }
}

void MemoryWindowView::keyPressEvent(QKeyEvent *event)
{
    // The base class ignores the event, which would pass the key on to the parent widget; accept()
    // afterwards keeps it here.
    QWidget::keyPressEvent(event);
    event->accept();
    const unsigned n = unsigned(columns * visibleRows);
    switch (event->key()) {
    case Qt::Key_Left:
        if (area == 1 && !decimalEntry) {
            if (curDigit > 0)
                moveCursor(curIndex, curDigit - 1);
            else if (curIndex > 0)
                moveCursor(curIndex - 1, cellChars - 1);
            else {
                // From unit 0 the cursor wraps to the end of the first row after the move, index 7
                // with 8 columns.
                moveStartAddressUpLine();
                moveCursor(columns + curIndex - 1, cellChars - 1);
            }
        } else if (area != 0) {
            if (curIndex > 0)
                moveCursor(curIndex - 1, curDigit);
            else {
                moveStartAddressUpLine();
                moveCursor(columns + curIndex - 1, curDigit);
            }
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter: cursorRight(); break;
    case Qt::Key_Up:
        if (unsigned(curIndex) >= unsigned(columns))
            moveCursor(curIndex - columns, curDigit);
        else {
            // In the first row the cursor keeps its index while the start address moves. Hiding it
            // first stops the blinking during the move.
            hideCursor();
            moveStartAddressUpLine();
            showCursor();
        }
        break;
    case Qt::Key_Down:
        if (curIndex + columns < count)
            moveCursor(curIndex + columns, curDigit);
        else {
            hideCursor();
            moveStartAddressDownLine();
            showCursor();
        }
        break;
    case Qt::Key_PageUp:
        if (unsigned(curIndex) >= n)
            moveCursor(curIndex - int(n), curDigit);
        else {
            hideCursor();
            moveStartAddressUpPage();
            showCursor();
        }
        break;
    case Qt::Key_PageDown:
        if (unsigned(curIndex) + n < unsigned(count))
            moveCursor(curIndex + int(n), curDigit);
        else {
            hideCursor();
            moveStartAddressDownPage();
            showCursor();
        }
        break;
    case Qt::Key_Home: moveCursor(0, 0); break;
    case Qt::Key_End: moveCursor(count - 1, cellChars - 1); break;
    default:
        if (event->key() == Qt::Key_E && (event->modifiers() & Qt::ControlModifier)) {
            // Switching areas needs both blocks on screen: mode 1 has no text column and mode 2 no
            // data cells.
            if (mode != 0 || area == 0)
                break;
            hideCursor();
            if (area == 2) {
                area = 1;
                curDigit = 0;
            } else {
                area = 2;
            }
            if (selection.exists())
                refreshLastBatch();
            showCursor();
            break;
        }
        editKey(event);
        break;
    }
}

bool MemoryWindowView::inRange(int64_t value) const
{
    if (type == SignedDecimal) {
        const int bits = 8 * unitSize;
        // An 8-byte unit holds any int64_t, and the shifts below would overflow for it. One byte
        // gives -128 to 127.
        if (bits >= 64)
            return true;
        const int64_t low = -(int64_t(1) << (bits - 1)), high = (int64_t(1) << (bits - 1)) - 1;
        return value >= low && value <= high;
    }
    return (uint64_t(value) & valueMask) == uint64_t(value);
}

// Fails on malformed or overflowing text. Signed numbers come back in two's complement, so callers
// cast to int64_t before inRange.
bool MemoryWindowView::parseText(const QString &text, uint64_t &value) const
{
    bool ok = false;
    if (type == SignedDecimal) {
        value = uint64_t(text.toLongLong(&ok, 10));
    } else {
        value = text.toULongLong(&ok, baseOf(type));
    }
    return ok;
}

void MemoryWindowView::editKey(QKeyEvent *event)
{
    if (area == 0 || unsigned(curIndex) >= unsigned(count) || !(displayEntry(curIndex).flags & MemoryEntry::Valid))
        return;
    const MemoryEntry &entry = displayEntry(curIndex);
    if (area == 2) {
        if (event->text().isEmpty())
            return;
        // The character code itself becomes the value, so a code above 255 is refused in a
        // one-byte unsigned unit.
        const int64_t v = event->text().at(0).unicode();
        if (inRange(v))
            writeValue(uint64_t(v), true);
        return;
    }
    int digit = -1;
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int key = event->key();
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            digit = key - Qt::Key_0;
        else if (key >= Qt::Key_A && key <= Qt::Key_F)
            digit = 10 + key - Qt::Key_A;
    }
    if (!decimalEntry) {
        if (digit < 0 || digit >= baseOf(type))
            return;
        // Overwrites one digit in the unit's full text and parses the result: hex 3F with A typed
        // at digit 0 becomes AF. A result too large is dropped, as when octal 177 becomes 777,
        // which is 511, in a byte.
        QString text = valueText(entry.value, type, unitSize, true, true);
        if (curDigit >= text.size())
            return;
        text[curDigit] = QString::number(digit, 16).toUpper().at(0);
        uint64_t v = 0;
        if (parseText(text, v) && inRange(int64_t(v)))
            writeValue(v, true);
        return;
    }
    // Decimal entry builds the number in editText and writes it after each key. In an unsigned
    // byte, 2, 5, 5 writes 2, 25 and 255; a further 5 makes 2555, which is refused, and editText
    // stays 255.
    QString working = editText;
    if (digit >= 0 && digit <= 9)
        working += QChar(QLatin1Char('0' + digit));
    else if (event->key() == Qt::Key_Backspace)
        working.chop(1);
    else if (event->text() == QLatin1String("-") && type == SignedDecimal && working.isEmpty())
        working = QStringLiteral("-");
    if (working == editText)
        return;
    uint64_t v = 0;
    // An emptied text or a lone minus is written as 0 until digits follow.
    if (working.isEmpty() || working == QLatin1String("-"))
        v = 0;
    else if (!parseText(working, v))
        return;
    if (!inRange(int64_t(v)))
        return;
    editText = working;
    writeValue(v, false);
}

void MemoryWindowView::writeValue(uint64_t v, bool moveRight)
{
    MemoryEntry &entry = entries[size_t(entryIndex(curIndex))];
    // Cuts a negative number to the unit's size, so -1 in a byte is stored as 0xFF, matching the
    // zero-extended entries.
    v &= valueMask;
    if (v != entry.value) {
        const SymbolicDebuggerAddress address = displayAddress(curIndex);
        // The value goes out by reference, so a directly connected slot can alter it. If it puts
        // the old value back, the second comparison leaves the entry untouched.
        emit entryChanged(address, v);
        if (v != entry.value) {
            // Changed is set just for a unit whose earlier value was known.
            entry.flags = (entry.flags & MemoryEntry::Known) ? (entry.flags | MemoryEntry::Valid | MemoryEntry::Changed)
                                                             : (MemoryEntry::Valid | MemoryEntry::Known);
            entry.value = v;
        }
    }
    beginUpdate();
    if (moveRight) {
        // The edit buffer is kept while typing a decimal number: only digit modes move on.
        cursorRight();
    }
    endUpdate(0);
}

// Mouse, wheel and focus ----------------------------------------------------------------------

void MemoryWindowView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = characterPosition(event->pos());
    MemoryHit hit;
    const bool found = hitTest(p.x(), p.y(), hit);
    hideCursor();
    beginUpdate();
    // Must come before curIndex changes, since the typed text belongs to the old unit.
    endDecimalEdit();
    if (found && hit.valid && hit.onCell) {
        curIndex = hit.index;
        curDigit = hit.digit;
        area = hit.inText ? 2 : 1;
        const uint64_t address = displayAddress(hit.index);
        // The selection holds addresses, not indexes, so it stays on the same memory when the
        // start address moves. A plain click sets just the anchor; the selection exists once
        // mouseTick or a Shift click sets the end.
        if ((event->modifiers() & Qt::ShiftModifier) && selection.anchorSet) {
            selection.end = address;
            selection.endSet = true;
        } else {
            selection.clear();
            selection.anchor = address;
            selection.anchorSet = true;
        }
    } else {
        selection.clear();
        // Area 0 disables the cursor and typing until a unit is clicked again.
        area = 0;
    }
    endUpdate(RepaintNow);
    dragTimer.start();
}

void MemoryWindowView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The timer must stop first, because showCursor does nothing while it runs.
    dragTimer.stop();
    showCursor();
}

void MemoryWindowView::mouseMoveEvent(QMouseEvent *event)
{
    // During a drag this just records the position; mouseTick extends the selection from it, so
    // scrolling goes on while the mouse rests outside the view.
    lastMousePosition = event->pos();
    if (dragTimer.isActive())
        return;
    const QPoint p = characterPosition(event->pos());
    MemoryHit hit;
    setCursor(hitTest(p.x(), p.y(), hit) && hit.valid && hit.onCell ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void MemoryWindowView::mouseTick()
{
    QPoint p = characterPosition(lastMousePosition);
    if (selection.exists()) {
        const bool follow = windowSettingOn("Environment/Memory Window/Selecting Modifies Start Address", true);
        // Rows count from the top of the buffer, not of the view, so this is reached above row 0.
        // Hidden rows inside the buffer are handled by makeVisible below.
        if (p.y() < 0) {
            if (follow) {
                moveStartAddressUpLine();
                p.setY(0);
            } else {
                p = cellPositionOf(0);
            }
        } else if (p.y() >= rows()) {
            if (follow) {
                moveStartAddressDownLine();
                p.setY(rows() - 1);
            } else {
                p = cellPositionOf(count - 1);
            }
        }
    }
    if (p.x() < 0 || p.x() >= rowWidth())
        return;
    beginUpdate();
    makeVisible(p.x(), p.y());
    MemoryHit hit;
    // The drag extends the selection only within the area it began in, so it can't jump between
    // data and text; after a press in area 0 nothing matches.
    if (hitTest(p.x(), p.y(), hit) && hit.valid && hit.onCell && (hit.inText ? 2 : 1) == area) {
        curIndex = hit.index;
        curDigit = hit.digit;
        selection.end = displayAddress(hit.index);
        selection.endSet = selection.anchorSet;
    }
    endUpdate(0);
}

void MemoryWindowView::pageUp(bool adjust)
{
    // Scrolls inside the buffer first; the start address moves only once the first row is already
    // shown, and only if adjust allows it.
    if (firstRow > 0) {
        beginUpdate();
        setFirstRow(firstRow - visibleRows);
        endUpdate(0);
    } else if (adjust) {
        moveStartAddressUpPage();
    }
}

void MemoryWindowView::pageDown(bool adjust)
{
    if (firstRow + visibleRows < rows()) {
        beginUpdate();
        setFirstRow(firstRow + visibleRows);
        endUpdate(0);
    } else if (adjust) {
        moveStartAddressDownPage();
    }
}

void MemoryWindowView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint delta = event->angleDelta();
    if (delta.x() != 0 && delta.y() == 0) {
        beginUpdate();
        setFirstColumn(firstColumn - delta.x() / 120);
        endUpdate(0);
        return;
    }
    const bool adjust = (event->modifiers() & Qt::ShiftModifier)
                            ? false
                            : windowSettingOn("Environment/Memory Window/Scroll Wheel Modifies Start Address", true);
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta.y() < 0)
            pageDown(adjust);
        else
            pageUp(adjust);
        return;
    }
    // A usual wheel notch is 120, which makes 4 lines here and one column in the horizontal case
    // above.
    const int lines = delta.y() / 30;
    const int r = firstRow - lines;
    beginUpdate();
    if (r < 0) {
        // At an edge the full line count goes to the start address, not just the part that
        // overshoots: from row 2, a 4-line turn upward moves the address by 4 lines.
        if (adjust)
            moveStartAddressUpLines(lines);
        else
            setFirstRow(0);
    } else if (r + visibleRows > rows()) {
        if (adjust)
            moveStartAddressDownLines(-lines);
        else
            setFirstRow(rows() - visibleRows);
    } else {
        setFirstRow(r);
    }
    endUpdate(0);
}

void MemoryWindowView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Must be set before showCursor, which tests it.
    hasFocus = true;
    showCursor();
    // With no units to edit, Tab and Backtab pass straight through in their own direction, while a
    // mouse click keeps the focus here.
    if (entries.empty() || count == 0) {
        if (event->reason() == Qt::TabFocusReason)
            focusNextChild();
        else if (event->reason() == Qt::BacktabFocusReason)
            focusPreviousChild();
    }
}

void MemoryWindowView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    hasFocus = false;
    hideCursor();
    // Drops just the typed text; each accepted key has already written its value.
    endDecimalEdit();
}
