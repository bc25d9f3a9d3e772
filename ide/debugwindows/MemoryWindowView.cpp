#include "MemoryWindowView.h"

#include "MemoryToolTipRows.h"

#include <mainwindow/WindowLookups.h>

#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelScrollBar.h>
#include <gui/paint/FillStyle.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace {
const char *const groupAutoColumnsKey = "Environment/Memory Window/Group Auto Columns";

int scrollBarExtent(const QWidget *widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}
} // namespace

MemoryWindowView::MemoryWindowView(QWidget *parent, const char *name) : QWidget(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    setViewFont(listViewFont() ? *listViewFont() : font());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
    connect(&blinkTimer, &QTimer::timeout, this, &MemoryWindowView::blinkCursor);
    dragTimer.setInterval(50);
    connect(&dragTimer, &QTimer::timeout, this, &MemoryWindowView::mouseTick);
    const int extent = scrollBarExtent(this);
    vBar = new CorvelScrollBar(Qt::Vertical, this, "memory-view-vertical-bar");
    vBar->setCursor(Qt::ArrowCursor);
    vBar->setFixedWidth(extent);
    vBar->setMinimum(0);
    connect(vBar, &QScrollBar::valueChanged, this, &MemoryWindowView::vScrollBarValueChanged);
    connect(vBar, &CorvelScrollBar::moveUp, this, &MemoryWindowView::moveStartAddressUpLine);
    connect(vBar, &CorvelScrollBar::moveDown, this, &MemoryWindowView::moveStartAddressDownLine);
    connect(vBar, &CorvelScrollBar::moveUpPage, this, &MemoryWindowView::moveStartAddressUpPage);
    connect(vBar, &CorvelScrollBar::moveDownPage, this, &MemoryWindowView::moveStartAddressDownPage);
    hBar = new CorvelScrollBar(Qt::Horizontal, this, "memory-view-horizontal-bar");
    hBar->setCursor(Qt::ArrowCursor);
    hBar->setFixedHeight(extent);
    hBar->setRange(0, 1000);
    hBar->setPageStep(50);
    connect(hBar, &QScrollBar::valueChanged, this, &MemoryWindowView::hScrollBarValueChanged);
    corner = new QFrame(this);
    corner->setCursor(Qt::ArrowCursor);
    corner->setFixedSize(extent, extent);
    vBar->hide();
    hBar->hide();
    corner->hide();
    recomputeCellWidth();
}

MemoryWindowView::~MemoryWindowView() = default;

void MemoryWindowView::setViewFont(const QFont &f)
{
    setFont(f);
    const QFontMetrics metrics(f);
    lineSpacing = std::max(1, metrics.lineSpacing());
    charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    fontHeight = metrics.height();
    ascent = metrics.ascent();
}

// Batching ------------------------------------------------------------------------------------

void MemoryWindowView::beginUpdate()
{
    if (updateDepth++ == 0)
        pendingFlags = 0;
}

void MemoryWindowView::endUpdate(int bits)
{
    pendingFlags |= bits;
    if (--updateDepth > 0)
        return;
    updateDepth = 0;
    const int work = pendingFlags;
    lastBatchFlags = work & ~RepaintNow;
    if (work & Relayout)
        relayout();
    if ((work & AutoColumns) && autoColumns)
        columns = automaticColumns();
    if (work & Group)
        recomputeGroup();
    if (work & AutoCount)
        autoCountCheck();
    if (work & ScrollRanges)
        updateScrollRanges();
    if (work & FirstIndex)
        recomputeFirstIndex();
    if (work & RepaintNow)
        repaint();
    else
        update();
}

void MemoryWindowView::refreshLastBatch()
{
    const int flags = lastBatchFlags;
    beginUpdate();
    endUpdate(flags | RepaintNow);
}

// Data ----------------------------------------------------------------------------------------

