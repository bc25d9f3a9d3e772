#include "MemoryWindowView.h"

#include <mainwindow/WindowLookups.h>

#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelScrollBar.h>
#include <gui/paint/ToolkitLook.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QStyle>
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
    // The view lays its text out in cells as wide as a blank, which only a fixed-pitch font fills
    // without overlap.
    setViewFont(fixedPitchFont(listViewFont() ? *listViewFont() : font()));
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
    // The wheel goes to the view, which moves the start address past the ends of the dump.
    vBar->setWheelEnabled(false);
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
    // A number typed at the old start must not go on into the unit that now sits under the cursor.
    if (start != previousStart)
        endDecimalEdit();
    pendingFlags &= ~(AutoCount | AutoColumns);
    count = int(n);
    endUpdate(ScrollRanges | FirstIndex);
}

void MemoryWindowView::setEntry(uint64_t address, uint64_t value)
{
    if (entries.empty() || unitSize <= 0)
        return;
    const int64_t i = int32_t((address - start) / uint64_t(unitSize));
    if (i < 0 || i >= count)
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
    endUpdate(ScrollRanges | AutoCount | AutoColumns | Group);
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
    hBar->setPageStep(visibleColumns);
    vBar->setRange(0, autoCount ? 0 : std::max(0, rows() - visibleRows));
    vBar->setPageStep(visibleRows);
    setFirstRow(firstRow);
    setFirstColumn(firstColumn);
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

QString MemoryWindowView::unitCharacter(const MemoryEntry &entry, bool plain) const
{
    if (!(entry.flags & MemoryEntry::Valid))
        return QStringLiteral("-");
    // The whole unit is the character code; values past 32 bits have none.
    const char32_t code = entry.value < (uint64_t(1) << 32) ? char32_t(entry.value) : 0;
    // Past the last code point, and the surrogate halves, no character exists.
    const bool character = code <= 0x10FFFF && !QChar::isSurrogate(code);
    const QString text = character ? QString::fromUcs4(&code, 1) : QString();
    if (plain)
        return code == 0 || !character ? QStringLiteral(".") : text;
    if (!QChar::isPrint(code))
        return QStringLiteral(".");
    if (unitSize > 1) {
        // A glyph that takes more than its cell, or is as high as a line, would run into its
        // neighbours. Its width is its advance: the ink of a fixed-pitch letter fills its cell, at
        // some sizes by a pixel more, and still fits.
        const QFontMetrics metrics(font());
        const QRect box = code <= 0xFFFF ? metrics.boundingRect(QChar(ushort(code))) : metrics.tightBoundingRect(text);
        if (metrics.horizontalAdvance(text) > charWidth || box.height() >= lineSpacing)
            return QStringLiteral(".");
    }
    return text;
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
    // The selection ends at the last unit's address; its last byte follows from the unit size.
    selection.end = start + uint64_t(std::max(count - 1, 0)) * uint64_t(unitSize);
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