void MemoryWindowView::dumpStart(uint64_t newStart, int digits, int size, uint32_t &n, int columnsWanted)
{
    beginUpdate();
    const uint64_t previousStart = start;
    start = newStart;
    addressDigits = std::max(1, std::min(digits, 16));
    unitSize = size;
    addrMask = (uint64_t(2) << (4 * addressDigits - 1)) - 1;
    valueMask = (uint64_t(2) << (8 * unitSize - 1)) - 1;
    recomputeCellWidth();
    setColumns(columnsWanted);
    if (n == 0) {
        n = uint32_t(std::max(0, visibleRows * columns));
        autoCount = true;
    } else {
        autoCount = false;
    }
    if (uint32_t(capacity) == n) {
        for (MemoryEntry &entry : entries)
            if (start == previousStart)
                entry.flags &= ~MemoryEntry::Valid;
            else
                entry = MemoryEntry();
    } else {
        entries.assign(n, MemoryEntry());
        capacity = int(n);
    }
    pendingFlags &= ~(AutoCount | AutoColumns);
    count = int(n);
    endUpdate(ScrollRanges | FirstIndex);
}

void MemoryWindowView::setEntry(uint64_t address, uint64_t value)
{
    if (entries.empty() || unitSize <= 0)
        return;
    const int64_t i = int32_t((address - start) / uint64_t(unitSize));
    if (i < 0 || i >= capacity)
        return;
    MemoryEntry &entry = entries[size_t(i)];
    if ((entry.flags & MemoryEntry::Known) && value != entry.value)
        entry.flags |= MemoryEntry::Valid | MemoryEntry::Changed;
    else
        entry.flags = (entry.flags & ~7u) | MemoryEntry::Valid | MemoryEntry::Known;
    entry.value = value;
}

void MemoryWindowView::clearData()
{
    beginUpdate();
    entries.clear();
    count = capacity = 0;
    curIndex = curDigit = 0;
    endUpdate(ScrollRanges);
}

void MemoryWindowView::setMessage(const QString &text, int flag)
{
    messageText = text;
    messageFlag = flag;
    update();
}

void MemoryWindowView::setViewType(ViewType t)
{
    beginUpdate();
    if (t != type) {
        type = t;
        curDigit = 0;
    }
    const bool decimal = t <= SignedDecimal && baseOf(t) == 10;
    zeroPad = !decimal;
    decimalEntry = decimal;
    recomputeCellWidth();
    endUpdate(Relayout | ScrollRanges | AutoCount | AutoColumns | Group);
}

void MemoryWindowView::setViewMode(int m)
{
    beginUpdate();
    mode = m;
    if (m == 1 && area != 0)
        setCursorArea(1);
    else if (m == 2 && area != 0)
        setCursorArea(2);
    endUpdate(ScrollRanges | AutoCount | AutoColumns);
}

void MemoryWindowView::setAddressOrder(int o)
{
    beginUpdate();
    order = o;
    reverse = o == 1 || o == 2;
    endUpdate(FirstIndex);
}

void MemoryWindowView::setColumns(int n)
{
    beginUpdate();
    const bool wasAuto = autoColumns;
    if (n > 0) {
        columns = std::min(n, 256);
        autoColumns = false;
    } else {
        autoColumns = true;
        columns = automaticColumns();
    }
    if (wasAuto != autoColumns)
        relayout();
    endUpdate(Relayout | ScrollRanges | AutoCount | Group);
}

void MemoryWindowView::recomputeCellWidth()
{
    const int width = cellWidthFor(type, unitSize);
    if (width != cellChars) {
        cellChars = width;
        curDigit = 0;
    }
    placeholder = QString(cellChars, QLatin1Char('-'));
}

int MemoryWindowView::automaticColumns() const
{
    const int avail = visibleColumns - addressDigits;
    int n;
    switch (mode) {
    case 0: n = (avail - 3) / (cellChars + 2); break;
    case 1: n = (avail - 1) / (cellChars + 1); break;
    case 2: n = avail - 2; break;
    default: n = 1; break;
    }
    // A window too narrow for one unit still reads one per row, so that widening it shows data.
    n = std::max(1, std::min(n, 256));
    if (windowSettingOn(groupAutoColumnsKey, true)) {
        int power = 1;
        while (power * 2 <= n)
            power *= 2;
        n = power;
        const int d = unitSize > 0 ? 8 / std::max(1, unitSize) : 0;
        const int g = d > 0 && n >= d && n % d == 0 ? (n - 1) / d : 0;
        const int width = mode == 0   ? 3 + addressDigits + n * (cellChars + 2) + g
                          : mode == 1 ? 1 + addressDigits + n * (cellChars + 1) + g
                                      : n + addressDigits + 2;
        if (width > visibleColumns && n > 1)
            n /= 2;
    }
    return n;
}

void MemoryWindowView::recomputeGroup()
{
    group = 0;
    if ((!autoColumns || windowSettingOn(groupAutoColumnsKey, true)) && unitSize > 0) {
        const int d = std::max(1, 8 / unitSize);
        if (columns >= d && columns % d == 0)
            group = d;
    }
}

void MemoryWindowView::recomputeFirstIndex()
{
    switch (order) {
    case 1: firstIndex = capacity - 1; break;
    case 2: firstIndex = count - 1; break;
    case 3: firstIndex = capacity - count; break;
    default: firstIndex = 0; break;
    }
}

// Layout --------------------------------------------------------------------------------------

int MemoryWindowView::rows() const
{
    return count > 0 && columns > 0 ? (count - 1) / columns + 1 : 0;
}

int MemoryWindowView::rowWidth() const
{
    const int g = group ? (columns - 1) / group : 0;
    switch (mode) {
    case 1: return 1 + addressDigits + columns * (cellChars + 1) + g;
    case 2: return columns + addressDigits + 2;
    default: return 3 + addressDigits + columns * (cellChars + 2) + g;
    }
}

int MemoryWindowView::dataColumn(int i) const
{
    return addressDigits + 2 + i * (cellChars + 1) + (group ? i / group : 0);
}

int MemoryWindowView::textColumn(int i) const
{
    if (mode == 2)
        return addressDigits + 2 + i;
    const int g = group ? (columns - 1) / group : 0;
    return addressDigits + columns * (cellChars + 1) + 3 + g + i;
}

void MemoryWindowView::relayout()
{
    const int extent = scrollBarExtent(this);
    const int numerator = width() - extent - 6;
    if (numerator < 0 || height() < 1)
        return;
    visibleColumns = numerator / charWidth;
    visibleRows = std::max(0, (height() - 1 - (autoColumns ? 0 : extent)) / lineSpacing);
    if (count == 0) {
        vBar->hide();
        hBar->hide();
        corner->hide();
        return;
    }
    const QRect r = contentsRect();
    if (autoColumns) {
        hBar->hide();
        corner->hide();
        vBar->setGeometry(r.right() - extent + 1, r.top(), extent, r.height());
    } else {
        hBar->setGeometry(r.left(), r.bottom() - extent + 1, r.width() - extent, extent);
        corner->move(r.right() - extent + 1, r.bottom() - extent + 1);
        vBar->setGeometry(r.right() - extent + 1, r.top(), extent, r.height() - extent);
        hBar->show();
        corner->show();
    }
    vBar->show();
}

void MemoryWindowView::updateScrollRanges()
{
    const QSignalBlocker vBlock(vBar), hBlock(hBar);
    hBar->setRange(0, std::max(0, rowWidth() - visibleColumns));
    hBar->setPageStep(std::max(1, visibleColumns));
    vBar->setRange(0, autoCount ? 0 : std::max(0, rows() - visibleRows));
    vBar->setPageStep(std::max(1, visibleRows));
    setFirstRow(firstRow);
    setFirstColumn(firstColumn);
    if (count == 0) {
        vBar->hide();
        hBar->hide();
        corner->hide();
    } else {
        relayout();
    }
}

void MemoryWindowView::autoCountCheck()
{
    if (!autoCount || capacity <= 0 || !isVisible())
        return;
    const int n = visibleRows * columns;
    if (n == count)
        return;
    if (capacity < n)
        emit delayedRefreshRequired();
    else
        count = n;
}

void MemoryWindowView::setFirstRow(int row)
{
    firstRow = std::max(0, std::min(row, std::max(0, rows() - visibleRows)));
    const QSignalBlocker block(vBar);
    vBar->setValue(firstRow);
}

void MemoryWindowView::setFirstColumn(int column)
{
    firstColumn = std::max(0, std::min(column, std::max(0, rowWidth() - visibleColumns + 1)));
    const QSignalBlocker block(hBar);
    hBar->setValue(firstColumn);
}

void MemoryWindowView::vScrollBarValueChanged(int value)
{
    beginUpdate();
    setFirstRow(value);
    endUpdate(0);
}

void MemoryWindowView::hScrollBarValueChanged(int value)
{
    beginUpdate();
    setFirstColumn(value);
    endUpdate(0);
}

void MemoryWindowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
    if (autoColumns)
        columns = automaticColumns();
    recomputeGroup();
    updateScrollRanges();
    autoCountCheck();
    recomputeFirstIndex();
}

void MemoryWindowView::moveStartAddressDownLines(int n)
{
    const int d = n * columns * unitSize;
    emit adjustStartAddress(reverse ? -d : d);
}

void MemoryWindowView::moveStartAddressUpLines(int n)
{
    const int d = n * columns * unitSize;
    emit adjustStartAddress(reverse ? d : -d);
}

// Texts ---------------------------------------------------------------------------------------

int MemoryWindowView::baseOf(int t)
{
    static const int bases[] = {2, 8, 10, 10};
    return t >= 0 && t <= 3 ? bases[t] : 16;
}

int MemoryWindowView::cellWidthFor(int t, int u)
{
    switch (baseOf(t)) {
    case 2: return 8 * u;
    case 8: return (8 * u - 1) / 3 + 1;
    case 10: return (u == 1 ? 3 : u == 2 ? 5 : u == 4 ? 10 : 20) + (t == SignedDecimal ? 1 : 0);
    default: return 2 * u;
    }
}

QString MemoryWindowView::valueText(uint64_t value, int t, int u, bool pad, bool justify)
{
    QString text;
    if (t == SignedDecimal) {
        int64_t v = int64_t(value);
        if (u == 1)
            v = int8_t(value);
        else if (u == 2)
            v = int16_t(value);
        else if (u == 4)
            v = int32_t(value);
        text = QString::number(qlonglong(v));
    } else {
        text = QString::number(qulonglong(value), baseOf(t)).toUpper();
    }
    if (justify)
        text = text.rightJustified(cellWidthFor(t, u), pad ? QLatin1Char('0') : QLatin1Char(' '));
    return text;
}

QString MemoryWindowView::addressText(uint64_t address) const
{
    return QString::number(qulonglong(address & addrMask), 16).toUpper().rightJustified(addressDigits, QLatin1Char('0'));
}

uint64_t MemoryWindowView::displayAddress(int k) const
{
    const uint64_t firstAddress = start + uint64_t(int64_t(firstIndex)) * uint64_t(unitSize);
    const uint64_t step = uint64_t(int64_t(k)) * uint64_t(unitSize);
    return (reverse ? firstAddress - step : firstAddress + step) & addrMask;
}

QChar MemoryWindowView::unitCharacter(const MemoryEntry &entry, bool plain) const
{
    if (!(entry.flags & MemoryEntry::Valid))
        return QLatin1Char('-');
    const uint16_t code = entry.value < (uint64_t(1) << 32) ? uint16_t(entry.value & 0xFFFF) : 0;
    const QChar c(code);
    if (plain)
        return code == 0 ? QLatin1Char('.') : c;
    if (!c.isPrint())
        return QLatin1Char('.');
    if (unitSize > 1) {
        const QRect box = QFontMetrics(font()).boundingRect(c);
        if (box.width() - 1 >= charWidth || box.height() - 1 >= fontHeight)
            return QLatin1Char('.');
    }
    return c;
}

QString MemoryWindowView::rowText(int row) const
{
    QString text = addressText(displayAddress(row * columns)) + QStringLiteral("  ");
    const int first = row * columns;
    const int n = std::min(columns, count - first);
    if (mode != 2) {
        for (int i = 0; i < n; ++i) {
            const int k = first + i;
            const MemoryEntry &entry = displayEntry(k);
            if (i > 0)
                text += group && i % group == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
            if (decimalEntry && area == 1 && k == curIndex && !editText.isEmpty())
                text += editText.rightJustified(cellChars, zeroPad ? QLatin1Char('0') : QLatin1Char(' '));
            else if (entry.flags & MemoryEntry::Valid)
                text += valueText(entry.value, type, unitSize, zeroPad, true);
            else
                text += placeholder;
        }
    }
    if (mode == 0)
        text += QStringLiteral("  ");
    if (mode != 1)
        for (int i = 0; i < n; ++i)
            text += unitCharacter(displayEntry(first + i), false);
    return text;
}

// Selection and copying -----------------------------------------------------------------------

uint64_t MemoryWindowView::selectionLow() const
{
    return std::min(selection.anchor, selection.end);
}

uint64_t MemoryWindowView::selectionHigh() const
{
    return std::max(selection.anchor, selection.end) + uint64_t(unitSize) - 1;
}

void MemoryWindowView::selectAll()
{
    beginUpdate();
    selection.anchor = start;
    selection.end = start + uint64_t(count) * uint64_t(unitSize) - 1;
    selection.anchorSet = selection.endSet = true;
    endUpdate(0);
}

int MemoryWindowView::displayIndexOf(uint64_t address) const
{
    if (address < start || unitSize <= 0)
        return -1;
    const int64_t i = int64_t((address - start) / uint64_t(unitSize));
    const int64_t k = reverse ? firstIndex - i : i - firstIndex;
    return k >= 0 && k < count ? int(k) : -1;
}

void MemoryWindowView::copySelection()
{
    if (count == 0)
        return;
    // A bound outside the displayed range becomes the nearer end of it.
    const auto bound = [this](uint64_t address) {
        const int k = displayIndexOf(address);
        return k >= 0 ? k : (address >= start) != reverse ? count - 1 : 0;
    };
    int a = bound(selectionLow()), b = bound(selectionHigh() & ~uint64_t(unitSize - 1));
    if (a > b)
        std::swap(a, b);
    QStringList parts;
    QString characters;
    for (int k = a; k <= b; ++k) {
        const MemoryEntry &entry = displayEntry(k);
        if (area == 2)
            characters += unitCharacter(entry, true);
        else if (entry.flags & MemoryEntry::Valid)
            parts << (decimalEntry ? valueText(entry.value, type, unitSize, false, false)
                                   : valueText(entry.value, type, unitSize, true, true));
        else
            parts << placeholder;
    }
    QApplication::clipboard()->setText(area == 2 ? characters : parts.join(QLatin1Char(' ')), QClipboard::Clipboard);
}

void MemoryWindowView::copyAll()
{
    QString text;
    for (int row = 0; row < rows(); ++row)
        text += rowText(row) + QLatin1Char('\n');
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// Cursor --------------------------------------------------------------------------------------

QPoint MemoryWindowView::characterPosition(const QPoint &pixel) const
{
    const int x = pixel.x() < 0 ? pixel.x() - charWidth : pixel.x();
    const int y = pixel.y() < 0 ? pixel.y() - lineSpacing : pixel.y();
    return QPoint((x - 3) / charWidth + firstColumn, (y - 1) / lineSpacing + firstRow);
}

bool MemoryWindowView::hitTest(int col, int row, MemoryHit &hit) const
{
    hit = MemoryHit();
    if (col < addressDigits + 2 || columns <= 0)
        return false;
    int d = col - addressDigits - 2;
    const int f = cellChars + 1, w = columns * f;
    if (mode != 2) {
        if (group > 0) {
            const int h = (columns - 1) / group;
            if (d < w + h - 1) {
                const int m = group * f + 1, o = d % m;
                hit.index = columns * row + (d / m) * group + o / f;
                if (o < group * f) {
                    hit.digit = o % f;
                    hit.onCell = hit.digit != cellChars;
                }
                hit.valid = unsigned(hit.index) < unsigned(count);
                return true;
            }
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

QPoint MemoryWindowView::cursorCellPosition() const
{
    if (columns <= 0)
        return {};
    const int row = curIndex / columns, i = curIndex % columns;
    return QPoint(area == 2 ? textColumn(i) : dataColumn(i), row);
}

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
    if (area == 0 || unsigned(index) >= unsigned(count) || (index == curIndex && (area != 1 || digit == curDigit)))
        return;
    hideCursor();
    curIndex = index;
    curDigit = digit;
    const QPoint p = cursorCellPosition();
    makeVisible(p.x(), p.y());
    showCursor();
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
    if (area == 0 || dragTimer.isActive() || !hasFocus)
        return;
    cursorShown = true;
    repaintCursorRow();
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
        if (bits >= 64)
            return true;
        const int64_t low = -(int64_t(1) << (bits - 1)), high = (int64_t(1) << (bits - 1)) - 1;
        return value >= low && value <= high;
    }
    return (uint64_t(value) & valueMask) == uint64_t(value);
}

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
        QString text = valueText(entry.value, type, unitSize, true, true);
        if (curDigit >= text.size())
            return;
        text[curDigit] = QString::number(digit, 16).toUpper().at(0);
        uint64_t v = 0;
        if (parseText(text, v) && inRange(int64_t(v)))
            writeValue(v, true);
        return;
    }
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
    v &= valueMask;
    if (v != entry.value) {
        const SymbolicDebuggerAddress address = displayAddress(curIndex);
        emit entryChanged(address, v);
        if (v != entry.value) {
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
    endDecimalEdit();
    if (found && hit.valid && hit.onCell) {
        curIndex = hit.index;
        curDigit = hit.digit;
        area = hit.inText ? 2 : 1;
        const uint64_t address = displayAddress(hit.index);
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
        area = 0;
    }
    endUpdate(RepaintNow);
    dragTimer.start();
}

void MemoryWindowView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragTimer.stop();
    showCursor();
}

void MemoryWindowView::mouseMoveEvent(QMouseEvent *event)
{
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
    if (selection.exists() || selection.anchorSet) {
        const bool follow = windowSettingOn("Environment/Memory Window/Selecting Modifies Start Address", true);
        if (p.y() < 0) {
            if (follow) {
                moveStartAddressUpLine();
                p.setY(0);
            } else {
                p = QPoint(dataColumn(0), 0);
            }
        } else if (p.y() >= rows()) {
            if (follow) {
                moveStartAddressDownLine();
                p.setY(rows() - 1);
            } else if (columns > 0) {
                p = QPoint(area == 2 ? textColumn((count - 1) % columns) : dataColumn((count - 1) % columns), rows() - 1);
            }
        }
    }
    if (p.x() < 0 || p.x() >= rowWidth())
        return;
    beginUpdate();
    makeVisible(p.x(), p.y());
    MemoryHit hit;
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
    const int lines = delta.y() / 30;
    const int r = firstRow - lines;
    beginUpdate();
    if (r < 0) {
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
    hasFocus = true;
    showCursor();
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
    endDecimalEdit();
}

// Tool tips ------------------------------------------------------------------------------------

QString MemoryWindowView::toolTipText(const QPoint &pixel, QRect &rect) const
{
    rect = QRect();
    const int col = (pixel.x() - 3) / charWidth + firstColumn, row = (pixel.y() - 1) / lineSpacing + firstRow;
    MemoryHit hit;
    if (!hitTest(col, row, hit) || !hit.valid)
        return QString();
    const uint64_t a = displayAddress(hit.index);
    const MemoryEntry &entry = displayEntry(hit.index);
    QString valuePart;
    if (hit.onCell && (entry.flags & MemoryEntry::Valid)) {
        static const struct {
            const char *mode, *label;
            int type;
            bool justified;
        } formats[] = {{"Binary", "binary", Binary, true},
                       {"Octal", "octal", Octal, true},
                       {"Decimal", "decimal", SignedDecimal, false},
                       {"Unsigned Decimal", "unsigned", UnsignedDecimal, false},
                       {"Hexadecimal", "hexadecimal", Hexadecimal, true}};
        QString rows;
        for (const auto &f : formats)
            if (windowSettingOn(
                    (QByteArray("Environment/Debugger/Extended Tooltip Display Mode/") + f.mode).constData()))
                rows += tipTableRow(QLatin1String(f.label),
                                    valueText(entry.value, f.type, unitSize, f.justified, f.justified));
        if (!rows.isEmpty())
            valuePart = QStringLiteral("<center><b>&nbsp;&nbsp;&nbsp;<u>") + addressText(a) +
                        QStringLiteral("</u>&nbsp;&nbsp;&nbsp;</b></center><p><table border=\"0\" cellpadding=\"0\" "
                                       "cellspacing=\"0\">") +
                        rows + QStringLiteral("<tr><td/><td/></tr></table></p>");
    }
    QString selectionPart;
    if (selection.exists()) {
        const uint64_t lo = std::min(selection.anchor, selection.end) & ~uint64_t(unitSize - 1);
        const uint64_t hi = std::max(selection.anchor, selection.end) | uint64_t(unitSize - 1);
        if (lo <= a && a <= hi && (a != hi || hit.onCell))
            selectionPart = QStringLiteral("<center><b>&nbsp;&nbsp;&nbsp;<u>") + addressText(lo) +
                            QStringLiteral("</u> to <u>") + addressText(hi) +
                            QStringLiteral("</u>&nbsp;&nbsp;&nbsp;</b></center><p><table border=\"0\" "
                                           "cellpadding=\"0\" cellspacing=\"0\"><tr><td width=\"100%\" "
                                           "align=\"center\"><i>") +
                            QString::number(qulonglong(hi - lo + 1)) +
                            QStringLiteral(" bytes selected</i></td></tr><tr><td/><td/></tr></table></p>");
    }
    const auto characters = [this](int c, int r, int n) {
        return QRect(QPoint(3 + (c - firstColumn) * charWidth, 1 + (r - firstRow) * lineSpacing),
                     QPoint(3 + (c - firstColumn + n) * charWidth, 1 + (r - firstRow + 1) * lineSpacing));
    };
    const int i = hit.index % columns, r = hit.index / columns;
    if (!valuePart.isEmpty())
        rect = hit.inText ? characters(textColumn(i), r, 1) : characters(dataColumn(i), r, cellChars);
    else if (!selectionPart.isEmpty())
        rect = characters(col, row, 1);
    return valuePart + selectionPart;
}

bool MemoryWindowView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    QRect rect;
    const QString text = toolTipText(help->pos(), rect);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this, rect);
    return true;
}

// Painting ------------------------------------------------------------------------------------

void MemoryWindowView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Base));
    if (entries.empty() || count == 0) {
        if (!messageText.isEmpty())
            FillStyle(messageFlag ? 0xF10 : 0xF21)
                .paintText(&p, messageText, font(), rect(), Qt::AlignCenter, -1, 15, 10, 7, 0);
        return;
    }
    p.setFont(font());
    const QColor valueColour = palette().color(QPalette::Text);
    const QColor changedColour(Qt::red);
    const QColor dimColour = palette().color(QPalette::Disabled, QPalette::Text);
    const bool selected = selection.exists();
    const uint64_t low = selectionLow(), high = selectionHigh();
    const auto isSelected = [&](int k) {
        const uint64_t a = displayAddress(k);
        return selected && a >= (low & ~uint64_t(unitSize - 1)) && a <= high;
    };
    const auto xOf = [&](int col) { return 3 + (col - firstColumn) * charWidth; };
    for (int line = 0; line < visibleRows; ++line) {
        const int row = firstRow + line;
        const int first = row * columns;
        if (first >= count)
            break;
        const int y = 1 + line * lineSpacing;
        if (y > event->rect().bottom() || y + lineSpacing < event->rect().top())
            continue;
        const int n = std::min(columns, count - first);
        p.setPen(dimColour);
        p.drawText(xOf(0), y + ascent, addressText(displayAddress(first)));
        for (int i = 0; i < n; ++i) {
            const int k = first + i;
            const MemoryEntry &entry = displayEntry(k);
            const bool cursorHere = cursorShown && k == curIndex && area != 0;
            if (mode != 2) {
                const int x = xOf(dataColumn(i));
                const QString text = decimalEntry && area == 1 && k == curIndex && !editText.isEmpty()
                                         ? editText.rightJustified(cellChars, zeroPad ? QLatin1Char('0') : QLatin1Char(' '))
                                     : (entry.flags & MemoryEntry::Valid) ? valueText(entry.value, type, unitSize, zeroPad, true)
                                                                          : placeholder;
                if (area == 1 && isSelected(k))
                    p.fillRect(x, y, cellChars * charWidth, lineSpacing, palette().color(QPalette::Highlight));
                if (cursorHere) {
                    if (area == 2)
                        p.drawRect(x, y, cellChars * charWidth - 2, lineSpacing - 2);
                    else if (decimalEntry)
                        p.fillRect(x, y, cellChars * charWidth, lineSpacing, palette().color(QPalette::Mid));
                    else
                        p.fillRect(x + curDigit * charWidth, y, charWidth, lineSpacing, palette().color(QPalette::Mid));
                }
                p.setPen(area == 1 && isSelected(k)                 ? palette().color(QPalette::HighlightedText)
                         : !(entry.flags & MemoryEntry::Valid)      ? dimColour
                         : (entry.flags & MemoryEntry::Changed)     ? changedColour
                                                                    : valueColour);
                p.drawText(x, y + ascent, text);
            }
            if (mode != 1) {
                const int x = xOf(textColumn(i));
                if (area == 2 && isSelected(k))
                    p.fillRect(x, y, charWidth, lineSpacing, palette().color(QPalette::Highlight));
                if (cursorHere) {
                    p.setPen(palette().color(QPalette::Mid));
                    if (area == 2)
                        p.fillRect(x, y, charWidth, lineSpacing, palette().color(QPalette::Mid));
                    else
                        p.drawRect(x, y, charWidth - 2, lineSpacing - 2);
                }
                p.setPen(area == 2 && isSelected(k)             ? palette().color(QPalette::HighlightedText)
                         : !(entry.flags & MemoryEntry::Valid)  ? dimColour
                         : (entry.flags & MemoryEntry::Changed) ? changedColour
                                                                : valueColour);
                p.drawText(x, y + ascent, QString(unitCharacter(entry, false)));
            }
        }
    }
}
